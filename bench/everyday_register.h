#pragma once
// A register as users keep one: names of everyday length, parties drawn from about
// 2,000 companies, about half of the optional columns empty, short memos, dates over
// ten years, amounts from thousands to hundreds of millions, 0-10 payments and 0-3 of
// each other follow-up record per contract. Drawn from a fixed seed, so a register of
// n contracts is the same on every machine that builds it.
#include "raw_engine.h"

namespace everyday {

// Keywords of the contract name that hit about 1%, 10% and 50% of the contracts, and
// a word of the first party that hits about 10%.
inline const char *const NameHitsOnePercent = "年度框架";
inline const char *const NameHitsTenPercent = "系统集成";
inline const char *const NameHitsHalf = "服务";
inline const char *const PartyHitsTenPercent = "建设";

// Fills the tables of a copy of the delivered database open on raw (one transaction).
void fill(RawEngine &raw, int contracts);

} // namespace everyday
