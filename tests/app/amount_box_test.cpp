#include "app/amount_box.h"
#include "platform/ui/number_box.h"
#include "support/ui_script.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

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
        makeAmountBox(box);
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

// Types the text key by key, as a keyboard that has its characters would.
void typeKeys(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

enum class Entry { KeyboardPaste, MenuPaste, InputMethod };

// Puts the text into the box as the user would: Ctrl+V, the context menu's paste, or a
// commit from an input method (pinyin turns keys into committed text).
void enter(QLineEdit *box, const QString &text, Entry how)
{
    switch (how) {
    case Entry::KeyboardPaste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::MenuPaste: {
        QGuiApplication::clipboard()->setText(text);
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                action->trigger();
        break;
    }
    case Entry::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}

// Numbers as people paste or commit them come in normalized; what no number is written
// with is refused whole, leaving the box as it was, whichever way it arrives.
TEST(AmountBoxTest, PastedAndCommittedNumbersAreNormalizedOrRefused)
{
    const struct
    {
        const char *text;
        NumberKind kind;
        const char *shown; // nullptr: refused, the box keeps "7"
    } cases[] = {
        {"300,000.00", NumberKind::Amount, "7300000.00"},
        {"３０", NumberKind::Amount, "730"},
        {"  -1,234.5\t", NumberKind::Amount, nullptr}, // a minus after the 7
        {"１２３．５", NumberKind::Amount, "7123.5"},
        {"。5", NumberKind::Amount, "7.5"},
        {"12345.6玩", NumberKind::Amount, nullptr},
        {"12万", NumberKind::Amount, nullptr},
        {"1.2.3", NumberKind::Amount, nullptr},
        {"３０", NumberKind::Count, "730"},
        {" 1　000 ", NumberKind::Count, "71000"},
        {"1.5", NumberKind::Count, nullptr},
        {"-3", NumberKind::Count, nullptr},
    };
    for (const Entry how : {Entry::KeyboardPaste, Entry::MenuPaste, Entry::InputMethod}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            SCOPED_TRACE(int(how));
            QLineEdit box(QStringLiteral("7"));
            ui::takeNumbers(&box, c.kind);
            box.end(false);
            enter(&box, QString::fromUtf8(c.text), how);
            EXPECT_EQ(box.text(), c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("7"));
        }
    }
}

const char *const CommaRule = "逗号只能把小数点前的数字每三位隔开，如“1,300,000.00”。";
const char *const PastExact = "金额超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字。";

// One rule for every number box, whichever way the text comes in: typed key by key,
// pasted or committed by an input method. A comma counts only between groups of three
// digits before the point; what the box refuses, its tip says why.
TEST(AmountBoxTest, EveryWayInTakesCommasOnlyBetweenGroupsOfThree)
{
    enum How { Typed, Pasted, Committed };
    const struct
    {
        How how;
        const char *text;
        NumberKind kind;
        const char *shown;  // what the box holds after the text came into an empty box
        const char *number; // the number read from it, if it is one
        const char *why;    // why the box refused (its tip) or why the number is none
    } cases[] = {
        {Typed, "1,300,000.00", NumberKind::Amount, "1,300,000.00", "1300000.00", ""},
        {Typed, "１，３００．５", NumberKind::Amount, "1,300.5", "1300.5", ""},
        {Typed, "1,5", NumberKind::Amount, "1,5", nullptr, CommaRule}, // a group still being typed
        {Typed, "0.1,", NumberKind::Amount, "0.1", nullptr, CommaRule},
        {Typed, "1234,", NumberKind::Amount, "1234", nullptr, CommaRule},
        {Typed, "1,2345", NumberKind::Amount, "1,234", nullptr, CommaRule},
        {Typed, "12万", NumberKind::Amount, "12", nullptr, "“万”不是数字、小数点或负号。"},
        {Typed, "1,000", NumberKind::Count, "1,000", "1000", ""},
        {Pasted, "1,300,000.00", NumberKind::Amount, "1300000.00", "1300000.00", ""},
        {Pasted, " -1,234.5 ", NumberKind::Amount, "-1234.5", "-1234.5", ""},
        {Pasted, "1,5", NumberKind::Amount, "", nullptr, CommaRule},
        {Pasted, "0.1,5", NumberKind::Amount, "", nullptr, CommaRule},
        {Pasted, "12,34,567", NumberKind::Amount, "", nullptr, CommaRule},
        {Pasted, ",300", NumberKind::Amount, "", nullptr, CommaRule},
        {Pasted, "12万", NumberKind::Amount, "", nullptr, "“万”不是数字、小数点或负号。"},
        {Pasted, "1.2.3", NumberKind::Amount, "", nullptr, "小数点只能有一个。"},
        {Pasted, "1,5", NumberKind::Count, "", nullptr, CommaRule},
        {Pasted, "2,000", NumberKind::Count, "2000", "2000", ""},
        {Committed, "１，３００，０００．００", NumberKind::Amount, "1300000.00", "1300000.00", ""},
        {Committed, "１，５", NumberKind::Amount, "", nullptr, CommaRule},
        {Committed, "０．１，５", NumberKind::Amount, "", nullptr, CommaRule},
        {Committed, "１.５", NumberKind::Count, "", nullptr, "“.”不是数字，这里只能输入整数。"},
        // Amounts up to the largest the register keeps exactly: 15 digits, 13 before the point.
        {Typed, "9,999,999,999,999.99", NumberKind::Amount, "9,999,999,999,999.99", "9999999999999.99", ""},
        {Typed, "-1234567890123.4500", NumberKind::Amount, "-1234567890123.4500", "-1234567890123.4500", ""},
        {Typed, "12345678901.2345", NumberKind::Amount, "12345678901.2345", "12345678901.2345", ""},
        {Typed, "0.000049", NumberKind::Amount, "0.000049", "0.000049", ""}, // 0.0000 when stored
        {Typed, "99999999999999", NumberKind::Amount, "9999999999999", nullptr, PastExact},
        {Typed, "1234567890123.456", NumberKind::Amount, "1234567890123.45", nullptr, PastExact},
        {Typed, "123456789012.3456", NumberKind::Amount, "123456789012.345", nullptr, PastExact},
        {Typed, "9999999999999.99995", NumberKind::Amount, "9999999999999.99", nullptr, PastExact},
        {Pasted, "-9,999,999,999,999.99", NumberKind::Amount, "-9999999999999.99", "-9999999999999.99", ""},
        {Pasted, "88,888,888,888,888.88", NumberKind::Amount, "", nullptr, PastExact},
        // Counted once rounded to four places: 1000000000000.0000.
        {Pasted, "999999999999.99995", NumberKind::Amount, "999999999999.99995", "999999999999.99995", ""},
        {Committed, "９９９９９９９９９９９９９９", NumberKind::Amount, "", nullptr, PastExact},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(int(c.how));
        QLineEdit box;
        ui::takeNumbers(&box, c.kind);
        const QString text = QString::fromUtf8(c.text);
        if (c.how == Typed)
            typeKeys(&box, text);
        else
            enter(&box, text, c.how == Pasted ? Entry::KeyboardPaste : Entry::InputMethod);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown));
        const bool refused = c.number ? false : box.text() != text;
        EXPECT_EQ(box.toolTip(), refused ? QString::fromUtf8(c.why) : QString());
        if (c.number) {
            EXPECT_EQ(ui::numberIn(&box), QString::fromLatin1(c.number));
            EXPECT_TRUE(ui::numberFaultIn(&box, c.kind).isEmpty());
        } else if (!refused) {
            EXPECT_EQ(ui::numberFaultIn(&box, c.kind), QString::fromUtf8(c.why)); // said on leaving or saving
        }
    }
}

