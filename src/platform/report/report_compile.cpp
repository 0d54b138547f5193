/*
 * Compiles a template against its bound links before layout. Each band that repeats for rows
 * resolves its link to a slot, and each text object gets a style index and parsed expression
 * parts. A keyed detail band after a master band gets an index of its rows by key. rowsOf then
 * picks a band's rows from the current row of each slot. unknownRelationKey checks the same
 * master/detail pairing up front and names a bad key. aggregate totals a column over a row set as
 * exact money. New styles are appended to the caller's vector, which is held by reference.
 */
#include "platform/report/report_compile.h"

#include "platform/db/money.h"
#include "platform/report/band_kinds.h"
#include "platform/report/object_kinds.h"

namespace polan::report {

QString aggregate(const CompiledPart &part, const RowSet &rows, const QString &format)
{
    // Sum and Count on an unbound link give empty text.
    if (!part.link)
        return {};
    // Count needs no column: it is just the size of the row set.
    if (part.kind == ExpressionPart::Count)
        return QString::number(rows.count);
    if (part.column < 0)
        return {};
    // Every amount is added exactly in ten-thousandths, whatever type it comes as (the
    // engine hands back REAL): a long column of cents never drifts. A text that is no
    // number adds nothing; a total beyond the money range is refused.
    db::Money total;
    for (int i = 0; i < rows.count; ++i)
        total = total + db::Money::fromValue(part.link->value(rows.at(i), part.column));
    return formatValue(QVariant::fromValue(total), format);
}

namespace {

// Whether key can name no column of the link named name: it has none (and the band
// shows no data), or it is bound, has columns and none of them is key.
bool namesNoColumn(const QMap<QString, std::shared_ptr<const DataLink>> &links, const QString &name, const QString &key)
{
    // An empty link name counts as naming no column.
    if (name.isEmpty())
        return true;
    const std::shared_ptr<const DataLink> link = links.value(name);
    return link && !link->columnNames().isEmpty() && link->columnIndex(key) < 0;
}

} // namespace

QString unknownRelationKey(const ReportTemplate &layout, const QMap<QString, std::shared_ptr<const DataLink>> &links,
                           const QString &masterLink)
{
    // Tracks the nearest master band above, the same pairing the constructor uses.
    int master = -1;
    for (int i = 0; i < layout.bands.size(); ++i) {
        const Band &band = layout.bands.at(i);
        const BandKindTraits &traits = traitsOf(band.kind);
        if (traits.master)
            master = i;
        // Only keyed, non-master bands bound to a master are checked.
        if (traits.master || !traits.keyed || !band.boundToMaster())
            continue;
        const QString title = band.placedTitle(i);
        if (master < 0)
            return QStringLiteral("%1按主数据字段“%2”关联，但它前面没有主数据栏").arg(title, band.masterKey);
        const Band &masterBand = layout.bands.at(master);
        // A master band without a link of its own uses the report's master link.
        if (namesNoColumn(links, masterBand.dataLink.isEmpty() ? masterLink : masterBand.dataLink, band.masterKey))
            return QStringLiteral("%1的主数据字段“%2”不是%3的数据中的字段")
                .arg(title, band.masterKey, masterBand.placedTitle(master));
        if (namesNoColumn(links, band.dataLink, band.detailKey))
            return QStringLiteral("%1的明细关联字段“%2”不是该栏的数据中的字段").arg(title, band.detailKey);
    }
    return {};
}

CompiledReport::CompiledReport(const ReportTemplate &layout, const QMap<QString, std::shared_ptr<const DataLink>> &links,
                               const QString &masterLink, QVector<TextStyle> &styles)
    : m_links(links), m_masterLink(masterLink), m_styles(styles)
{
    for (int i = 0; i < layout.bands.size(); ++i)
        m_bands.append(compile(layout.bands.at(i), i));
    // Pointers into m_bands are taken only after every band has been appended.
    const CompiledBand *master = nullptr;
    for (CompiledBand &cb : m_bands) {
        if (cb.traits->master)
            master = &cb;
        else if (cb.traits->keyed && cb.band->boundToMaster() && master)
            bindToMaster(cb, *master);
    }
}

const DataLink *CompiledReport::findLink(const QString &name) const
{
    const auto it = m_links.constFind(name);
    return it == m_links.constEnd() ? nullptr : it->get();
}

// Links get slots so the current row of each is an array look-up.
int CompiledReport::slotOf(const DataLink *link)
{
    // Slot 0 means no link. Real links get 1, 2, … in first-use order, and a link seen again keeps
    // its slot.
    if (!link)
        return 0;
    const auto it = m_slots.constFind(link);
    if (it != m_slots.constEnd())
        return *it;
    const int slot = m_slots.size() + 1;
    m_slots.insert(link, slot);
    return slot;
}

quint16 CompiledReport::styleIndex(const TextStyle &style)
{
    for (int i = 0; i < m_styles.size(); ++i)
        if (m_styles.at(i) == style)
            return quint16(i);
    m_styles.append(style);
    return quint16(m_styles.size() - 1);
}

CompiledPart CompiledReport::compilePart(const ExpressionPart &part, const QString &format)
{
    CompiledPart cp;
    cp.kind = part.kind;
    switch (part.kind) {
    case ExpressionPart::Literal:
        cp.literal = part.text;
        break;
    case ExpressionPart::Field:
    case ExpressionPart::Sum:
    case ExpressionPart::Count:
        cp.link = findLink(part.text);
        cp.linkSlot = slotOf(cp.link);
        // The column is -1 when the link is unbound or no column is named.
        cp.column = cp.link && !part.column.isEmpty() ? cp.link->columnIndex(part.column) : -1;
        // Sum and Count are worked out here over all of the link's rows: a Count over a 25-row
        // link becomes the literal "25".
        if (part.kind != ExpressionPart::Field && cp.link)
            cp.literal = aggregate(cp, RowSet{nullptr, cp.link->rowCount()}, format);
        break;
    default:
        break;
    }
    return cp;
}

CompiledBand CompiledReport::compile(const Band &band, int index)
{
    CompiledBand cb;
    cb.band = &band;
    cb.traits = &traitsOf(band.kind);
    cb.index = index;
    if (cb.traits->repeatsForRows) {
        // Only a master band falls back to the report's master link.
        const QString name = band.dataLink.isEmpty() && cb.traits->master ? m_masterLink : band.dataLink;
        cb.link = findLink(name);
        cb.linkSlot = slotOf(cb.link);
        // A named but unbound link gives no rows; an empty name prints the band once, as rowsOf
        // shows.
        cb.missingLink = !name.isEmpty() && !cb.link;
    }
    for (const ReportObject &object : band.objects) {
        CompiledObject co;
        co.object = &object;
        if (traitsOf(object.kind).hasText) {
            co.style = styleIndex(object.style);
            for (const ExpressionPart &part : parseExpression(object.text)) {
                co.parts.append(compilePart(part, object.format));
                // An object depends on the page once any of its parts is a page number or page
                // count.
                co.pageDependent = co.pageDependent || part.kind == ExpressionPart::PageNumber
                                   || part.kind == ExpressionPart::PageCount;
            }
            cb.stretches = cb.stretches || object.stretch;
        }
        cb.objects.append(co);
    }
    return cb;
}

void CompiledReport::bindToMaster(CompiledBand &detail, const CompiledBand &master)
{
    detail.bound = true;
    detail.masterLink = master.link;
    detail.masterSlot = master.linkSlot;
    // Without both links, no key index is built.
    if (!master.link || !detail.link)
        return;
    detail.masterColumn = master.link->columnIndex(detail.band->masterKey);
    const int keyColumn = detail.link->columnIndex(detail.band->detailKey);
    if (keyColumn < 0)
        return;
    // Rows are grouped by the string form of the detail key, in ascending row order.
    for (int row = 0; row < detail.link->rowCount(); ++row)
        detail.rowsByKey[detail.link->value(row, keyColumn).toString()].append(row);
}

RowSet CompiledReport::rowsOf(const CompiledBand &cb, const QVector<int> &rowOf) const
{
    if (cb.bound) {
        // A relation naming a column that does not exist gives no rows, not all of them.
        if (!cb.masterLink || cb.masterColumn < 0)
            return {};
        // rowOf, indexed by slot, holds the master link's current row.
        const int masterRow = rowOf.at(cb.masterSlot);
        if (masterRow >= cb.masterLink->rowCount())
            return {};
        // Keys match by string form, so an integer 7 and the text "7" meet.
        const auto it = cb.rowsByKey.constFind(cb.masterLink->value(masterRow, cb.masterColumn).toString());
        return it == cb.rowsByKey.constEnd() ? RowSet{} : RowSet{&*it, int(it->size())};
    }
    if (cb.link)
        return RowSet{nullptr, cb.link->rowCount()};
    // A band without a link prints once; a band whose named link is missing prints not at all.
    return RowSet{nullptr, cb.missingLink ? 0 : 1};
}

} // namespace polan::report
