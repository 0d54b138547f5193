/*
 * Holds the single table of band kinds and the lookups over it: traitsOf finds a kind's row by
 * scanning, and the name functions map a kind to and from its template-file name and its designer
 * caption. The table is built on first use and lives for the rest of the program.
 */
#include "platform/report/band_kinds.h"

namespace polan::report {

namespace {
// The designer's strips: once per report blue, every page green, rows yellow, heads and totals of details pink.
constexpr QRgb kOnce = 0xdce8f8;
constexpr QRgb kEveryPage = 0xe4f2dc;
constexpr QRgb kRows = 0xfcf0d0;
constexpr QRgb kDetailFrame = 0xf4e2ee;
} // namespace

// The order of these rows is the order of the designer's menu; each boolean column matches a field
// of BandKindTraits in declaration order.
const std::vector<BandKindTraits> &bandKinds()
{
    // clang-format off
    static const std::vector<BandKindTraits> kinds = {
        //                                                                   place                   rows   master under  keyed  heads  closes
        {BandKind::ReportTitle,   "reportTitle",   "报表标题", kOnce,        BandPlace::ReportStart, false, false, false, false, false, false},
        {BandKind::PageHeader,    "pageHeader",    "页眉",     kEveryPage,   BandPlace::PageTop,     false, false, false, false, false, false},
        {BandKind::MasterData,    "masterData",    "主数据",   kRows,        BandPlace::Body,        true,  true,  false, false, false, false},
        {BandKind::DetailHeader,  "detailHeader",  "明细表头", kDetailFrame, BandPlace::Body,        false, false, true,  false, true,  false},
        {BandKind::DetailData,    "detailData",    "明细数据", kRows,        BandPlace::Body,        true,  false, true,  true,  false, false},
        {BandKind::DetailFooter,  "detailFooter",  "明细合计", kDetailFrame, BandPlace::Body,        false, false, true,  false, false, true},
        {BandKind::PageFooter,    "pageFooter",    "页脚",     kEveryPage,   BandPlace::PageBottom,  false, false, false, false, false, false},
        {BandKind::ReportSummary, "reportSummary", "报表合计", kOnce,        BandPlace::ReportEnd,   false, false, false, false, false, false},
    };
    // clang-format on
    return kinds;
}

const BandKindTraits &traitsOf(BandKind kind)
{
    for (const BandKindTraits &t : bandKinds())
        if (t.kind == kind)
            return t;
    // A kind missing from the table gets the first row, so callers always receive a reference.
    return bandKinds().front();
}

QString bandKindName(BandKind kind) { return QString::fromLatin1(traitsOf(kind).fileName); }

// The match is exact and case-sensitive; *kind is left untouched when false is returned.
bool bandKindFromName(const QString &name, BandKind *kind)
{
    for (const BandKindTraits &t : bandKinds())
        if (name == QLatin1String(t.fileName)) {
            *kind = t.kind;
            return true;
        }
    return false;
}

// Captions are UTF-8 literals; file names are ASCII, hence fromLatin1 above.
QString bandKindCaption(BandKind kind) { return QString::fromUtf8(traitsOf(kind).caption); }

} // namespace polan::report