// An amount stored past the exact ones, shown in a box, can be cut down towards them
// digit by digit; no digit can be added to it.
TEST(AmountBoxTest, AnAmountShownPastTheExactOnesCanOnlyBeCutDown)
{
    QLineEdit box;
    makeAmountBox(&box);
    box.setText(QStringLiteral("88888888888888.88")); // as an editor shows a stored one
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("88888888888888.8"));
    QTest::keyClicks(&box, QStringLiteral("8"));
    EXPECT_EQ(box.text(), QStringLiteral("88888888888888.8"));
    EXPECT_EQ(box.toolTip(), QString::fromUtf8(PastExact));
    box.setCursorPosition(1);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("8888888888888.8"));
    EXPECT_TRUE(amountIn(&box).has_value());
}

// The tip that said why a change was refused gives way to the box's own once a change
// comes in.
TEST(AmountBoxTest, TheRefusalTipLastsUntilTheNextChange)
{
    QLineEdit box;
    box.setToolTip(QStringLiteral("合同的总金额"));
    makeAmountBox(&box);
    enter(&box, QStringLiteral("1,5"), Entry::MenuPaste);
    EXPECT_EQ(box.toolTip(), QString::fromUtf8(CommaRule));
    QTest::keyClicks(&box, QStringLiteral("15"));
    EXPECT_EQ(box.text(), QStringLiteral("15"));
    EXPECT_EQ(box.toolTip(), QStringLiteral("合同的总金额"));
}

