#include "app/amount_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Whichever way the user enters an amount box that shows its "0", typing replaces
// the amount instead of writing behind it; keys that make no amount stay out.
TEST(AmountBoxTest, EnteringSelectsTheAmountSoTypingReplacesIt)
{
    const std::function<void(QWidget &, QLineEdit *)> entries[] = {
        [](QWidget &, QLineEdit *box) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        },
        [](QWidget &, QLineEdit *box) { box->setFocus(Qt::OtherFocusReason); },
        [](QWidget &window, QLineEdit *) { QTest::keyClick(&window, Qt::Key_Tab); },
    };
    for (const auto &enter : entries) {
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *box = new QLineEdit(QStringLiteral("0"), &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(box);
        restrictToAmountKeys(box);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QApplication::processEvents();

        enter(window, box);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("12x34.5-6"));
        EXPECT_EQ(box->text(), QStringLiteral("1234.56"));
    }
}

} // namespace
