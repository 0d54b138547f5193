// Preparation: the template's bands laid out over the links' rows into pages of
// drawing items. It runs twice over the same layout: the first pass only places
// the bands and counts the pages, the second draws them knowing the page count.
#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/report/report_render.h"

#include "platform/db/money.h"

#include <QDate>
#include <QHash>
#include <QTime>

#include <functional>
#include <vector>

namespace polan::report {

namespace {

constexpr double kEpsilon = 0.01; // mm

struct CompiledPart
{
    ExpressionPart::Kind kind = ExpressionPart::Literal;
    QString literal;              // Literal; Sum and Count: the value, formatted once
    const DataLink *link = nullptr;
    int linkSlot = 0;
    int column = -1;
};

struct CompiledObject
{
    const ReportObject *object = nullptr;
    QVector<CompiledPart> parts;
    quint16 style = 0;
    bool constant = true; // the same text on every page and row
};

struct CompiledBand
{
    const Band *band = nullptr;
    QVector<CompiledObject> objects;
    bool stretches = false;
    const DataLink *link = nullptr; // data bands: the rows it repeats for
    int linkSlot = 0;
};

class Preparer
{
public:
    Preparer(const ReportTemplate &layout, const QMap<QString, std::shared_ptr<const DataLink>> &links,
             const QString &masterLink)
        : m_links(links), m_masterLink(masterLink)
    {
        m_out.page = layout.page;
        m_content = layout.page.contentRectMm();
        m_today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        m_now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        for (const Band &band : layout.bands)
            m_bands.append(compile(band));
        for (const CompiledBand &b : m_bands)
            if (b.band->kind == BandKind::PageFooter)
                m_footerHeight += b.band->height;
        m_rowOf.resize(m_slots.size() + 1);
    }

    PreparedReport run()
    {
        pass(false);
        m_totalPages = m_pageCount;
        pass(true);
        return std::move(m_out);
    }

    // Told after each master row of both passes; its false stops the preparation.
    std::optional<PreparedReport> run(const Report::Progress &progress)
    {
        m_progress = progress;
        for (const CompiledBand &b : m_bands)
            if (b.band->kind == BandKind::MasterData)
                m_rowsInAll += 2 * rowsOf(b);
        try {
            return run();
        } catch (const Stopped &) {
            return std::nullopt;
        }
    }

private:
    const DataLink *findLink(const QString &name) const
    {
        const auto it = m_links.constFind(name);
        return it == m_links.constEnd() ? nullptr : it->get();
    }

    // Links get slots so the current row of each is an array look-up.
    int slotOf(const DataLink *link)
    {
        if (!link)
            return 0;
        const auto it = m_slots.constFind(link);
        if (it != m_slots.constEnd())
            return *it;
        const int slot = m_slots.size() + 1;
        m_slots.insert(link, slot);
        return slot;
    }

    quint16 styleIndex(const TextStyle &style)
    {
        for (int i = 0; i < m_out.styles.size(); ++i)
            if (m_out.styles.at(i) == style)
                return quint16(i);
        m_out.styles.append(style);
        m_measures.emplace_back(style);
        return quint16(m_out.styles.size() - 1);
    }

    QString aggregate(const ExpressionPart &part, const DataLink *link, const QString &format) const
    {
        if (!link)
            return {};
        if (part.kind == ExpressionPart::Count)
            return QString::number(link->rowCount());
        const int column = link->columnIndex(part.column);
        if (column < 0)
            return {};
        // Money adds exactly; anything else as a number.
        db::Money money;
        double number = 0;
        bool allMoney = true;
        for (int row = 0; row < link->rowCount(); ++row) {
            const QVariant v = link->value(row, column);
            if (v.userType() == qMetaTypeId<db::Money>())
                money = money + v.value<db::Money>();
            else {
                allMoney = allMoney && v.isNull();
                number += v.toDouble();
            }
        }
        const QVariant total = allMoney ? QVariant::fromValue(money)
                                        : QVariant(number + money.toDouble());
        return formatValue(total, format.isEmpty() && !allMoney ? QStringLiteral("0.00") : format);
    }

    CompiledBand compile(const Band &band)
    {
        CompiledBand cb;
        cb.band = &band;
        if (band.kind == BandKind::MasterData || band.kind == BandKind::DetailData) {
            const QString name = band.dataLink.isEmpty() && band.kind == BandKind::MasterData ? m_masterLink
                                                                                             : band.dataLink;
            cb.link = findLink(name);
            cb.linkSlot = slotOf(cb.link);
            m_namedMissing.insert(&band, !name.isEmpty() && !cb.link);
        }
        for (const ReportObject &object : band.objects) {
            CompiledObject co;
            co.object = &object;
            if (object.kind == ObjectKind::Text) {
                co.style = styleIndex(object.style);
                for (const ExpressionPart &part : parseExpression(object.text)) {
                    CompiledPart cp;
                    cp.kind = part.kind;
                    switch (part.kind) {
                    case ExpressionPart::Literal:
                        cp.literal = part.text;
                        break;
                    case ExpressionPart::Field:
                        cp.link = findLink(part.text);
                        cp.linkSlot = slotOf(cp.link);
                        cp.column = cp.link ? cp.link->columnIndex(part.column) : -1;
                        co.constant = false;
                        break;
                    case ExpressionPart::Sum:
                    case ExpressionPart::Count:
                        cp.kind = ExpressionPart::Literal;
                        cp.literal = aggregate(part, findLink(part.text), object.format);
                        break;
                    case ExpressionPart::Date:
                        cp.kind = ExpressionPart::Literal;
                        cp.literal = m_today;
                        break;
                    case ExpressionPart::Time:
                        cp.kind = ExpressionPart::Literal;
                        cp.literal = m_now;
                        break;
                    default:
                        co.constant = false;
                        break;
                    }
                    co.parts.append(cp);
                }
                cb.stretches = cb.stretches || object.stretch;
            }
            cb.objects.append(co);
        }
        return cb;
    }