// The designer's measures (lengths, font sizes) take what comes in by the same rule.
TEST(AmountBoxTest, MeasureBoxesTakeNumbersByTheSameRule)
{
    const struct
    {
        const char *text;
        Entry how;
        double value;    // after the box read what it holds
        const char *tip; // why it was refused, if it was
    } cases[] = {
        {"１２", Entry::InputMethod, 12, ""},
        {"1,200.5", Entry::KeyboardPaste, 1200.5, ""},
        {"1,5", Entry::KeyboardPaste, 7, CommaRule},
        {"０．１，５", Entry::InputMethod, 7, CommaRule},
        {"12万", Entry::MenuPaste, 7, "“万”不是数字、小数点或负号。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ui::MeasureBox box;
        box.setRange(0, 2000);
        box.setDecimals(1);
        box.setSuffix(QStringLiteral(" mm"));
        box.setValue(7);
        auto *edit = box.findChild<QLineEdit *>();
        edit->selectAll();
        enter(edit, QString::fromUtf8(c.text), c.how);
        box.interpretText();
        EXPECT_DOUBLE_EQ(box.value(), c.value);
        EXPECT_EQ(box.toolTip(), QString::fromUtf8(c.tip));
    }
}

// A whole negative amount pasted into an empty box comes in; leaving a box that holds
// no amount says what is wrong under the usual sentence.
TEST(AmountBoxTest, LeavingABoxWithoutAnAmountSaysWhatIsWrong)
{
    test::UiScript script;
    QLineEdit box;
    makeAmountBox(&box);
    enter(&box, QStringLiteral(" －1,234.5 "), Entry::KeyboardPaste);
    EXPECT_EQ(box.text(), QStringLiteral("-1234.5"));
    EXPECT_TRUE(checkAmountOnLeave(&box, false));

    const QString notAnAmount = QStringLiteral("输入的不是货币型数据！请检查。\n");
    const struct
    {
        const char *text;
        QString message;
    } cases[] = {{"-", notAnAmount + QStringLiteral("没有输入数字。")},
                 {"1-2", notAnAmount + QStringLiteral("负号只能写在最前面。")},
                 {"1.2.3", notAnAmount + QStringLiteral("小数点只能有一个。")},
                 {"12万", notAnAmount + QStringLiteral("“万”不是数字、小数点或负号。")},
                 {"1,5", notAnAmount + QString::fromUtf8(CommaRule)},
                 {"0.1,5", notAnAmount + QString::fromUtf8(CommaRule)},
                 // An amount, but past the exact ones: said alone.
                 {"123456789012345", QString::fromUtf8(PastExact)},
                 {"88888888888888.88", QString::fromUtf8(PastExact)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        box.setText(QString::fromUtf8(c.text)); // as the program may have put it there
        EXPECT_FALSE(checkAmountOnLeave(&box, true));
        EXPECT_EQ(script.lastText(), c.message);
    }
    box.setText(QStringLiteral(" "));
    EXPECT_TRUE(checkAmountOnLeave(&box, true));
    EXPECT_EQ(box.text(), QStringLiteral("0"));
}

} // namespace
