#!/usr/bin/env python3
"""Checks the program's lunar calendar and solar terms against independent sources.

The tables in src/platform/calendar/calendar_tables.cpp are made from lunar-javascript
(tools/make_calendar_tables.js). This check compares what the program makes of them,
day by day (printed by build/tools/calendar_dump), with
  - the lunar dates of python3-lunardate (Debian package; lunar years 1900-2099), and
  - astronomy worked out with python3-ephem (Debian package): every lunar month must
    begin on the day of a new moon, and every solar term fall on the day the Sun's
    apparent longitude reaches its multiple of 15 degrees, both as days in China
    (UTC+8, also for years before China kept it, as today's tables reckon).
A day on which the program and lunardate differ is settled by the new moon. Moments
within ten minutes of midnight are reported, not counted: there the sources' models
may round either way. Development only; no test needs either package.

    apt-get install python3-lunardate python3-ephem
    /usr/bin/python3 tools/check_calendar.py [build/tools/calendar_dump]
"""
import datetime
import math
import subprocess
import sys

import ephem
import lunardate



def china_time(moment):
    """China's clock, UTC+8, also for the years before it was adopted, as today's tables reckon."""
    return ephem.Date(moment).datetime() + datetime.timedelta(hours=8)


def minutes_from_midnight(moment):
    minutes = moment.hour * 60 + moment.minute
    return min(minutes, 24 * 60 - minutes)


def program_calendar(dump):
    for line in subprocess.run([dump], check=True, capture_output=True, text=True).stdout.splitlines():
        day, year, month, leap, lunar_day, term = line.split()
        yield datetime.date.fromisoformat(day), (int(year), int(month), leap == "1", int(lunar_day)), int(term)


def sun_longitude(moment):
    """The Sun's apparent geocentric ecliptic longitude in degrees at an ephem date."""
    sun = ephem.Sun(moment)
    return math.degrees(ephem.Ecliptic(ephem.Equatorial(sun.ra, sun.dec, epoch=moment), epoch=moment).lon)


def term_moment(year, term):
    """Term 0 is 小寒 (285 degrees) early in January; each next term 15 degrees on."""
    target = (285 + 15 * term) % 360
    guess = ephem.Date(datetime.datetime(year, 1, 6) + datetime.timedelta(days=15.2 * term))
    moment = guess
    for _ in range(50):
        difference = (target - sun_longitude(moment) + 180) % 360 - 180
        if abs(difference) < 1e-7:
            break
        moment = ephem.Date(moment + difference / 0.9856)
    return moment


def term_days(first_year, last_year):
    days = {}
    for year in range(first_year, last_year + 1):
        for term in range(24):
            moment = china_time(term_moment(year, term))
            days[moment.date()] = (term, moment)
    return days


def new_moon_days(first, last):
    days = {}
    moment = ephem.Date(first - datetime.timedelta(days=40))
    while True:
        moment = ephem.next_new_moon(moment)
        local = china_time(moment)
        if local.date() > last:
            return days
        days[local.date()] = local
        moment = ephem.Date(moment + 1)


def check_months(days):
    """Every first day of a month in the program is the day of a new moon, and back."""
    first, last = days[0][0], days[-1][0]
    moons = new_moon_days(first, last)
    starts = {day for day, lunar, _ in days if lunar[3] == 1}
    faults = 0
    for day in sorted(starts ^ {d for d in moons if first <= d <= last}):
        moon = moons.get(day) or moons.get(day - datetime.timedelta(days=1)) or moons.get(day + datetime.timedelta(days=1))
        close = moon is not None and minutes_from_midnight(moon) <= 10
        faults += not close
        where = "begins a month in the program" if day in starts else "has a new moon but begins no month"
        print(f"{day} {where}; new moon at {moon:%Y-%m-%d %H:%M} China time" if moon else f"{day} {where}")
    print(f"lunar months: {len(starts)} month starts, {faults} off the new moon")
    return faults


def compare_with_lunardate(days):
    differing = set()
    checked = 0
    for day, lunar, _ in days:
        if lunar[0] > 2099:
            continue
        checked += 1
        other = lunardate.LunarDate.fromSolarDate(day.year, day.month, day.day)
        if (other.year, other.month, bool(other.isLeapMonth), other.day) != lunar:
            differing.add((lunar[0], lunar[1], lunar[2]))
    for month in sorted(differing):
        print(f"lunardate differs in lunar {month[0]} month {month[1]}{' (leap)' if month[2] else ''}")
    print(f"lunar dates: {checked} days compared with lunardate, {len(differing)} months differ "
          "(the new-moon check settles them)")


def check_terms(days):
    first, last = days[0][0], days[-1][0]
    astronomical = term_days(first.year, last.year)
    program_terms = {day: term for day, _, term in days if term >= 0}
    faults = 0
    for day, (term, moment) in sorted(astronomical.items()):
        if not first <= day <= last or program_terms.get(day) == term:
            continue
        close = minutes_from_midnight(moment) <= 10
        faults += not close
        print(f"{day}: term {term} at {moment:%Y-%m-%d %H:%M} China time, the program has {program_terms.get(day)}"
              + (" (within 10 minutes of midnight)" if close else ""))
    print(f"solar terms: {len(program_terms)} in the program, {faults} off the astronomical day")
    return faults


def main():
    dump = sys.argv[1] if len(sys.argv) > 1 else "build/tools/calendar_dump"
    days = list(program_calendar(dump))
    compare_with_lunardate(days)
    faults = check_months(days) + check_terms(days)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
