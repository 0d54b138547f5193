/*
 * Tests how typed date text is read and how a date box reformats, refuses and reports it. One
 * table of cases drives two suites. The first calls readTypedDate and storedDateText directly. The
 * second types each case into a focused DateBox through an input method event, moves focus away,
 * then calls check and compares the messages collected by UiScript, the focus, the stored text and
 * the tooltip. The remaining tests cover checking several boxes at once while skipping disabled
 * and hidden ones, Up and Down keys stepping by a day, and a box's own refusal text replacing the
 * general one.
 */
#include "platform/text/typed_date.h"
#include "platform/ui/date_box.h"
#include "support/expected_messages.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Appended after the field name and the quoted typed text to build the expected refusal for any
// text that reads as no date.
const char *const Hint = "不是有效的日期！请按“年-月-日”填写，例如 2026-12-31。";

// Date is read and reformatted, NoDateGiven is empty or blank text where that is allowed, Refused
// is text that reads as no valid date, and Missing is empty text where a date is required.
enum Verdict { Date, NoDateGiven, Refused, Missing };

struct TypedDate
{
    const char *name;
    const char *typed;
    // Passed to setEmptyAllowed before typing; only the last case in the table turns it off.
    bool emptyAllowed;
    const char *shown; // what the box shows once it is left
    Verdict verdict;
};

// Lets gtest print a failing case by its name rather than by the bytes of the struct.
void PrintTo(const TypedDate &c, std::ostream *out) { *out << c.name; }

// The forms people type, and texts that are no date, as the box named 开始日期 sees them.
const TypedDate TypedDates[] = {
    {"Plain", "2026-12-31", true, "2026-12-31", Date},
    {"EightDigits", "20261231", true, "2026-12-31", Date},
    {"OneDigitMonthAndDay", "2026-1-5", true, "2026-01-05", Date},
    {"Slashes", "2026/12/31", true, "2026-12-31", Date},
    {"Dots", "2026.12.31", true, "2026-12-31", Date},
    {"YearMonthDayCharacters", "2026年1月5日", true, "2026-01-05", Date},
    {"BlanksAround", "  2026/1/5 ", true, "2026-01-05", Date},
    {"FullWidth", "２０２６－１２－３１", true, "2026-12-31", Date},
    {"LeapDay", "2024-02-29", true, "2024-02-29", Date},
    {"ThirtiethOfFebruary", "2026-02-30", true, "2026-02-30", Refused},
    {"LeapDayOfACommonYear", "20250229", true, "20250229", Refused},
    {"ThirteenthMonth", "2026-13-01", true, "2026-13-01", Refused},
    {"DayZero", "2026.1.0", true, "2026.1.0", Refused},
    {"MixedSeparators", "2026-12/31", true, "2026-12/31", Refused},
    {"YearAndMonthOnly", "2026-12", true, "2026-12", Refused},
    {"SevenDigits", "2026123", true, "2026123", Refused},
    {"TwoDigitYear", "26-12-31", true, "26-12-31", Refused},
    {"Letters", "tomorrow", true, "tomorrow", Refused},
    {"Words", "三月一日", true, "三月一日", Refused},
    {"EmptyWhereAllowed", "", true, "", NoDateGiven},
    {"BlanksWhereEmptyIsAllowed", "   ", true, "", NoDateGiven},
    {"EmptyWhereADateIsRequired", "", false, "", Missing},
};

// Builds the message check is expected to show. Refused gives the field name, the quoted typed
// text and then Hint, so Letters quotes “tomorrow”. Missing gives the fill-in prompt. Date and
// NoDateGiven give an empty string, which the test reads as passing.
QString refusalOf(const TypedDate &c)
{
    switch (c.verdict) {
    case Refused:
        return QStringLiteral("开始日期中的“%1”").arg(QString::fromUtf8(c.typed)) + QString::fromUtf8(Hint);
    case Missing:
        return QStringLiteral("请填写开始日期！");
    default:
        return QString();
    }
}

class TypedDateTest : public testing::TestWithParam<TypedDate>
{
};

// Only Date cases read to a stored text equal to shown; every other verdict, blanks included, must
// read to an empty string, so NoDateGiven and Refused are not told apart here.
TEST_P(TypedDateTest, ReadsAsTheDateItNames)
{
    const TypedDate &c = GetParam();
    EXPECT_EQ(storedDateText(readTypedDate(QString::fromUtf8(c.typed))),
              c.verdict == Date ? QString::fromUtf8(c.shown) : QString());
}

// A date box in a window, with another field to move on to.
class DateBoxTest : public testing::TestWithParam<TypedDate>
{
protected:
    // Focus changes need a shown, active window; counting the left signal lets a test check that
    // leaving the box fires it exactly once.
    DateBoxTest()
    {
        auto *layout = new QVBoxLayout(&window);
        box = new ui::DateBox;
        box->setFieldName(QStringLiteral("开始日期"));
        next = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        QObject::connect(box, &ui::DateBox::left, [this] { ++leavings; });
    }

    // Declared before window, so it is constructed first and destroyed last, outliving the widgets
    // whose messages it collects.
    test::UiScript script;
    QWidget window;
    ui::DateBox *box;
    QLineEdit *next;
    int leavings = 0;
};

