// Prints the program's calendar, one line per day of the range the tables cover:
// "yyyy-MM-dd lunarYear lunarMonth leap(0/1) lunarDay term" (term -1 for none).
// tools/check_calendar.py compares it with other sources.
#include "platform/calendar/lunar_calendar.h"

#include <cstdio>

using namespace polan::calendar;

int main()
{
    for (QDate day = firstLunarDay(); day <= lastLunarDay(); day = day.addDays(1)) {
        const std::optional<LunarDate> lunar = lunarDate(day);
        if (!lunar)
            return 1;
        std::printf("%s %d %d %d %d %d\n", qPrintable(day.toString(QStringLiteral("yyyy-MM-dd"))), lunar->year,
                    lunar->month, lunar->leap ? 1 : 0, lunar->day, solarTermOn(day));
    }
    return 0;
}
