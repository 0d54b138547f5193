/*
 * Finds which lines of the three festival lists name a given day. For each list it builds the keys
 * the date answers to: MMDD from the Gregorian date, the lunar MMDD plus an eve key from
 * lunarDate, and weekday-in-month keys. collect then keeps the text of each matching line, in list
 * order.
 */
#include "platform/calendar/festivals.h"

#include "platform/calendar/lunar_calendar.h"

namespace polan::calendar {
namespace {

QString key(int first, int second)
{
    // Each number becomes two zero-padded digits: key(1, 0) gives "0100".
    return QStringLiteral("%1%2").arg(first, 2, 10, QLatin1Char('0')).arg(second, 2, 10, QLatin1Char('0'));
}

void collect(const QStringList &lines, const QStringList &keys, QStringList &texts)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 also passes over a line that starts with "="; blanks around the key and the
        // text are trimmed, and an empty text adds nothing.
        if (equals > 0 && keys.contains(line.left(equals).trimmed())) {
            const QString text = line.mid(equals + 1).trimmed();
            if (!text.isEmpty())
                texts.append(text);
        }
    }
}

QStringList lunarKeys(const QDate &date)
{
    QStringList keys;
    const std::optional<LunarDate> today = lunarDate(date);
    if (today && !today->leap)
        keys.append(key(today->month, today->day));
    const std::optional<LunarDate> tomorrow = lunarDate(date.addDays(1));
    // Tomorrow being day 1 of a non-leap month MM gives today the key MM00.
    if (today && tomorrow && tomorrow->day == 1 && !tomorrow->leap)
        keys.append(key(tomorrow->month, 0)); // the last day before month MM
    return keys;
}

QStringList weeklyKeys(const QDate &date)
{
    const int weekday = date.dayOfWeek() % 7; // 0 Sunday
    // Example: 2024-05-12, a Sunday, gives fromStart 11 / 7 + 1 = 2 and fromEnd 19 / 7 = 2, so
    // only "0520". 2024-11-28, a Thursday, gives fromStart 4 and fromEnd 0, so "1144" and "1154".
    const int fromStart = (date.day() - 1) / 7 + 1;
    const int fromEnd = (date.daysInMonth() - date.day()) / 7; // 0 for the last
    QStringList keys;
    if (fromStart <= 4)
        keys.append(QStringLiteral("%1%2%3").arg(date.month(), 2, 10, QLatin1Char('0')).arg(fromStart).arg(weekday));
    if (fromEnd <= 1)
        keys.append(QStringLiteral("%1%2%3").arg(date.month(), 2, 10, QLatin1Char('0')).arg(5 + fromEnd).arg(weekday));
    return keys;
}

} // namespace

QStringList festivalsOn(const QDate &date, const FestivalLists &lists)
{
    QStringList texts;
    if (!date.isValid())
        return texts;
    // The order of these calls is the order of the texts: lunar, then solar, then weekly.
    collect(lists.lunar, lunarKeys(date), texts);
    collect(lists.solar, {key(date.month(), date.day())}, texts);
    collect(lists.weekly, weeklyKeys(date), texts);
    return texts;
}

} // namespace polan::calendar
