/*
 * Checks that a criteria dialog opened from the summary window stays inside the primary screen's
 * available area when a salesperson entry is very long. It also checks that the list's pop-up
 * still widens to show that entry. SetUp installs the object returned by ui::keepWindowsOnScreen,
 * and TearDown deletes it before the database fixture ends. The test inserts the long name and
 * registers a modal handler with the UI script, then clicks the window's search button. The
 * handler makes every check while the dialog is open and then rejects it, and a flag confirms the
 * handler ran.
 */
#include "app/vmdata.h"
#include "platform/ui/screen_fit.h"
#include "stats/criteria_dialog.h"
#include "stats/payment_summaries.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;
using polan::stats::Tfrmhtsfkhztj;

namespace {

class CriteriaScreenFitTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The fixture owns the returned object and deletes it in TearDown, before the base
        // fixture's teardown.
        filter = ui::keepWindowsOnScreen(*qApp);
    }
    void TearDown() override
    {
        delete filter;
        DatabaseTest::TearDown();
    }
    QObject *filter = nullptr;
    test::UiScript script;
};

// A salesperson with a 150-character name no longer drags the dialog and its
// buttons off the screen; the list's pop-up still shows the whole name.
TEST_F(CriteriaScreenFitTest, ALongListEntryKeepsTheDialogOnTheScreenAndShowsInThePopUp)
{
    // 150 repeats of one character make the entry much wider than the dialog's other contents.
    const QString longName = QString(150, QChar(0x5de5)); // 工…
    exec(QStringLiteral("insert into ywyset(ywy, pyjm) values ('%1', 'G')").arg(longName));
    Tfrmhtsfkhztj window;
    window.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    bool seen = false;
    script.onModal([&](QDialog *dialog) {
        // Shown and given a round of event processing so the geometry reflects the finished layout
        // before anything is measured.
        dialog->show();
        QApplication::processEvents();
        seen = true;
        EXPECT_TRUE(screen.contains(dialog->frameGeometry()))
            << "dialog at " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y() << " size "
            << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height();
        // Only visible buttons are checked, because hidden ones have no on-screen position worth
        // testing.
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisible()) {
                EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())))
                    << button->objectName().toStdString();
            }
        }
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("Cmbywy"));
        ASSERT_NE(list, nullptr);
        list->showPopup();
        QApplication::processEvents();
        QWidget *popup = list->view()->window();
        // This is the full text width in the view's font. The pop-up must reach it unless that
        // exceeds the screen, in which case the screen width is the floor: a 3000 px name on a
        // 1920 px screen expects at least 1920.
        const int whole = list->view()->fontMetrics().horizontalAdvance(longName);
        EXPECT_GE(popup->width(), std::min(whole, screen.width())) << "the pop-up shows the long name";
        // (The offscreen platform shifts windows by its frame margin, so no exact right edge.)
        EXPECT_LE(popup->width(), screen.width());
        EXPECT_GE(popup->x(), screen.x());
        list->hidePopup();
        // Rejecting ends the dialog's modal loop, so the click below can return.
        dialog->reject();
    });
    window.findChild<QToolButton *>(QStringLiteral("TBtnSearch"))->click();
    // Catches the case where the handler never ran, which would leave every check above silently
    // skipped.
    EXPECT_TRUE(seen);
}

} // namespace
