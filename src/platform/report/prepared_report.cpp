/*
 * Searches and extracts text of prepared pages. find scans text items page by page, starting after
 * a previous hit and wrapping round; pageText joins one page's text items.
 */
#include "platform/report/prepared_report.h"

namespace polan::report {

TextHit PreparedReport::find(const QString &text, TextHit from, Qt::CaseSensitivity cs) const
{
    if (text.isEmpty() || pages.isEmpty())
        return {};
    // Positions in reading order: (page, item); start just after `from`.
    int pageIndex = from.found() ? from.page : 0;
    int item = from.found() ? from.item + 1 : 0;
    const int total = pages.size();
    // There are total + 1 passes, so the starting page is scanned again from item 0. With 3 pages
    // and a previous hit at page 1, item 4, the scan covers page 1 from 5, then pages 2 and 0,
    // then page 1 from 0.
    for (int visited = 0; visited <= total; ++visited) {
        const PreparedPage &p = pages.at(pageIndex);
        for (; item < p.items.size(); ++item) {
            const DrawItem &d = p.items.at(item);
            if (d.kind == DrawItem::Text && QStringView(p.texts).mid(d.textOffset, d.textLength).contains(text, cs))
                return {pageIndex, item};
        }
        // The next page starts at its first item.
        pageIndex = (pageIndex + 1) % total;
        item = 0;
    }
    return {};
}

QString PreparedReport::pageText(int pageIndex) const
{
    QStringList lines;
    const PreparedPage &p = pages.at(pageIndex);
    for (const DrawItem &d : p.items)
        if (d.kind == DrawItem::Text)
            lines.append(p.text(d));
    return lines.join(QLatin1Char('\n'));
}

} // namespace polan::report
