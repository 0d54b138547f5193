/*
 * Converts Gregorian dates to lunar dates and names, and finds the days of the solar terms, using
 * the packed tables of calendar_tables.h. Each lunar year's entry holds its leap month and the
 * months that have 30 days. yearDays adds these up, and newYearDays chains the sums from the first
 * new year into the Gregorian day of every lunar new year, worked out once. lunarDate picks the
 * lunar year from that array and then walks its months, with a leap month right after its ordinary
 * one. Term dates are a base day for each term plus a two-bit offset for each year.
 */
#include "platform/calendar/lunar_calendar.h"

#include "platform/calendar/calendar_tables.h"

#include <array>

namespace polan::calendar {
namespace {
using namespace tables;

// Only for years 1900 to 2100; leapMonth and lunarMonthDays check inTables before calling it.
std::uint32_t yearBits(int lunarYear) { return LunarYears[lunarYear - FirstYear]; }

bool inTables(int year) { return year >= FirstYear && year <= LastYear; }

int yearDays(int lunarYear)
{
    int days = 0;
    for (int month = 1; month <= 12; ++month)
        days += lunarMonthDays(lunarYear, month);
    // A leap month of 0 means none, so leap days are added only when the year has a leap month.
    if (const int leap = leapMonth(lunarYear))
        days += lunarMonthDays(lunarYear, leap, true);
    return days;
}

// The Gregorian day of each lunar new year, worked out once from the first.
const std::array<QDate, LunarYearCount + 1> &newYearDays()
{
    // The function-local static is built on the first call only; its 202 entries are the new years
    // of the 201 lunar years plus the one after the last, which gives lastLunarDay.
    static const std::array<QDate, LunarYearCount + 1> days = [] {
        std::array<QDate, LunarYearCount + 1> result;
        result[0] = QDate(FirstYear, 1, 31);
        for (int i = 0; i < LunarYearCount; ++i)
            result[i + 1] = result[i].addDays(yearDays(FirstYear + i));
        return result;
    }();
    return days;
}

} // namespace

QDate firstLunarDay() { return newYearDays().front(); }
QDate lastLunarDay() { return newYearDays().back().addDays(-1); }

// The low four bits hold the leap month, with 0 for none; years outside the tables have no leap
// month.
int leapMonth(int lunarYear) { return inTables(lunarYear) ? int(yearBits(lunarYear) & 0xF) : 0; }

int lunarMonthDays(int lunarYear, int month, bool leap)
{
    if (!inTables(lunarYear) || month < 1 || month > 12)
        return 0;
    const std::uint32_t bits = yearBits(lunarYear);
    if (leap)
        return leapMonth(lunarYear) == month ? ((bits >> 16) & 1 ? 30 : 29) : 0;
    return (bits >> (3 + month)) & 1 ? 30 : 29;
}

std::optional<LunarDate> lunarDate(const QDate &date)
{
    if (!date.isValid() || date < firstLunarDay() || date > lastLunarDay())
        return std::nullopt;
    const auto &newYears = newYearDays();
    // A date lies in the lunar year of its Gregorian year or, before that year's new year, in the
    // year before. Dates in 2101 give index 201, which is past the last year, and step back to
    // 200.
    int index = int(date.year()) - FirstYear; // the lunar year begins in its Gregorian year
    if (index >= LunarYearCount || newYears[std::size_t(index)] > date)
        --index;
    LunarDate lunar;
    lunar.year = FirstYear + index;
    qint64 offset = newYears[std::size_t(index)].daysTo(date);
    const int leap = leapMonth(lunar.year);
    for (int month = 1; month <= 12; ++month) {
        // The leap month is tried right after the ordinary month of the same number.
        for (const bool isLeap : {false, true}) {
            if (isLeap && month != leap)
                continue;
            const int days = lunarMonthDays(lunar.year, month, isLeap);
            if (offset < days) {
                lunar.month = month;
                lunar.leap = isLeap;
                // The offset counts days from the month's first day, so an offset of 0 is day 1.
                lunar.day = int(offset) + 1;
                return lunar;
            }
            offset -= days;
        }
    }
    return std::nullopt; // not reached: the year's days add up to the next new year
}

QString lunarMonthName(int month, bool leap)
{
    static const char16_t *const names[] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                            u"七", u"八", u"九", u"十", u"冬", u"腊"};
    if (month < 1 || month > 12)
        return QString();
    return (leap ? QStringLiteral("闰") : QString()) + QString::fromUtf16(names[month - 1]) + QStringLiteral("月");
}

QString lunarDayName(int day)
{
    static const QString digits = QStringLiteral("一二三四五六七八九十");
    if (day < 1 || day > 30)
        return QString();
    if (day == 10)
        return QStringLiteral("初十");
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    static const QString tens[] = {QStringLiteral("初"), QStringLiteral("十"), QStringLiteral("廿")};
    // day / 10 picks the prefix and day % 10 the digit, giving 初三 for 3, 十五 for 15 and 廿一 for 21.
    // Days 10, 20 and 30 are handled above because day % 10 - 1 would be -1.
    return tens[day / 10] + digits.at(day % 10 - 1);
}

QString cyclicYearName(int lunarYear)
{
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    // Adding 60 keeps the remainder non-negative for years before 4. Example: 2024 gives 2020 % 60
    // = 40, stem 40 % 10 = 0 (甲) and branch 40 % 12 = 4 (辰), so 甲辰.
    const int cycle = ((lunarYear - 4) % 60 + 60) % 60; // 1984 was 甲子
    return QString(stems.at(cycle % 10)) + branches.at(cycle % 12);
}

QString zodiacAnimal(int lunarYear)
{
    static const QString animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
    // Counts the same way as the branch: 2024 gives 2020 % 12 = 4, so 龙.
    return animals.at(((lunarYear - 4) % 12 + 12) % 12);
}

QString solarTermName(int term)
{
    static const char16_t *const names[] = {u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分", u"清明", u"谷雨",
                                            u"立夏", u"小满", u"芒种", u"夏至", u"小暑", u"大暑", u"立秋", u"处暑",
                                            u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至"};
    return term >= 0 && term < 24 ? QString::fromUtf16(names[term]) : QString();
}

QDate solarTermDate(int year, int term)
{
    if (year < FirstYear || year > LastTermYear || term < 0 || term >= 24)
        return QDate();
    // Two bits per term in the year's 64-bit word give an offset of 0 to 3 days, added to the
    // term's base day. Terms come two to a month, so term 5 falls in March.
    const int offset = int((TermOffsets[year - FirstYear] >> (2 * term)) & 3);
    return QDate(year, term / 2 + 1, TermBaseDays[term] + offset);
}

int solarTermOn(const QDate &date)
{
    if (!date.isValid())
        return -1;
    // Only the two terms of the date's month are tried, so March tries terms 4 and 5.
    for (int term = (date.month() - 1) * 2; term < date.month() * 2; ++term) {
        if (solarTermDate(date.year(), term) == date)
            return term;
    }
    return -1;
}

} // namespace polan::calendar
