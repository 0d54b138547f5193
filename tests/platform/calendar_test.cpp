/*
 * Tests the lunar calendar, the solar terms, the festival lists and the calendar widget with
 * GoogleTest. Three parameterised suites check lunarDate, solarTermDate with solarTermOn, and
 * festivalsOn against tables of known days. Each table row carries a name that PrintTo and the
 * instantiation lambda use to label it. The widget tests press its named tool buttons to page, map
 * points in its grid to days, and check the hint and the festival names each cell shows.
 */
#include "platform/calendar/calendar_widget.h"
#include "platform/calendar/festivals.h"
#include "platform/calendar/lunar_calendar.h"

#include <QCursor>
#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace polan::calendar;

namespace {

// One known day and the lunar date expected for it; name becomes the test's suffix.
struct LunarCase
{
    const char *name;
    QDate day;
    LunarDate lunar;
};

// Lets GoogleTest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const LunarCase &c, std::ostream *out) { *out << c.name; }

// Worked out by other means: python3-lunardate up to 2099, lunar-javascript beyond.
const LunarCase LunarCases[] = {
    {"FirstDayOfTheTables", QDate(1900, 1, 31), {1900, 1, 1, false}},
    {"AfterTheLeapEighthMonthOf1900", QDate(1900, 10, 23), {1900, 9, 1, false}},
    {"NewYear1912", QDate(1912, 2, 18), {1912, 1, 1, false}},
    {"FoundingDay1949", QDate(1949, 10, 1), {1949, 8, 10, false}},
    {"NewYear1984", QDate(1984, 2, 2), {1984, 1, 1, false}},
    {"Millennium", QDate(2000, 1, 1), {1999, 11, 25, false}},
    {"LeapFourthMonth2020", QDate(2020, 5, 23), {2020, 4, 1, true}},
    {"EndOfLeapFourthMonth2020", QDate(2020, 6, 20), {2020, 4, 29, true}},
    {"LeapSecondMonth2023", QDate(2023, 3, 22), {2023, 2, 1, true}},
    {"LeapSixthMonth2025", QDate(2025, 7, 25), {2025, 6, 1, true}},
    {"LeapEleventhMonth2033", QDate(2033, 12, 22), {2033, 11, 1, true}},
    {"LeapEleventhMonthInto2034", QDate(2034, 1, 19), {2033, 11, 29, true}},
    {"Year2061", QDate(2061, 7, 18), {2061, 6, 2, false}},
    {"LastDayOf2099", QDate(2099, 12, 31), {2099, 11, 20, false}},
    {"NewYear2100", QDate(2100, 2, 9), {2100, 1, 1, false}},
    {"LastDayOf2100", QDate(2100, 12, 31), {2100, 12, 1, false}},
    {"LastDayOfTheTables", QDate(2101, 1, 28), {2100, 12, 29, false}},
};

// Empty fixture that only binds LunarCase as the parameter type of the suite.
class LunarDates : public ::testing::TestWithParam<LunarCase>
{
};

TEST_P(LunarDates, MatchOtherCalendars)
{
    const LunarCase &c = GetParam();
    const std::optional<LunarDate> lunar = lunarDate(c.day);
    // A fatal assertion, so an empty optional is never dereferenced below.
    ASSERT_TRUE(lunar.has_value());
    EXPECT_EQ(lunar->year, c.lunar.year);
    EXPECT_EQ(lunar->month, c.lunar.month);
    EXPECT_EQ(lunar->day, c.lunar.day);
    EXPECT_EQ(lunar->leap, c.lunar.leap);
}

// The lambda names each test after its case, so every name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Calendar, LunarDates, ::testing::ValuesIn(LunarCases),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(LunarCalendar, DaysOutsideTheTablesHaveNoLunarDate)
{
    // The tables run from 1900-01-31 to 2101-01-28, so the day on either side and an invalid QDate
    // give no lunar date.
    EXPECT_FALSE(lunarDate(QDate(1900, 1, 30)).has_value());
    EXPECT_FALSE(lunarDate(QDate(2101, 1, 29)).has_value());
    EXPECT_FALSE(lunarDate(QDate()).has_value());
    EXPECT_EQ(firstLunarDay(), QDate(1900, 1, 31));
    EXPECT_EQ(lastLunarDay(), QDate(2101, 1, 28));
}

TEST(LunarCalendar, NamesMonthsDaysAndYears)
{
    EXPECT_EQ(lunarMonthName(1), QStringLiteral("正月"));
    EXPECT_EQ(lunarMonthName(11), QStringLiteral("冬月"));
    EXPECT_EQ(lunarMonthName(12), QStringLiteral("腊月"));
    EXPECT_EQ(lunarMonthName(2, true), QStringLiteral("闰二月"));
    // days and numbers are parallel lists of seven; the 10th is 初十 and the 20th is 二十, while the
    // 21st is 廿一.
    const QStringList days{"初一", "初十", "十一", "十九", "二十", "廿一", "三十"};
    const int numbers[] = {1, 10, 11, 19, 20, 21, 30};
    for (int i = 0; i < days.size(); ++i)
        EXPECT_EQ(lunarDayName(numbers[i]), days[i]) << numbers[i];
    // 2026 is 42 years after 甲子 (1984): 42 mod 10 = 2 gives the stem 丙, and 42 mod 12 = 6 gives
    // the branch 午.
    EXPECT_EQ(cyclicYearName(1984), QStringLiteral("甲子"));
    EXPECT_EQ(cyclicYearName(2026), QStringLiteral("丙午"));
    EXPECT_EQ(zodiacAnimal(2024), QStringLiteral("龙"));
    EXPECT_EQ(leapMonth(2023), 2);
    EXPECT_EQ(leapMonth(2024), 0);
    // Lunar 2024's twelfth month has 29 days and 2022's has 30, the two cases the New Year's Eve
    // festival tests rely on.
    EXPECT_EQ(lunarMonthDays(2024, 12), 29);
    EXPECT_EQ(lunarMonthDays(2022, 12), 30);
    EXPECT_EQ(lunarMonthDays(2023, 3, true), 0); // 2023 has no leap third month
}

// term counts from 0 (小寒) to 23 (冬至) through the Gregorian year.
struct TermCase
{
    const char *name;
    QDate day;
    int term;
};

void PrintTo(const TermCase &c, std::ostream *out) { *out << c.name; }

// The days on which the Sun reaches the term's longitude, China time (python3-ephem).
const TermCase TermCases[] = {
    {"MinorCold1900", QDate(1900, 1, 6), 0},      {"SummerSolstice1950", QDate(1950, 6, 22), 11},
    {"PureBrightness1984", QDate(1984, 4, 4), 6}, {"StartOfAutumn2008", QDate(2008, 8, 7), 14},
    {"StartOfSpring2024", QDate(2024, 2, 4), 2},  {"WinterSolstice2024", QDate(2024, 12, 21), 23},
    {"SpringEquinox2061", QDate(2061, 3, 20), 5}, {"WinterSolstice2100", QDate(2100, 12, 22), 23},
    {"MinorCold2101", QDate(2101, 1, 5), 0},
};

class SolarTerms : public ::testing::TestWithParam<TermCase>
{
};

TEST_P(SolarTerms, FallOnTheirAstronomicalDay)
{
    const TermCase &c = GetParam();
    EXPECT_EQ(solarTermDate(c.day.year(), c.term), c.day);
    // A term falls on one day only; the days on either side report -1.
    EXPECT_EQ(solarTermOn(c.day), c.term);
    EXPECT_EQ(solarTermOn(c.day.addDays(-1)), -1);
    EXPECT_EQ(solarTermOn(c.day.addDays(1)), -1);
}

INSTANTIATE_TEST_SUITE_P(Calendar, SolarTerms, ::testing::ValuesIn(TermCases),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST(SolarTerms, EveryYearHasItsTwentyFourTermsInOrder)
{
    EXPECT_EQ(solarTermName(0), QStringLiteral("小寒"));
    EXPECT_EQ(solarTermName(2), QStringLiteral("立春"));
    EXPECT_EQ(solarTermName(23), QStringLiteral("冬至"));
    // Starts 15 days before the first term so that the first gap check passes like the rest.
    QDate previous = solarTermDate(1900, 0).addDays(-15);
    for (int year = 1900; year <= 2101; ++year) {
        for (int term = 0; term < 24; ++term) {
            const QDate day = solarTermDate(year, term);
            ASSERT_TRUE(day.isValid()) << year << " " << term;
            // Each month holds two terms, so term 23 (冬至) must fall in month 23 / 2 + 1 = 12.
            EXPECT_EQ(day.month(), term / 2 + 1) << year << " " << term;
            EXPECT_GE(previous.daysTo(day), 14) << year << " " << term; // the Sun's 15 degrees
            EXPECT_LE(previous.daysTo(day), 16) << year << " " << term;
            previous = day;
        }
    }
    // 2102 lies beyond the tables, so its terms come back as invalid dates.
    EXPECT_FALSE(solarTermDate(2102, 0).isValid());
}

struct FestivalCase
{
    const char *name;
    QDate day;
    QStringList festivals;
};

void PrintTo(const FestivalCase &c, std::ostream *out) { *out << c.name; }

// As the cases show, the lists are Gregorian MMDD keys, lunar MMDD keys (0100 is the eve of lunar
// New Year), and month, week, weekday keys where week 5 is the last and 6 the second-to-last.
// Entries like "no key" and "0230=never" never match any tested day.
const FestivalLists Lists{
    {QStringLiteral("0101=新年元旦"), QStringLiteral("1001=国庆节 国际音乐日"), QStringLiteral("no key"),
     QStringLiteral("0230=never")},
    {QStringLiteral("0100=除夕"), QStringLiteral("0101=春节"), QStringLiteral("0215=二月半"), QStringLiteral("0815=中秋节")},
    {QStringLiteral("0520=国际母亲节"), QStringLiteral("1144=感恩节"), QStringLiteral("0150=世界麻风日"),
     QStringLiteral("0561=倒数第二个星期一")},
};

// Empty lists mark days that must not match, such as a month's last day that is no New Year's Eve.
const FestivalCase FestivalCases[] = {
    {"NewYearsDay", QDate(2026, 1, 1), {"新年元旦"}},
    {"NewYearsEveAfterA30DayTwelfthMonth", QDate(2023, 1, 21), {"除夕"}},
    {"NewYearsEveAfterA29DayTwelfthMonth", QDate(2025, 1, 28), {"除夕"}},
    {"TheDayBeforeNewYearsEveIsNone", QDate(2025, 1, 27), {}},
    {"SpringFestival", QDate(2025, 1, 29), {"春节"}},
    {"LastDayOfAnotherMonthIsNoEve", QDate(2025, 2, 27), {}},
    {"MidAutumnBeforeNationalDay", QDate(2020, 10, 1), {"中秋节", "国庆节 国际音乐日"}},
    {"LeapMonthsNeverMatch", QDate(2023, 4, 5), {}},
    {"TheNonLeapMonthMatches", QDate(2023, 3, 6), {"二月半"}},
    {"MothersDaySecondSundayOfMay", QDate(2026, 5, 10), {"国际母亲节"}},
    {"FirstSundayOfMayIsNoMothersDay", QDate(2026, 5, 3), {}},
    {"MothersDay2021", QDate(2021, 5, 9), {"国际母亲节"}},
    {"ThanksgivingFourthThursday", QDate(2026, 11, 26), {"感恩节"}},
    {"ThanksgivingInAMonthOfFiveThursdays", QDate(2029, 11, 22), {"感恩节"}},
    {"LastSundayOfJanuary", QDate(2026, 1, 25), {"世界麻风日"}},
    {"LastSundayOfJanuaryIsAlsoTheFifth", QDate(2015, 1, 25), {"世界麻风日"}},
    {"SecondToLastMonday", QDate(2026, 5, 18), {"倒数第二个星期一"}},
    {"LastMondayIsNotSecondToLast", QDate(2026, 5, 25), {}},
};

class Festivals : public ::testing::TestWithParam<FestivalCase>
{
};

TEST_P(Festivals, FallOnTheDaysTheirKeysName)
{
    const FestivalCase &c = GetParam();
    EXPECT_EQ(festivalsOn(c.day, Lists), c.festivals);
}

INSTANTIATE_TEST_SUITE_P(Calendar, Festivals, ::testing::ValuesIn(FestivalCases),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// Finds the button by object name; a failed ASSERT here only leaves this helper, so the test goes
// on and fails at its next check.
void click(CalendarWidget &calendar, const char *button)
{
    QToolButton *found = calendar.findChild<QToolButton *>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

TEST(CalendarWidget, PagesByMonthAndYearWithinTheTables)
{
    CalendarWidget calendar;
    calendar.setDate(QDate(2024, 1, 31));
    // Paging from the 31st clamps to the end of the shorter month: 2024-01-31 becomes 2024-02-29,
    // then 2025-02-28 a year on.
    click(calendar, "BtnNextMonth");
    EXPECT_EQ(calendar.date(), QDate(2024, 2, 29));
    click(calendar, "BtnNextYear");
    EXPECT_EQ(calendar.date(), QDate(2025, 2, 28));
    click(calendar, "BtnPrevMonth");
    // shownMonth is the first day of the month on show.
    EXPECT_EQ(calendar.shownMonth(), QDate(2025, 1, 1));
    click(calendar, "BtnPrevYear");
    EXPECT_EQ(calendar.shownMonth(), QDate(2024, 1, 1));
    click(calendar, "BtnToday");
    EXPECT_EQ(calendar.date(), QDate::currentDate());

    // Paging past either end clamps to the Gregorian years' bounds, 2100-12-31 and 1900-01-01, not
    // to the lunar tables' bounds.
    calendar.setDate(QDate(2100, 12, 15));
    click(calendar, "BtnNextYear");
    EXPECT_EQ(calendar.date(), QDate(2100, 12, 31));
    calendar.setDate(QDate(1900, 1, 15));
    click(calendar, "BtnPrevMonth");
    EXPECT_EQ(calendar.date(), QDate(1900, 1, 1));
}

TEST(CalendarWidget, TellsTheDayInFullAndFindsDaysInItsGrid)
{
    CalendarWidget calendar;
    calendar.setFestivals(Lists);
    // 2023-01-21 is lunar 腊月三十, so the lunar 0100 key gives 除夕 after a 30-day twelfth month.
    EXPECT_EQ(calendar.describe(QDate(2023, 1, 21)),
              QStringLiteral("2023年1月21日 星期六  农历壬寅年【虎年】腊月三十  除夕"));
    EXPECT_EQ(calendar.describe(QDate(2024, 2, 4)),
              QStringLiteral("2024年2月4日 星期日  农历癸卯年【兔年】腊月廿五  立春"));

    calendar.resize(700, 600);
    calendar.setDate(QDate(2026, 5, 10));
    // Six rows and seven columns fill this rectangle; centreOf takes the middle of a cell, e.g.
    // column 0 at 700 × 1 / 14 = 50.
    const QRect grid(0, 92, 700, 600 - 92 - 28); // below the title and weekdays, above the footer
    const auto centreOf = [&](int row, int column) {
        return QPoint(grid.left() + grid.width() * (2 * column + 1) / 14, grid.top() + grid.height() * (2 * row + 1) / 12);
    };
    // May 2026 begins on a Friday, so row 0 starts on Sunday 26 April and column 5 is 1 May. Row
    // 5, column 6 is 41 days after 26 April, 6 June.
    EXPECT_EQ(calendar.dayAt(centreOf(0, 0)), QDate(2026, 4, 26)); // weeks begin on Sunday
    EXPECT_EQ(calendar.dayAt(centreOf(0, 5)), QDate(2026, 5, 1));
    EXPECT_EQ(calendar.dayAt(centreOf(5, 6)), QDate(2026, 6, 6));
    EXPECT_FALSE(calendar.dayAt(QPoint(10, 10)).isValid()); // the title bar
}

TEST(CalendarWidget, AHintShownBeforePagingTellsOfTheDayNowUnderThePointer)
{
    CalendarWidget calendar;
    calendar.setFestivals(Lists);
    calendar.resize(700, 600);
    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    calendar.setDate(QDate(2026, 5, 10));
    const QPoint cell(150, 200);
    const QPoint pointer = calendar.mapToGlobal(cell);
    QCursor::setPos(pointer);
    QHelpEvent help(QEvent::ToolTip, cell, pointer);
    QCoreApplication::sendEvent(&calendar, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_EQ(QToolTip::text(), calendar.describe(calendar.dayAt(cell)));
    const QDate before = calendar.dayAt(cell);

    // PageUp moves to another month while the pointer stays still; the shown hint must change to
    // the new day with no new help event.
    QTest::keyClick(&calendar, Qt::Key_PageUp);
    ASSERT_NE(calendar.dayAt(cell), before);
    EXPECT_EQ(QToolTip::text(), calendar.describe(calendar.dayAt(cell)));
}

TEST(CalendarWidget, ACellShowsLunarFestivalsFirstAndOnlyNamesThatFitWhole)
{
    CalendarWidget calendar;
    calendar.setFestivals(Lists);
    CalendarLook look = calendar.look();
    // A 12-pixel festival font sets how many names fit in a 100-pixel cell.
    look.festivals.setPixelSize(12);
    calendar.setLook(look);
    // Cells of 100 pixels: 中秋节 and 国庆节 fit, 国际音乐日 would be cut.
    calendar.resize(700, 600);
    const QDate day(2020, 10, 1);
    // The cell splits an entry at spaces and drops the name that would be cut, while describe
    // keeps the whole entry.
    EXPECT_EQ(calendar.festivalsInCell(day), (QStringList{"中秋节", "国庆节"}));
    EXPECT_TRUE(calendar.describe(day).endsWith(QStringLiteral("中秋节  国庆节 国际音乐日")));
    calendar.resize(1400, 600);
    // At 1400 pixels wide each cell is 200 pixels, room for all three names.
    EXPECT_EQ(calendar.festivalsInCell(day), (QStringList{"中秋节", "国庆节", "国际音乐日"}));
    // A cell too narrow for the one name shows none rather than a piece of it.
    look.festivals.setPixelSize(40);
    calendar.setLook(look);
    calendar.resize(700, 600);
    // 新年元旦 at 40 pixels is too wide for a 100-pixel cell, so the cell shows no name.
    EXPECT_EQ(calendar.festivalsInCell(QDate(2026, 1, 1)), QStringList());
}

} // namespace
