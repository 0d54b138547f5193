#pragma once
// The compact tables behind the lunar calendar and the solar terms (made by
// tools/make_calendar_tables.js; their layout is told in the generated file).
#include <cstdint>

namespace polan::calendar::tables {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;
constexpr int LunarYearCount = LastYear - FirstYear + 1;
constexpr int LastTermYear = LastYear + 1; // December 2100 shows the first days of 2101
constexpr int TermYearCount = LastTermYear - FirstYear + 1;

extern const std::uint32_t LunarYears[LunarYearCount];
extern const std::uint8_t TermBaseDays[24];
extern const std::uint64_t TermOffsets[TermYearCount];

} // namespace polan::calendar::tables
