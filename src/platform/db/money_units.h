#pragma once
// Amounts as the engine keeps them, in whole ten-thousandths: the one rule by which a
// stored REAL or decimal text becomes an exact amount, both in C++ (db::Money) and in
// SQL, where the same code runs as the engine function money_units(x) on every
// connection. Nothing here but the standard library and the engine's types, so that a
// plain reader of the file (the benchmarks' raw sides) registers the very same function.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace polan::db {

// The decimal digits[0..count) times ten to the power exponent, in ten-thousandths,
// rounded half away from zero to the unit; false when the magnitude is beyond int64.
inline bool unitsOfDecimal(const char *digits, int count, int exponent, bool negative, std::int64_t *units)
{
    const int shift = exponent + 4;
    const int kept = shift >= 0 ? count : count + shift; // digits before the rounding place
    std::uint64_t magnitude = 0;
    for (int i = 0; i < kept; ++i)
        if (__builtin_mul_overflow(magnitude, 10u, &magnitude)
            || __builtin_add_overflow(magnitude, unsigned(digits[i] - '0'), &magnitude))
            return false;
    for (int i = 0; i < shift; ++i)
        if (__builtin_mul_overflow(magnitude, 10u, &magnitude))
            return false;
    if (kept >= 0 && kept < count && digits[kept] >= '5')
        ++magnitude;
    if (magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return false;
    *units = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    return true;
}

// A REAL amount: the shortest decimal that reads back as the same double, rounded to
// four places. Any decimal of up to 15 significant digits comes back exactly so, while
// multiplying the double by 10000 would round the product instead. False for a value
// that is not finite or lies beyond the range.
inline bool unitsOfReal(double value, std::int64_t *units)
{
    if (!std::isfinite(value))
        return false;
    char text[32]; // "-d.dddddddddddddddde-308"
    const char *end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const bool negative = text[0] == '-';
    char digits[20];
    int count = 0;
    const char *p = text + (negative ? 1 : 0);
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    return unitsOfDecimal(digits, count, exponent - (count - 1), negative, units);
}

// Decimal text such as "1234.5", " -0.0001 " or "12.": an optional sign, at most 14
// digits before the point, any after it (rounded to four places), blanks around.
// False for anything else.
inline bool unitsOfText(const char *text, std::size_t size, std::int64_t *units)
{
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char *p = text;
    const char *end = text + size;
    while (p < end && blank(*p))
        ++p;
    while (end > p && blank(end[-1]))
        --end;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    char digits[20];
    int count = 0;
    int whole = 0;
    int places = 0;
    bool point = false;
    for (; p < end; ++p) {
        if (*p == '.' && !point) {
            point = true;
        } else if (*p >= '0' && *p <= '9') {
            (point ? places : whole) += 1;
            if (whole > 14)
                return false;
            // Past four places only the first digit counts, for the rounding.
            if (places <= 5)
                digits[count++] = *p;
        } else {
            return false;
        }
    }
    if (whole + places == 0)
        return false;
    return unitsOfDecimal(digits, count, -std::min(places, 5), negative, units);
}

// money_units(x): an amount column's value in ten-thousandths, as db::Money reads it.
// INTEGER amounts multiply exactly; REAL ones and text go by the rules above (text that
// is no amount is 0, as the engine's own arithmetic makes of it). A value beyond the
// range comes back as a REAL, which the loaders refuse, as the engine does with an
// INTEGER product that overflows.
template <typename Api, const Api &(*api)()> void moneyUnitsCall(sqlite3_context *context, int, sqlite3_value **argv)
{
    const Api &e = api();
    sqlite3_value *value = argv[0];
    std::int64_t units = 0;
    bool fits = true;
    switch (e.value_type(value)) {
    case SQLITE_NULL:
        e.result_null(context);
        return;
    case SQLITE_INTEGER:
        fits = !__builtin_mul_overflow(std::int64_t(e.value_int64(value)), std::int64_t(10000), &units);
        break;
    case SQLITE_FLOAT:
        fits = unitsOfReal(e.value_double(value), &units);
        break;
    default: {
        const char *text = reinterpret_cast<const char *>(e.value_text(value));
        if (text && !unitsOfText(text, std::strlen(text), &units))
            units = 0;
    }
    }
    if (fits)
        e.result_int64(context, units);
    else
        e.result_double(context, e.value_double(value) * 10000.0);
}

// Makes money_units(x) known to one connection; the engine's result code.
template <typename Api, const Api &(*api)()> int registerMoneyUnits(sqlite3 *db)
{
    return api().create_function(db, "money_units", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                 &moneyUnitsCall<Api, api>, nullptr, nullptr);
}

} // namespace polan::db
