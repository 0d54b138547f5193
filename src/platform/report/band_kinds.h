#pragma once
// What each kind of band is, in one place: its name in template files, the designer's
// caption and strip colour, where preparation places it, and its part in the lists:
// whether it repeats for the rows of a link, is a master list, prints under each master
// row, is bound to its master row by two keys, heads or closes a list.
//
// Adding a kind: a value of BandKind (report_template.h; its order is the order bands
// stand in a new template) and one row of the table in band_kinds.cpp; preparation
// (report_prepare.cpp) reads the row. Only a kind that prints in a way no row can say
// (a new BandPlace, a new part in a list) needs placing code there as well: in the
// Preparer's handling of its place, or in emitDetails for bands under master rows.
#include "platform/report/report_template.h"

#include <QRgb>

#include <vector>

namespace polan::report {

// Where preparation places a band.
enum class BandPlace {
    ReportStart, // once, at the top of the first page, above its page header
    PageTop,     // at the top of every page
    Body,        // between them in the template's order: the lists, their heads and totals
    PageBottom,  // at the bottom of every page
    ReportEnd,   // once, after the body; the last row of the last list goes with it
};

struct BandKindTraits
{
    BandKind kind;
    const char *fileName; // "kind" in template files
    const char *caption;  // the designer's
    QRgb stripColour;     // the designer's title strip
    BandPlace place;
    bool repeatsForRows; // once per row of its link
    bool master;         // a list of its own (the report's master link when it names none)
    bool underMaster;    // printed under each row of the master list before it
    bool keyed;          // bound to the master row by master and detail keys
    bool headsList;      // above the list after it, again on each page the list runs onto
    bool closesList;     // under the list before it; the list's last row goes onto its page
};

// Every kind, in the order of the designer's 添加区域 menu.
const std::vector<BandKindTraits> &bandKinds();
const BandKindTraits &traitsOf(BandKind kind);

} // namespace polan::report
