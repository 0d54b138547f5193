// Preparation: the template's bands laid out over the links' rows into pages of
// drawing items. It runs twice over the same layout: the first pass only places
// the bands and counts the pages, the second draws them knowing the page count.
//
// Page breaks keep things together: a band marked keep-with-next takes the first row
// of what it heads onto its page, the last row of a list goes with the footer or
// summary under it, and a detail list's column heads repeat on every page it
// continues on. A row taller than the rest of the page moves whole to the next one; a
// row taller than a page is split between the lines of its growing texts, and so is
// a row that, kept with its heading, would not fit a page with it: a heading never
// stands on a page without the first line of its list.
#include "platform/report/band_kinds.h"
#include "platform/report/object_kinds.h"
#include "platform/report/report.h"
#include "platform/report/report_compile.h"
#include "platform/report/report_file.h"
#include "platform/report/report_render.h"
#include "platform/text/typed_date.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <functional>
#include <vector>

namespace polan::report {

namespace {

constexpr double kEpsilon = 0.01; // mm

class Preparer
{
public:
    Preparer(const ReportTemplate &layout, const QMap<QString, std::shared_ptr<const DataLink>> &links,
             const QString &masterLink)
        : m_compiled(layout, links, masterLink, m_out.styles)
    {
        m_out.page = layout.page;
        m_content = layout.page.contentRectMm();
        for (const TextStyle &style : m_out.styles)
            m_measures.emplace_back(style);
        for (const CompiledBand &b : bands())
            if (b.traits->place == BandPlace::PageBottom)
                m_footerHeight += b.band->height;
            else if (b.traits->place == BandPlace::PageTop)
                m_pageHeaderHeight += b.band->height;
        m_rowOf.resize(m_compiled.slotCount() + 1);
        m_today = storedDateText(QDate::currentDate());
        m_now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    }

    PreparedReport run()
    {
        pass(false);
        m_totalPages = m_pageCount;
        pass(true);
        return std::move(m_out);
    }

    // Told after each master row of both passes and at each new page; its false stops
    // the preparation, as does a band that fits on no page (error then says which).
    std::optional<PreparedReport> run(const Report::Progress &progress, QString *error)
    {
        m_progress = progress;
        for (const CompiledBand &b : bands())
            if (b.traits->master)
                m_rowsInAll += 2 * rowsOf(b).count;
        try {
            return run();
        } catch (const Stopped &) {
            return std::nullopt;
        } catch (const Unplaceable &u) {
            if (error)
                *error = QStringLiteral(
                             "报表无法生成：“%1”栏在一张空白页上也放不下。请检查模板的页面大小、页边距和各栏的高度。")
                             .arg(u.band->title());
            return std::nullopt;
        }
    }

private:
    const QVector<CompiledBand> &bands() const { return m_compiled.bands(); }
    double limit() const { return m_content.bottom() - m_footerHeight; }
    // The room a band has on a page of its own, under the page's headers and the
    // column heads repeated above it.
    double pageRoom(const CompiledBand &cb) const
    {
        const double heads = m_repeatHeader && m_repeatHeader != &cb ? m_repeatHeader->band->height : 0;
        return limit() - m_content.top() - m_pageHeaderHeight - heads;
    }
    // The height of a growing band's first line: the least of it a page can take.
    double firstLineHeight(const CompiledBand &cb) const
    {
        double height = cb.band->height;
        for (const CompiledObject &co : cb.objects)
            if (co.object->stretch && traitsOf(co.object->kind).hasText)
                height = qMax(height,
                              co.object->geometry.top()
                                  + m_measures.at(co.style).heightMm(QStringLiteral("0"), co.object->geometry.width()));
        return height;
    }

    // Appends the object's text to text (the page's text buffer, without a copy between).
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
            case ExpressionPart::Sum:
            case ExpressionPart::Count: {
                const auto scope = m_scope.constFind(part.link);
                text += scope == m_scope.constEnd() ? part.literal : aggregate(part, *scope, co.object->format);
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
            case ExpressionPart::Date:
                text += m_today;
                break;
            case ExpressionPart::Time:
                text += m_now;
                break;
            }
        }
    }

