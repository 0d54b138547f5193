/*
 * Checks sheet::shownText, which turns a number and a spreadsheet format code into the text a
 * sheet would show, or returns no value when it refuses the code, and sheet::isGeneralFormat. Each
 * table of Case rows goes through shownOrRefused and expected, which both give the text in
 * brackets or the word "refused", so one EXPECT_EQ covers shown and refused outcomes alike. The
 * third argument of shownText picks the 1904 day count when true; every call but the last two
 * passes false. Built-in format ids are turned into codes by builtInFormatCode before the same
 * comparison.
 */
#include "platform/sheet/number_formats.h"

#include <gtest/gtest.h>

using namespace polan;

namespace {
// A null pointer, so expected() turns it into "refused"; an empty shown text, as for "#" with 0,
// is a different result and becomes "[]".
const char *const Refused = nullptr;

struct Case
{
    const char *format;
    double value;
    const char *shown; // Refused when the format cannot be shown as the sheet shows it
};

// Bracketed, so blanks at either end show.
std::string shownOrRefused(double value, const QString &format)
{
    // False keeps the 1900 day count, the one all the date rows below are written for.
    const std::optional<QString> shown = sheet::shownText(value, format, false);
    return shown ? '[' + shown->toStdString() + ']' : "refused";
}

// Mirrors shownOrRefused, so a Refused row matches only a refused result and any other row matches
// only the exact bracketed text.
std::string expected(const char *shown) { return shown ? '[' + std::string(shown) + ']' : "refused"; }
} // namespace