    QString evaluate(const CompiledObject &co) const
    {
        QString text;
        evaluateInto(co, text);
        return text;
    }

    // Appends the object's text to out (the page's text buffer, without a copy between).
    void evaluateInto(const CompiledObject &co, QString &text) const
    {
        for (const CompiledPart &part : co.parts) {
            switch (part.kind) {
            case ExpressionPart::Literal:
                text += part.literal;
                break;
            case ExpressionPart::Field: {
                if (!part.link || part.column < 0)
                    break;
                const int row = m_rowOf[part.linkSlot];
                if (row < part.link->rowCount())
                    text += formatValue(part.link->value(row, part.column), co.object->format);
                break;
            }
            case ExpressionPart::PageNumber:
                text += QString::number(m_pageCount);
                break;
            case ExpressionPart::PageCount:
                text += QString::number(m_totalPages);
                break;
            case ExpressionPart::LineNumber:
                text += QString::number(m_line);
                break;
            default:
                break;
            }
        }
    }

    // The band's height for the current row: its own, or more when a stretching
    // object's text needs it. The texts of stretching objects are kept for drawing.
    double bandHeight(const CompiledBand &cb, QVector<QString> &texts) const
    {
        double height = cb.band->height;
        if (!cb.stretches)
            return height;
        texts.resize(cb.objects.size());
        for (int i = 0; i < cb.objects.size(); ++i) {
            const CompiledObject &co = cb.objects.at(i);
            if (co.object->kind != ObjectKind::Text || !co.object->stretch)
                continue;
            texts[i] = evaluate(co);
            height = qMax(height, co.object->geometry.top()
                                      + m_measures.at(co.style).heightMm(texts.at(i), co.object->geometry.width()));
        }
        return height;
    }

    void newPage()
    {
        ++m_pageCount;
        if (m_draw)
            m_out.pages.append(PreparedPage());
        m_y = m_content.top();
        m_pageHasData = false;
        for (const CompiledBand &b : m_bands)
            if (b.band->kind == BandKind::PageHeader)
                place(b);
    }

    void finishPage()
    {
        double y = m_content.bottom() - m_footerHeight;
        for (const CompiledBand &b : m_bands)
            if (b.band->kind == BandKind::PageFooter) {
                draw(b, y, b.band->height, {});
                y += b.band->height;
            }
    }

    // Places a band at the current position, starting a new page first when it
    // does not fit (unless the page holds nothing else yet, so a band taller than
    // a page cannot loop).
    void emitBand(const CompiledBand &cb)
    {
        QVector<QString> texts;
        const double height = bandHeight(cb, texts);
        if (m_y + height > m_content.bottom() - m_footerHeight + kEpsilon && m_pageHasData) {
            finishPage();
            newPage();
            if (m_repeatHeader && m_repeatHeader != &cb)
                place(*m_repeatHeader);
        }
        draw(cb, m_y, height, texts);
        m_y += height;
        m_pageHasData = true;
    }

    // A page header: no break test, it opens the page.
    void place(const CompiledBand &cb)
    {
        QVector<QString> texts;
        const double height = bandHeight(cb, texts);
        draw(cb, m_y, height, texts);
        m_y += height;
    }

    void draw(const CompiledBand &cb, double y, double height, const QVector<QString> &texts)
    {
        if (!m_draw)
            return;
        PreparedPage &page = m_out.pages.last();
        const double grow = height - cb.band->height;
        for (int i = 0; i < cb.objects.size(); ++i) {
            const CompiledObject &co = cb.objects.at(i);
            const ReportObject &o = *co.object;
            QRectF r = o.geometry.translated(m_content.left(), y);
            DrawItem item;
            switch (o.kind) {
            case ObjectKind::Text: {
                // Objects reaching the band's bottom grow with it, so ruled rows stay closed.
                if (grow > 0 && o.geometry.bottom() >= cb.band->height - kEpsilon)
                    r.setHeight(r.height() + grow);
                else if (o.stretch)
                    r.setHeight(qMax(r.height(), height - o.geometry.top()));
                item.kind = DrawItem::Text;
                item.style = co.style;
                item.textOffset = quint32(page.texts.size());
                if (o.stretch && i < texts.size())
                    page.texts += texts.at(i);
                else
                    evaluateInto(co, page.texts);
                item.textLength = quint32(page.texts.size()) - item.textOffset;
                break;
            }
            case ObjectKind::Line:
                item.kind = DrawItem::Line;
                item.style = quint16(qBound(1, int(o.lineWidth * 100 + 0.5), 65535));
                break;
            case ObjectKind::Rectangle:
                item.kind = DrawItem::Rectangle;
                item.style = quint16(qBound(1, int(o.lineWidth * 100 + 0.5), 65535));
                break;
            }
            item.x = float(r.x());
            item.y = float(r.y());
            item.w = float(r.width());
            item.h = float(r.height());
            page.items.append(item);
        }
    }

