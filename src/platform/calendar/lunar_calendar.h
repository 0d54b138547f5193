#pragma once
// The Chinese lunar calendar and the 24 solar terms for the years 1900-2100, from
// compact tables; Gregorian dates are QDates. Knows nothing of the rest of the program.
#include <QDate>
#include <QString>
#include <optional>

namespace polan::calendar {

struct LunarDate
{
    int year = 0;  // the lunar year, named after the Gregorian year it mostly falls in
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 30
    bool leap = false;

    bool operator==(const LunarDate &other) const
    {
        return year == other.year && month == other.month && day == other.day && leap == other.leap;
    }
};

// The first and last Gregorian days the tables cover (lunar 1900-01-01 to the end of
// lunar 2100).
QDate firstLunarDay();
QDate lastLunarDay();

// Nothing outside firstLunarDay() .. lastLunarDay().
std::optional<LunarDate> lunarDate(const QDate &date);
// 0 for a year without a leap month; the month it follows otherwise (闰四月 follows 四月).
int leapMonth(int lunarYear);
// 29 or 30; 0 for a month the year does not have.
int lunarMonthDays(int lunarYear, int month, bool leap = false);

// "正月" … "冬月", "腊月"; "闰" before a leap month.
QString lunarMonthName(int month, bool leap = false);
// "初一" … "初十", "十一" … "二十", "廿一" … "三十".
QString lunarDayName(int day);
// The year's name in the sixty-year cycle and its animal: "甲辰", "龙".
QString cyclicYearName(int lunarYear);
QString zodiacAnimal(int lunarYear);

// Solar terms, numbered 0 (小寒, early January) to 23 (冬至); two fall in each month.
QString solarTermName(int term);
// The day of the term in the year (invalid outside 1900-2101).
QDate solarTermDate(int year, int term);
// The term that falls on the day, or -1.
int solarTermOn(const QDate &date);

} // namespace polan::calendar
