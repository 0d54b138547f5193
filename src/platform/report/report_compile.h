#pragma once
// A template made ready to prepare: expressions parsed, links and columns found,
// styles numbered, and each detail band bound to its master with its rows indexed by
// key, so laying out a row is look-ups only.
#include "platform/report/band_kinds.h"
#include "platform/report/data_link.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_expression.h"

#include <QHash>
#include <QMap>
#include <memory>

namespace polan::report {

struct CompiledPart
{
    ExpressionPart::Kind kind = ExpressionPart::Literal;
    QString literal; // Literal; Sum and Count: the total over all rows, formatted
    const DataLink *link = nullptr;
    int linkSlot = 0;
    int column = -1;
};

struct CompiledObject
{
    const ReportObject *object = nullptr;
    QVector<CompiledPart> parts;
    quint16 style = 0;
    bool pageDependent = false; // shows the page number or count
};

// Rows of a link a band repeats for: a list of row numbers, or the first count rows.
struct RowSet
{
    const QVector<int> *rows = nullptr;
    int count = 0;
    int at(int i) const { return rows ? rows->at(i) : i; }
};

struct CompiledBand
{
    const Band *band = nullptr;
    const BandKindTraits *traits = nullptr; // what its kind does
    int index = 0;
    QVector<CompiledObject> objects;
    bool stretches = false;
    bool missingLink = false;       // names a link that is not bound: no rows
    const DataLink *link = nullptr; // data bands: the rows it repeats for
    int linkSlot = 0;
    // A detail band bound to its master: the master's link and key column, and this
    // band's rows by the text of their key.
    bool bound = false;
    const DataLink *masterLink = nullptr;
    int masterSlot = 0;
    int masterColumn = -1;
    QHash<QString, QVector<int>> rowsByKey;
};

class CompiledReport
{
public:
    // styles receives the text styles the objects use, each once.
    CompiledReport(const ReportTemplate &layout, const QMap<QString, std::shared_ptr<const DataLink>> &links,
                   const QString &masterLink, QVector<TextStyle> &styles);

    const QVector<CompiledBand> &bands() const { return m_bands; }
    int slotCount() const { return m_slots.size(); }
    // The rows a band repeats for, given the current row of each link by slot.
    RowSet rowsOf(const CompiledBand &cb, const QVector<int> &rowOf) const;

private:
    const DataLink *findLink(const QString &name) const;
    int slotOf(const DataLink *link);
    quint16 styleIndex(const TextStyle &style);
    CompiledPart compilePart(const ExpressionPart &part, const QString &format);
    CompiledBand compile(const Band &band, int index);
    void bindToMaster(CompiledBand &detail, const CompiledBand &master);

    const QMap<QString, std::shared_ptr<const DataLink>> &m_links;
    QString m_masterLink;
    QVector<TextStyle> &m_styles;
    QVector<CompiledBand> m_bands;
    QHash<const DataLink *, int> m_slots;
};

// Empty, or why a detail band's relation would bind nothing, naming the band and the
// key: there is no master band above it, or a key names no column of its side's data
// (nor can it, where that side has no link). A link not bound, or with no columns yet
// (a query not opened), is not judged: it prints no rows either way.
QString unknownRelationKey(const ReportTemplate &layout, const QMap<QString, std::shared_ptr<const DataLink>> &links,
                           const QString &masterLink);

// SUM or COUNT of the part over rows, as the object's format shows it.
QString aggregate(const CompiledPart &part, const RowSet &rows, const QString &format);

} // namespace polan::report