TEST(ShownNumber, NumbersShowAsTheirFormatShowsThem)
{
    // Blanks from _ padding count, so "¥5.00 " and " - " must match to the last character.
    const Case cases[] = {
        // zero padding, as for postcodes and codes
        {"000000", 10020, "010020"},
        {"000000", 1234567, "1234567"},
        {"000-0000", 1234567, "123-4567"},
        {"000-0000", 12345678, "1234-5678"},
        {R"("NO."0000)", 12, "NO.0012"},
        // fixed places, rounded half away from zero on the digits the sheet keeps
        {"0.00", 100.5, "100.50"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 2.675, "2.68"},
        {"0.00", -2.675, "-2.68"},
        {"0.00", -0.001, "-0.00"},
        {"0", 2.5, "3"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.234, "1.23"},
        {"#.##", 0.5, ".5"},
        {"#", 0, ""},
        {".00", 1.5, "1.50"},
        {"0.000000000000000", 0.1 + 0.2, "0.300000000000000"},
        // thousands separators and scaling
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 0, "0"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#,##0.00", 999999.995, "1,000,000.00"},
        {"0,000", 5, "0,005"},
        {"#,##0,", 1234567, "1,235"},
        {"0.0,,", 1234567, "1.2"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
        {"#,##0.00;[Red]-#,##0.00", -3, "-3.00"},
        {"0.00;-0.00;\"零\"", 0, "零"},
        {R"(#,##0.00"元")", 12800.5, "12,800.50元"},
        {"[$¥-804]#,##0.00", 5, "¥5.00"},
        {"\\¥#,##0.00_);\\(\\¥#,##0.00\\)", 5, "¥5.00 "},
        {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", 0, " - "},
        {"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)", -1234, " (1,234)"},
        {"[Red]0.00", 1, "1.00"},
        // percent
        {"0%", 0.125, "13%"},
        {"0.00%", 0.12, "12.00%"},
        {"0.00%", -0.12345, "-12.35%"},
        {"0.0%", 1.5, "150.0%"},
        // exponent form
        {"0.00E+00", 100000, "1.00E+05"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E+00", 0, "0.00E+00"},
        {"0.00E+00", 9.996, "1.00E+01"},
        {"0.00E-00", 100000, "1.00E05"},
        {"0.00E+000", 12345, "1.23E+004"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"##0.0E+0", 0.012345, "12.3E-3"},
        {"00.0E+0", 12345, "12.3E+3"},
        // General inside a format
        {R"("第"General"天")", 3.5, "第3.5天"},
        {R"(General"件")", 0.1 + 0.2, "0.3件"},
        {R"(G/通用格式"元")", 12.5, "12.5元"},
        // what is refused
        {"# ?/?", 1.5, Refused},
        {"# ?\?/?\?", 1.5, Refused},
        {"[>=100]0;0.00", 5, Refused},
        // a condition in any section chooses the section, whatever the number's sign
        {R"([<0]"neg"0;0)", -150, Refused},
        {R"([<0]"neg"0;0)", 150, Refused},
        {R"(0;[Red][<-100]"low"0)", 5, Refused},
        {R"(0;"[<0]"0)", -5, "[<0]5"},
        {"0;[Red]-0", -5, "-5"},
        {"[DBNum1]0", 5, Refused},
        {"0;@", 5, "5"},
        {"@", 5, Refused},
        {"0.00\"", 5, Refused},
        {"", 5, Refused},
    };
    // No spreadsheet keeps a code past 255 characters.
    EXPECT_TRUE(sheet::shownText(5, QString(255, u'0'), false));
    // 255 characters are accepted and 256 refused, which checks both sides of the limit.
    EXPECT_FALSE(sheet::shownText(5, QString(256, u'0'), false));
    for (const Case &c : cases) {
        // The format and value are printed on failure so the row can be found among the many
        // cases.
        EXPECT_EQ(shownOrRefused(c.value, QString::fromUtf8(c.format)), expected(c.shown)) << c.format << " " << c.value;
    }
}

TEST(ShownNumber, DaysAndTimesShowAsTheirFormatShowsThem)
{
    // The whole part counts days and the fraction is the time of day: 0.7296 × 86400 = 63037.44
    // seconds, that is 17 h, 30 min and 37.44 s, which "ss" shows as 37.
    const double march1st2024 = 45352;       // a Friday
    const double lateAfternoon = 45352.7296; // 17:30:37.44
    // Serial 60 shows as 29 February 1900 between 59 and 61, and 2958466, one past 2958465
    // (9999-12-31), is refused like -1.
    const Case cases[] = {
        {"yyyy-mm-dd", march1st2024, "2024-03-01"},
        {"yyyy/m/d", march1st2024, "2024/3/1"},
        {"YYYY/MM/DD", march1st2024, "2024/03/01"},
        {"m/d/yy", march1st2024, "3/1/24"},
        {R"(yyyy"年"m"月"d"日")", march1st2024, "2024年3月1日"},
        {R"([$-804]yyyy"年"m"月"d"日")", march1st2024, "2024年3月1日"},
        {"yyyy年m月d日", march1st2024, "2024年3月1日"},
        {R"(m"月"d"日")", march1st2024, "3月1日"},
        {"yyyy.mm.dd", march1st2024, "2024.03.01"},
        {"yyyy-mm-dd aaaa", march1st2024, "2024-03-01 星期五"},
        {"aaa", march1st2024, "五"},
        {"[$-804]dddd", march1st2024, "星期五"},
        {"[$-804]ddd", march1st2024, "周五"},
        {"[$-804]mmmm", 45627, "十二月"},
        {"[$-804]mmm", 45627, "12月"},
        {"[$-409]d-mmm-yy", march1st2024, "1-Mar-24"},
        {"[$-409]dddd, mmmm d, yyyy", march1st2024, "Friday, March 1, 2024"},
        {"d-mmm-yy", march1st2024, Refused}, // the names follow the computer's language
        {"yyyy-mm-dd hh:mm:ss", lateAfternoon, "2024-03-01 17:30:37"},
        {"yyyy/m/d h:mm", lateAfternoon, "2024/3/1 17:30"},
        {"h:mm AM/PM", lateAfternoon, "5:30 PM"},
        {"h:mm:ss A/P", 0.25, "6:00:00 A"},
        {R"(上午/下午h"时"mm"分")", lateAfternoon, "下午5时30分"},
        {R"(h"时"mm"分"ss"秒")", 0.5, "12时00分00秒"},
        {"hh:mm", 0.999999, "00:00"},
        {"mm:ss", 0.5 / 24, "30:00"},
        {"mm:ss.0", 1.25 / 86400, "00:01.3"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"[mm]:ss", 0.5 / 24, "30:00"},
        {"yyyy-mm-dd", 60, "1900-02-29"},
        {"yyyy-mm-dd", 59, "1900-02-28"},
        {"yyyy-mm-dd", 61, "1900-03-01"},
        {"yyyy-mm-dd", 2958465, "9999-12-31"},
        {"yyyy-mm-dd", 2958466, Refused}, // "####"
        {"yyyy-mm-dd", -1, Refused},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shownOrRefused(c.value, QString::fromUtf8(c.format)), expected(c.shown)) << c.format << " " << c.value;
    }
    // The 1904 calendar counts its days from 1 January 1904.
    EXPECT_EQ(sheet::shownText(0, QStringLiteral("yyyy-mm-dd aaaa"), true), QStringLiteral("1904-01-01 星期五"));
    // 45352 − 43890 = 1462 days, the gap between the two calendars, so both serials show 1 March
    // 2024.
    EXPECT_EQ(sheet::shownText(43890, QStringLiteral("yyyy/m/d"), true), QStringLiteral("2024/3/1"));
}

// Formats named by id: builtInFormatCode gives each id's code, which then goes through the same
// bracketed comparison.
TEST(ShownNumber, BuiltInFormatsShowAsAChineseSpreadsheetShowsThem)
{
    // Local to the test because an id takes the place of the format string.
    const struct
    {
        int id;
        double value;
        const char *shown;
    } cases[] = {
        {1, 2.5, "3"},
        {2, 100.5, "100.50"},
        {3, 1234567, "1,234,567"},
        {4, 1234.5, "1,234.50"},
        {9, 0.125, "13%"},
        {10, 0.12, "12.00%"},
        {11, 100000, "1.00E+05"},
        {14, 45352, "2024/3/1"},
        {20, 0.75, "18:00"},
        {22, 45352.75, "2024/3/1 18:00"},
        {27, 45352, "2024年3月"},
        {28, 45352, "3月1日"},
        {31, 45352, "2024年3月1日"},
        {32, 0.75, "18时00分"},
        {33, 0.75, "18时00分00秒"},
        {34, 0.75, "下午6时00分"},
        {46, 1.5, "36:00:00"},
        {48, 12345, "12.3E+3"},
        {57, 45352, "2024年3月"},
        {58, 45352, "3月1日"},
    };
    for (const auto &c : cases) {
        // Only the id is printed on failure, since the code comes from builtInFormatCode.
        EXPECT_EQ(shownOrRefused(c.value, sheet::builtInFormatCode(c.id)), expected(c.shown)) << c.id;
    }
    // The currency formats follow the computer's currency: no code, refused.
    for (int id : {5, 6, 7, 8, 41, 42, 43, 44})
        EXPECT_FALSE(sheet::shownText(1, sheet::builtInFormatCode(id), false)) << id;
}

// isGeneralFormat must hold for every code in the first list and fail for every code in the
// second, which includes the empty code and the unclosed "[Red".
TEST(ShownNumber, NumbersInGeneralOrTextFormatsStayNumbers)
{
    // A colour or a language changes nothing a number shows in them.
    for (const char *code : {"General", "GENERAL", "G/通用格式", "@", "[Red]@", "[$-804]@", "[Blue][$-409]@",
                             "[$-804]G/通用格式", "[Color10]General"})
        EXPECT_TRUE(sheet::isGeneralFormat(QString::fromUtf8(code))) << code;
    // A currency sign, a condition, other numerals or a text beside the place do.
    for (const char *code :
         {"0", "General;-General", "@;@", "", "[$¥-804]@", "[>0]@", "[DBNum1]General", "[$-F800]@", R"("号"@)", "[Red"})
        EXPECT_FALSE(sheet::isGeneralFormat(QString::fromUtf8(code))) << code;
}
