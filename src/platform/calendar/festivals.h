#pragma once
// Festival lists as the calendar takes them: lines "key=text", several festivals of one
// day on one line separated by blanks.
//   solar  MMDD: Gregorian month and day ("0101=新年元旦");
//   lunar  MMDD: lunar month and day, leap months never match; day 00 is the last day
//          of the month before month MM ("0100=除夕");
//   weekly MMWD: month MM, W 1-4 the first to fourth such weekday, 5 the last, 6 the
//          second-to-last; D the weekday, 0 Sunday to 6 Saturday ("0520=国际母亲节").
#include <QDate>
#include <QStringList>

namespace polan::calendar {

struct FestivalLists
{
    QStringList solar;
    QStringList lunar;
    QStringList weekly;
};

// The texts of every line of the three lists that names the day: the traditional
// lunar festivals first, then solar, then weekly; lines without "=" or with another key
// are never matched.
QStringList festivalsOn(const QDate &date, const FestivalLists &lists);

} // namespace polan::calendar