    // The texts of a band's growing objects for the current row (empty for a band of
    // fixed height); the other texts are evaluated straight into the page.
    QVector<QString> rowTexts(const CompiledBand &cb) const
    {
        QVector<QString> texts;
        if (!cb.stretches)
            return texts;
        texts.resize(cb.objects.size());
        for (int i = 0; i < cb.objects.size(); ++i)
            if (cb.objects.at(i).object->stretch && traitsOf(cb.objects.at(i).object->kind).hasText)
                evaluateInto(cb.objects.at(i), texts[i]);
        return texts;
    }

    // The band's height for these texts: its own, or more when a growing text needs it.
    // Past the page's content (and a hair) every height splits alike, so a taller one
    // is some height over that, and a long text is not measured to its end.
    double heightOf(const CompiledBand &cb, const QVector<QString> &texts) const
    {
        const double tallest = m_content.height() + 1;
        double height = cb.band->height;
        for (int i = 0; i < texts.size(); ++i) {
            const CompiledObject &co = cb.objects.at(i);
            if (!co.object->stretch || !traitsOf(co.object->kind).hasText)
                continue;
            const QRectF &g = co.object->geometry;
            height = qMax(height,
                          g.top() + m_measures.at(co.style).heightWithinMm(texts.at(i), g.width(), tallest - g.top()));
        }
        return height;
    }

    double currentHeight(const CompiledBand &cb) const { return heightOf(cb, rowTexts(cb)); }

    // Cuts the growing texts after the lines that fit in room; texts keeps the part
    // for this page, the result is the rest (fixed texts print once, on the first part).
    QVector<QString> splitTexts(const CompiledBand &cb, QVector<QString> &texts, double room) const
    {
        QVector<QString> rest(texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            const CompiledObject &co = cb.objects.at(i);
            if (!co.object->stretch)
                continue;
            const QRectF &g = co.object->geometry;
            const int fits = m_measures.at(co.style).fittingLength(texts.at(i), g.width(), room - g.top());
            rest[i] = texts.at(i).mid(fits);
            texts[i].truncate(fits);
            if (texts.at(i).endsWith(QLatin1Char('\n'))) // the break between the pieces
                texts[i].chop(1);
        }
        return rest;
    }

