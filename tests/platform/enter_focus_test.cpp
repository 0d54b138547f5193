#include "platform/ui/enter_focus.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace polan;

// Keys typed into an editable drop-down reach the drop-down itself, not only its
// inner edit box; Enter must move on from both.
TEST(EnterFocus, EnterMovesOnFromAnEditableDropDownAndLeavingItIsSeen)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox;
    combo->setEditable(true);
    auto *next = new QLineEdit;
    auto *other = new QLineEdit;
    layout->addWidget(combo);
    layout->addWidget(next);
    layout->addWidget(other);
    int left = 0;
    ui::enterMovesTo(combo, [next] { return next; });
    ui::onFocusLeave(combo, [&left] { ++left; });
    window.show();
    QApplication::setActiveWindow(&window);

    for (QWidget *target : {static_cast<QWidget *>(combo), static_cast<QWidget *>(combo->lineEdit())}) {
        combo->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(window.focusWidget(), next) << target->metaObject()->className();
    }
    EXPECT_GE(left, 2);
}