TEST_P(DateBoxTest, LeavingShowsTheDateAndTheCheckRefusesTextThatIsNone)
{
    const TypedDate &c = GetParam();
    box->setEmptyAllowed(c.emptyAllowed);
    box->setFocus();
    // As an input method hands over what was typed; it carries any character.
    QInputMethodEvent typing;
    typing.setCommitString(QString::fromUtf8(c.typed));
    QApplication::sendEvent(box->lineEdit(), &typing);
    // ASSERT stops the case if the event did not reach the line edit, since every later check
    // would then test an unchanged box.
    ASSERT_EQ(box->text(), QString::fromUtf8(c.typed));
    // Leaving the box is what rewrites its text into the shown form; refused text stays as typed
    // and blank text becomes empty.
    next->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(leavings, 1);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(script.messages.isEmpty()); // leaving never stops the user

    const QString refusal = refusalOf(c);
    // check must return true exactly when no refusal is expected.
    EXPECT_EQ(box->check(), refusal.isEmpty());
    if (refusal.isEmpty()) {
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), next);
        // The stored text is the reformatted date, or empty for NoDateGiven.
        EXPECT_EQ(box->storedText(), QString::fromUtf8(c.shown));
    } else {
        test::expectMessages(script, {{refusal, QStringLiteral("提示"), ui::Icon::Warning}});
        // On refusal focus goes back to the line edit and nothing is stored.
        EXPECT_EQ(QApplication::focusWidget(), box->lineEdit());
        EXPECT_EQ(box->storedText(), QString());
        EXPECT_EQ(box->lineEdit()->toolTip(), refusal); // said at once, in the box itself
    }
}

// Reports each generated test under its case name instead of an index.
const auto caseName = [](const testing::TestParamInfo<TypedDate> &info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Forms, TypedDateTest, testing::ValuesIn(TypedDates), caseName);
INSTANTIATE_TEST_SUITE_P(Forms, DateBoxTest, testing::ValuesIn(TypedDates), caseName);

TEST(DateBoxChecks, StopAtTheFirstRefusalAndPassBoxesThatGiveNothing)
{
    test::UiScript script;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Boxes made by datePicker refuse empty text, as clearing second below shows.
    ui::DateBox *disabled = ui::datePicker("disabled", QStringLiteral("修改日期"));
    ui::DateBox *hidden = ui::datePicker("hidden", QStringLiteral("变更前"));
    ui::DateBox *first = ui::datePicker("first", QStringLiteral("录入日期"));
    ui::DateBox *second = ui::datePicker("second", QStringLiteral("收付日期"));
    // Every box gets the same invalid text; disabled and hidden are expected to be skipped, so the
    // first refusal must name first.
    for (ui::DateBox *b : {disabled, hidden, first, second}) {
        layout->addWidget(b);
        b->setText(QStringLiteral("2026-02-30"));
    }
    disabled->setEnabled(false);
    hidden->hide();
    window.show();

    // Unreadable text gives a null QDate rather than a nearby valid date.
    EXPECT_EQ(first->date(), QDate());
    // Checking stops at first, so exactly one message is expected and second is never reported.
    EXPECT_FALSE(ui::checkDatesIn(&window));
    test::expectMessages(script, {{QStringLiteral("录入日期中的“2026-02-30”") + QString::fromUtf8(Hint),
                                   QStringLiteral("提示"), ui::Icon::Warning}});

    script.messages.clear();
    first->setText(QStringLiteral("2026/2/28"));
    second->clear(); // a picker must hold a date
    // first now passes and is rewritten to its stored form, then the empty second yields the
    // fill-in prompt.
    EXPECT_FALSE(ui::checkDates({first, second}));
    test::expectMessages(script, {{QStringLiteral("请填写收付日期！"), QStringLiteral("提示"), ui::Icon::Warning}});
    EXPECT_EQ(first->text(), QStringLiteral("2026-02-28"));

    script.messages.clear();
    second->setDate(QDate(2026, 3, 1));
    EXPECT_TRUE(ui::checkDatesIn(&window));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(DateBoxKeys, UpAndDownStepADayAndAnEmptyBoxStartsAtToday)
{
    QWidget window;
    auto *box = new ui::DateBox(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    // Up on an empty box fills in today's date.
    QTest::keyClick(box->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate::currentDate());
    // 2024 is a leap year, so two steps up from 28 February pass the 29th and land on 1 March, and
    // one step down returns to the 29th.
    box->setText(QStringLiteral("2024/2/28"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Up);
    QTest::keyClick(box->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("2024-03-01"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("2024-02-29"));
}

TEST(DateBoxChecks, AWindowsOwnRefusalReplacesTheGeneralOne)
{
    test::UiScript script;
    QWidget window;
    auto *box = new ui::DateBox(&window);
    box->setEmptyAllowed(false);
    // Both the text and the title replace the defaults, so the expected message carries this title
    // rather than the one used elsewhere.
    box->setRefusal(QStringLiteral("合同签订起始日期格式错误！"), QStringLiteral("提醒"));
    box->setText(QStringLiteral("2024-13-01"));
    EXPECT_FALSE(box->check());
    test::expectMessages(script,
                         {{QStringLiteral("合同签订起始日期格式错误！"), QStringLiteral("提醒"), ui::Icon::Warning}});
}

} // namespace
