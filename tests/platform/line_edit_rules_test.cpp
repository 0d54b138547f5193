// Texts the program puts into boxes open at their start; typing is left alone.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString LongName = QStringLiteral("珀澜科技（上海）有限公司总部办公楼三至八层装修及机电安装工程施工总承包合同");

TEST(LineEditRules, AFilledBoxShowsTheStartOfItsTextAndTypingStaysInOrder)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("确定")); // holds the focus away from the boxes
    layout->addWidget(button);
    auto *before = new QLineEdit;
    before->setText(LongName); // filled before it is in a window
    auto *box = new QLineEdit;
    auto *combo = new QComboBox;
    combo->setEditable(true);
    layout->addWidget(before);
    layout->addWidget(box);
    layout->addWidget(combo);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();

    box->setText(LongName);
    combo->setCurrentText(LongName);
    EXPECT_EQ(before->cursorPosition(), 0);
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);

    // Entering a filled box finds the cursor at the end: what is typed goes after the
    // text, also when the keys arrive without the focus.
    for (bool focused : {true, false}) {
        for (QLineEdit *typed : {box, combo->lineEdit()}) {
            button->setFocus();
            typed->setText(QStringLiteral("合同"));
            ASSERT_EQ(typed->cursorPosition(), 0);
            if (focused)
                typed->setFocus();
            QTest::keyClicks(typed, QStringLiteral("abc"));
            EXPECT_EQ(typed->text(), QStringLiteral("合同abc")) << focused;
            EXPECT_EQ(typed->cursorPosition(), 5) << focused;
        }
    }
}

} // namespace
