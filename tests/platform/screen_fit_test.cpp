#include "platform/ui/screen_fit.h"
#include "support/event_wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFont>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

using namespace polan;

namespace {

// Qt's own file dialog, in a font as large as the program's, shows its places ("计算机")
// and the entries' dates whole, and still fits the screen.
TEST(ScreenFitTest, TheFileDialogShowsItsPlacesAndDatesWhole)
{
    const std::unique_ptr<QObject> filter(ui::keepWindowsOnScreen(*qApp));
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("合同扫描件")));
    QFileDialog dialog(nullptr, QStringLiteral("导出到Excel"), folder.path(), QStringLiteral("Excel 文件 (*.xlsx)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 12));
    dialog.resize(600, 420); // about the size Qt gives it on a desktop
    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    bool loaded = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                     [&](const QString &path) { loaded = loaded || QDir(path) == QDir(folder.path()); });
    dialog.show();
    test::waitUntil([&] { return loaded; });
    QApplication::processEvents();

    auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    ASSERT_GT(model->rowCount(model->index(folder.path())), 0);
    const int dates = details->header()->count() - 1;
    EXPECT_GE(details->header()->sectionSize(dates), static_cast<QAbstractItemView *>(details)->sizeHintForColumn(dates));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog.frameGeometry()));
}

TEST(ScreenFitTest, AWindowOfItsOwnOpensInTheMiddleOfTheScreenUnlessPlaced)
{
    const std::unique_ptr<QObject> filter(ui::keepWindowsOnScreen(*qApp));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog own;
    own.resize(300, 200);
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));
    EXPECT_LE((own.frameGeometry().center() - area.center()).manhattanLength(), 2);
    // It is fitted again when its frame changes, not whenever it moves: put partly past
    // the screen's edge by the user, it stays there.
    const QPoint aside = area.bottomRight() - QPoint(100, 80);
    own.move(aside);
    QApplication::processEvents();
    EXPECT_EQ(own.frameGeometry().topLeft(), aside);
    // Put with its title bar above the screen (the window system may still move a
    // window once it is framed), it comes back below the top edge, where it can be taken.
    own.move(area.left() + 50, area.top() - 30);
    QApplication::processEvents();
    EXPECT_EQ(own.frameGeometry().topLeft(), area.topLeft() + QPoint(50, 0));

    QDialog placed;
    placed.resize(300, 200);
    placed.move(area.topLeft() + QPoint(10, 20));
    placed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&placed));
    EXPECT_EQ(placed.pos(), area.topLeft() + QPoint(10, 20));
}

// The main window opens the log-in window as it shows itself, before it stands on the
// screen at its final size: centring over it would put the log-in window off the middle.
class OpensAWindowAsItShows : public QWidget
{
public:
    std::unique_ptr<QDialog> opened;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        opened = std::make_unique<QDialog>(this);
        opened->resize(200, 100);
        opened->show();
    }
};

TEST(ScreenFitTest, AWindowOpenedAsItsOpenerShowsOpensInTheMiddleOfTheScreen)
{
    const std::unique_ptr<QObject> filter(ui::keepWindowsOnScreen(*qApp));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    OpensAWindowAsItShows opener;
    opener.setGeometry(QRect(area.topLeft(), area.size() / 2));
    opener.show();
    ASSERT_TRUE(opener.opened);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opener.opened.get()));
    EXPECT_LE((opener.opened->frameGeometry().center() - area.center()).manhattanLength(), 2);
}

} // namespace