    static bool allEmpty(const QVector<QString> &texts)
    {
        return std::all_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.isEmpty(); });
    }

    void newPage()
    {
        goOnOrStop();
        ++m_pageCount;
        if (m_draw)
            m_out.pages.append(PreparedPage());
        m_y = m_content.top();
        m_pageHasData = false;
        placePageTop();
    }

    void placePageTop()
    {
        for (const CompiledBand &b : bands())
            if (b.traits->place == BandPlace::PageTop)
                place(b);
    }

    void finishPage()
    {
        double y = limit();
        for (const CompiledBand &b : bands())
            if (b.traits->place == BandPlace::PageBottom) {
                draw(b, y, b.band->height, {});
                y += b.band->height;
            }
    }

    // Ends the page and opens the next, with the column heads of the list that goes on.
    void breakPage(const CompiledBand &cb)
    {
        finishPage();
        newPage();
        if (m_repeatHeader && m_repeatHeader != &cb)
            place(*m_repeatHeader);
    }

    // Places a band at the current position. reserve is the height of what must stand
    // on the same page below it; a page that already holds something ends first when
    // the band and that do not fit, unless the band would not fit a page of its own
    // either or follows a band kept with it: a growing band then splits between its
    // lines, its first part here. The last part leaves room for the reserve, so a
    // total takes at least the last line of its list with it.
    void emitBand(const CompiledBand &cb, double reserve = 0)
    {
        QVector<QString> texts;
        double height = measuredHeight(cb, texts);
        const bool splitsHere = cb.stretches && (m_keepNext || height + reserve > pageRoom(cb) + kEpsilon);
        m_keepNext = false;
        if (m_pageHasData && !splitsHere && m_y + height + reserve > limit() + kEpsilon)
            breakPage(cb);
        bool continued = false; // the rest of a split row: fixed texts printed with its first part
        while (cb.stretches && m_y + height + reserve > limit() + kEpsilon) {
            goOnOrStop(); // a row of many pages is long work of its own
            const bool restFits = m_y + height <= limit() + kEpsilon;
            const double room = limit() - m_y - (restFits ? reserve : 0);
            QVector<QString> part = texts;
            const QVector<QString> rest = splitTexts(cb, part, room);
            if (allEmpty(rest))
                break;            // it all fits: print as it is
            if (allEmpty(part)) { // not one line fits here
                if (restFits)
                    break; // it fits without the room kept for what follows
                // Not one line on a page holding nothing else: no later page would take one either.
                if (!m_pageHasData)
                    throw Unplaceable{cb.band};
                breakPage(cb);
                continue;
            }
            draw(cb, m_y, room, part, continued);
            breakPage(cb);
            texts = rest;
            height = heightOf(cb, texts);
            continued = true;
        }
        draw(cb, m_y, height, texts, continued);
        m_y += height;
        m_pageHasData = true;
        m_keepNext = cb.band->keepWithNext;
    }

    // The band's height and growing texts for the current row. The first pass measures
    // them and keeps both, so the second reads no value twice (texts that show page
    // numbers are evaluated again: only then is the page count known).
    double measuredHeight(const CompiledBand &cb, QVector<QString> &texts)
    {
        if (!m_draw) {
            texts = rowTexts(cb);
            const double height = heightOf(cb, texts);
            m_heights.push_back(height);
            for (const QString &t : texts) {
                m_kept += t;
                m_keptEnds.push_back(quint32(m_kept.size()));
            }
            return height;
        }
        texts.resize(cb.stretches ? cb.objects.size() : 0);
        for (int i = 0; i < texts.size(); ++i) {
            const quint32 start = m_keptAt == 0 ? 0 : m_keptEnds[m_keptAt - 1];
            const quint32 end = m_keptEnds[m_keptAt++];
            if (cb.objects.at(i).pageDependent)
                evaluateInto(cb.objects.at(i), texts[i]);
            else if (end > start)
                texts[i] = m_kept.mid(start, end - start);
        }
        return m_heights[m_heightAt++];
    }

    // A band at the top of a page: no break test, it opens the page.
    void place(const CompiledBand &cb)
    {
        const QVector<QString> texts = rowTexts(cb);
        const double height = heightOf(cb, texts);
        draw(cb, m_y, height, texts);
        m_y += height;
    }

    void draw(const CompiledBand &cb, double y, double height, const QVector<QString> &texts, bool continued = false)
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
            const ObjectKindTraits &traits = traitsOf(o.kind);
            item.kind = o.kind;
            if (traits.hasText) {
                // Objects reaching the band's bottom grow with it, so ruled rows stay closed.
                if (grow > 0 && o.geometry.bottom() >= cb.band->height - kEpsilon)
                    r.setHeight(r.height() + grow);
                else if (o.stretch)
                    r.setHeight(qMax(r.height(), height - o.geometry.top()));
                item.style = co.style;
                item.textOffset = quint32(page.texts.size());
                if (o.stretch && i < texts.size())
                    page.texts += texts.at(i);
                else if (!continued)
                    evaluateInto(co, page.texts);
                item.textLength = quint32(page.texts.size()) - item.textOffset;
            } else {
                item.style = quint16(qBound(1, int(o.lineWidth * 100 + 0.5), 65535));
            }
            item.x = float(r.x());
            item.y = float(r.y());
            item.w = float(r.width());
            item.h = float(r.height());
            page.items.append(item);
        }
    }

    RowSet rowsOf(const CompiledBand &cb) const { return m_compiled.rowsOf(cb, m_rowOf); }

    // The height that must stand on a page below a keep-with-next band (above is the
    // height of it and the bands kept with it): the band at index next as it will
    // print, and what it keeps with itself; of a row too tall to follow them on one
    // page, only its first line.
    double leadHeight(int next, double above)
    {
        if (next >= bands().size())
            return 0;
        const CompiledBand &cb = bands().at(next);
        if (cb.traits->place != BandPlace::Body)
            return 0;
        if (cb.traits->closesList)
            return currentHeight(cb);
        if (isDetailList(cb)) {
            const RowSet rows = rowsOf(cb);
            if (rows.count == 0)
                return 0;
            const int kept = m_rowOf[cb.linkSlot];
            m_rowOf[cb.linkSlot] = rows.at(0);
            double height = currentHeight(cb);
            m_rowOf[cb.linkSlot] = kept;
            if (rows.count == 1 && closesListAt(next + 1, bands().size()))
                height += currentHeight(bands().at(next + 1));
            return cb.stretches && above + height > pageRoom(cb) + kEpsilon ? firstLineHeight(cb) : height;
        }
        const double height = currentHeight(cb);
        return height + (cb.band->keepWithNext ? leadHeight(next + 1, above + height) : 0);
    }

    static bool isDetail(const CompiledBand &cb) { return cb.traits->underMaster; }
    static bool isDetailList(const CompiledBand &cb) { return cb.traits->underMaster && cb.traits->repeatsForRows; }
    // Whether the band at i, before end, closes the list before it.
    bool closesListAt(int i, int end) const { return i < end && bands().at(i).traits->closesList; }

    // A data band with its rows; trailing is the height of the footer that must go
    // with the last row. afterRow prints what follows each row (its details).
    void emitRows(const CompiledBand &cb, double trailing, const std::function<void()> &afterRow)
    {
        const RowSet rows = rowsOf(cb);
        for (int i = 0; i < rows.count; ++i) {
            if (cb.link)
                m_rowOf[cb.linkSlot] = rows.at(i);
            m_line = i + 1;
            double reserve = i == rows.count - 1 ? trailing : 0;
            if (cb.band->keepWithNext)
                reserve += leadHeight(cb.index + 1, currentHeight(cb));
            emitBand(cb, reserve);
            if (afterRow)
                afterRow();
        }
    }

    // The detail bands from index first up to (not including) end, after one master row.
    void emitDetails(int first, int end)
    {
        const CompiledBand *header = nullptr;
        for (int i = first; i < end; ++i) {
            const CompiledBand &cb = bands().at(i);
            if (cb.traits->headsList) {
                header = &cb;
                emitBand(cb, cb.band->keepWithNext ? leadHeight(i + 1, currentHeight(cb)) : 0);
            } else if (isDetailList(cb)) {
                if (cb.bound && cb.link)
                    m_scope.insert(cb.link, rowsOf(cb));
                m_repeatHeader = header;
                emitRows(cb, closesListAt(i + 1, end) ? currentHeight(bands().at(i + 1)) : 0, nullptr);
                m_repeatHeader = nullptr;
                header = nullptr;
            } else if (cb.traits->closesList) {
                emitBand(cb);
            }
        }
        m_scope.clear();
    }

    struct Stopped
    {
    };
    struct Unplaceable
    {
        const Band *band;
    };

    void tellProgress()
    {
        ++m_rowsDone;
        goOnOrStop();
    }

    void goOnOrStop()
    {
        if (m_progress && !m_progress(m_rowsDone, m_rowsInAll))
            throw Stopped();
    }

    // The end of the group of bands printed under each row of the master band at i
    // (page headers and footers among them do not end it).
    int groupEnd(int i) const
    {
        int end = i + 1;
        while (end < bands().size() && (isDetail(bands().at(end)) || onEveryPage(bands().at(end))))
            ++end;
        return end;
    }

    static bool onEveryPage(const CompiledBand &cb)
    {
        return cb.traits->place == BandPlace::PageTop || cb.traits->place == BandPlace::PageBottom;
    }

    double summaryHeight()
    {
        double height = 0;
        for (const CompiledBand &b : bands())
            if (b.traits->place == BandPlace::ReportEnd)
                height += currentHeight(b);
        return height;
    }

    void firstPage()
    {
        m_pageCount = 1;
        m_y = m_content.top();
        if (m_draw)
            m_out.pages.append(PreparedPage());
        m_pageHasData = false;
        // The title comes first on the first page, then that page's header.
        for (const CompiledBand &b : bands())
            if (b.traits->place == BandPlace::ReportStart)
                emitBand(b);
        placePageTop();
    }

    void pass(bool draw)
    {
        m_draw = draw;
        m_heightAt = 0;
        m_keptAt = 0;
        m_rowOf.fill(0);
        m_repeatHeader = nullptr;
        m_keepNext = false;
        m_line = 0;
        firstPage();
        int lastData = -1;
        for (int i = 0; i < bands().size(); ++i)
            if (bands().at(i).traits->place == BandPlace::Body)
                lastData = i;
        for (int i = 0; i < bands().size(); ++i) {
            const CompiledBand &cb = bands().at(i);
            if (cb.traits->master) {
                const int end = groupEnd(i);
                // The summary goes with the last row of the last list when no details follow it.
                const bool details = std::any_of(bands().cbegin() + i + 1, bands().cbegin() + end, isDetail);
                const double trailing = end > lastData && !details ? summaryHeight() : 0;
                emitRows(cb, trailing, [&] {
                    emitDetails(i + 1, end);
                    tellProgress();
                });
                i = end - 1;
            } else if (isDetail(cb)) {
                int end = i + 1;
                while (end < bands().size() && isDetail(bands().at(end)))
                    ++end;
                emitDetails(i, end);
                i = end - 1;
            }
        }
        for (const CompiledBand &b : bands())
            if (b.traits->place == BandPlace::ReportEnd)
                emitBand(b);
        finishPage();
    }

    PreparedReport m_out;
    CompiledReport m_compiled;
    std::vector<TextMeasure> m_measures; // per style
    QRectF m_content;
    QString m_today;
    QString m_now;
    double m_footerHeight = 0;
    double m_pageHeaderHeight = 0;

    bool m_draw = false;
    int m_pageCount = 0;
    int m_totalPages = 0;
    double m_y = 0;
    bool m_pageHasData = false;
    bool m_keepNext = false; // the band placed last keeps the next one with it
    int m_line = 0;
    std::vector<double> m_heights; // of the bands emitted in the first pass, in order
    size_t m_heightAt = 0;
    QString m_kept; // the growing texts of those bands, one after the other
    std::vector<quint32> m_keptEnds;
    size_t m_keptAt = 0;
    QVector<int> m_rowOf;                    // the current row of each link, by slot
    QHash<const DataLink *, RowSet> m_scope; // the rows a detail footer's totals count
    const CompiledBand *m_repeatHeader = nullptr;
    Report::Progress m_progress;
    qint64 m_rowsDone = 0;
    qint64 m_rowsInAll = 0;
};

} // namespace

PreparedReport Report::prepare() const { return prepare(nullptr).value_or(PreparedReport()); }

QString Report::unknownRelationKey() const { return report::unknownRelationKey(m_layout, m_links, m_masterLink); }

std::optional<PreparedReport> Report::prepare(const Progress &progress, QString *error) const
{
    // The fields are known only once the data is bound: refused here, before anything prints.
    const QString unknown = unknownRelationKey();
    if (!unknown.isEmpty()) {
        if (error)
            *error = m_fileName.isEmpty() ? QStringLiteral("报表无法生成：%1。").arg(unknown)
                                          : unreadableTemplateMessage(m_fileName, unknown);
        return std::nullopt;
    }
    return Preparer(m_layout, m_links, m_masterLink).run(progress, error);
}

} // namespace polan::report
