// Texts the program puts into boxes open at their start; typing is left alone.
#include <QComboBox>
#include <QLineEdit>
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

    box->setText(LongName);
    combo->setCurrentText(LongName);
    EXPECT_EQ(before->cursorPosition(), 0);
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);

    // Keys reach a box also without the focus (an input method, a test's key clicks).
    for (bool focused : {true, false}) {
        for (QLineEdit *typed : {box, combo->lineEdit()}) {
            typed->clear();
            if (focused)
                typed->setFocus();
            else
                before->setFocus();
            QTest::keyClicks(typed, QStringLiteral("abc"));
            EXPECT_EQ(typed->text(), QStringLiteral("abc")) << focused;
            EXPECT_EQ(typed->cursorPosition(), 3) << focused;
        }
    }
}

} // namespace
