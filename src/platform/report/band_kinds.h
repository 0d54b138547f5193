#pragma once
// What each kind of band is, in one place: its name in template files, the designer's
// caption and strip colour, whether it repeats for the rows of a link, whether it
// prints under each master row, and whether two keys bind it to its master row.
//
// Adding a kind: a value of BandKind (report_template.h; its order is the order bands
// stand in a new template), one row of the table in band_kinds.cpp, and where
// preparation places it (report_prepare.cpp: title and summary once, page header and
// footer on every page, data bands in the body).
#include "platform/report/report_template.h"

#include <QRgb>

#include <vector>

namespace polan::report {

struct BandKindTraits
{
    BandKind kind;
    const char *fileName; // "kind" in template files
    const char *caption;  // the designer's
    QRgb stripColour;     // the designer's title strip
    bool repeatsForRows;  // once per row of its link
    bool underMaster;     // printed under each master row (heads, rows and totals of details)
    bool keyed;           // bound to the master row by master and detail keys
};

// Every kind, in the order of the designer's 添加区域 menu.
const std::vector<BandKindTraits> &bandKinds();
const BandKindTraits &traitsOf(BandKind kind);

} // namespace polan::report