    int rowsOf(const CompiledBand &cb) const
    {
        if (cb.link)
            return cb.link->rowCount();
        return m_namedMissing.value(cb.band) ? 0 : 1;
    }

    // A data band with its rows; header and footer bands of a detail run go with it.
    void emitRows(const CompiledBand &cb, const std::function<void()> &afterRow)
    {
        const int rows = rowsOf(cb);
        for (int row = 0; row < rows; ++row) {
            if (cb.link)
                m_rowOf[cb.linkSlot] = row;
            m_line = row + 1;
            emitBand(cb);
            if (afterRow)
                afterRow();
        }
    }

    // The detail bands from index first up to (not including) end, after one master row.
    void emitDetails(int first, int end)
    {
        const CompiledBand *header = nullptr;
        for (int i = first; i < end; ++i) {
            const CompiledBand &cb = m_bands.at(i);
            switch (cb.band->kind) {
            case BandKind::DetailHeader:
                header = &cb;
                emitBand(cb);
                break;
            case BandKind::DetailData:
                m_repeatHeader = header;
                emitRows(cb, nullptr);
                m_repeatHeader = nullptr;
                header = nullptr;
                break;
            case BandKind::DetailFooter:
                emitBand(cb);
                break;
            default:
                break;
            }
        }
    }

    struct Stopped
    {
    };

    void tellProgress()
    {
        if (m_progress && !m_progress(++m_rowsDone, m_rowsInAll))
            throw Stopped();
    }

    static bool isDetail(BandKind k)
    {
        return k == BandKind::DetailHeader || k == BandKind::DetailData || k == BandKind::DetailFooter;
    }

    void pass(bool draw)
    {
        m_draw = draw;
        m_pageCount = 0;
        m_rowOf.fill(0);
        m_repeatHeader = nullptr;
        m_line = 0;
        // The title comes first on the first page, then that page's header.
        m_y = m_content.top();
        ++m_pageCount;
        if (m_draw)
            m_out.pages.append(PreparedPage());
        m_pageHasData = false;
        for (const CompiledBand &b : m_bands)
            if (b.band->kind == BandKind::ReportTitle)
                emitBand(b);
        for (const CompiledBand &b : m_bands)
            if (b.band->kind == BandKind::PageHeader)
                place(b);
        m_pageHasData = false;

        for (int i = 0; i < m_bands.size(); ++i) {
            const CompiledBand &cb = m_bands.at(i);
            if (cb.band->kind == BandKind::MasterData) {
                int end = i + 1;
                while (end < m_bands.size() && (isDetail(m_bands.at(end).band->kind)
                                                || m_bands.at(end).band->kind == BandKind::PageHeader
                                                || m_bands.at(end).band->kind == BandKind::PageFooter))
                    ++end;
                emitRows(cb, [&] {
                    emitDetails(i + 1, end);
                    tellProgress();
                });
                i = end - 1;
            } else if (isDetail(cb.band->kind)) {
                int end = i + 1;
                while (end < m_bands.size() && isDetail(m_bands.at(end).band->kind))
                    ++end;
                emitDetails(i, end);
                i = end - 1;
            }
        }
        for (const CompiledBand &b : m_bands)
            if (b.band->kind == BandKind::ReportSummary)
                emitBand(b);
        finishPage();
    }

    const QMap<QString, std::shared_ptr<const DataLink>> &m_links;
    QString m_masterLink;
    QVector<CompiledBand> m_bands;
    QHash<const Band *, bool> m_namedMissing;
    std::vector<TextMeasure> m_measures; // per style
    PreparedReport m_out;
    QRectF m_content;
    QString m_today;
    QString m_now;
    double m_footerHeight = 0;

    bool m_draw = false;
    int m_pageCount = 0;
    int m_totalPages = 0;
    double m_y = 0;
    bool m_pageHasData = false;
    int m_line = 0;
    QHash<const DataLink *, int> m_slots;
    QVector<int> m_rowOf; // the current row of each link, by slot
    const CompiledBand *m_repeatHeader = nullptr;
    Report::Progress m_progress;
    qint64 m_rowsDone = 0;
    qint64 m_rowsInAll = 0;
};

} // namespace

PreparedReport Report::prepare() const
{
    return Preparer(m_layout, m_links, m_masterLink).run();
}

std::optional<PreparedReport> Report::prepare(const Progress &progress) const
{
    return Preparer(m_layout, m_links, m_masterLink).run(progress);
}

} // namespace polan::report
