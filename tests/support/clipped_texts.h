#pragma once
// What prints cut or on top of each other: the check behind the tests that every value
// prints whole, on a prepared report or on the pages the preview shows.
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "support/ui_script.h"

#include <QDialog>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace polan::test {

// The numbers in a text (amounts, sums, dates, program-made numbers) that would not
// stay on one line in a box width mm wide.
inline QStringList brokenNumbers(const report::TextMeasure &measure, const QString &text, double width)
{
    static const QRegularExpression number(QStringLiteral("[A-Za-z0-9,.:/+%-]*[0-9][A-Za-z0-9,.:/+%-]*"));
    const double oneLine = measure.sizeMm(QStringLiteral("0"), width).height();
    QStringList broken;
    for (auto m = number.globalMatch(text); m.hasNext();) {
        const QString word = m.next().captured();
        if (word.size() <= 32 && measure.sizeMm(word, width).height() > oneLine + 0.05)
            broken << word;
    }
    return broken;
}

// The text items of a prepared report whose measured text is larger than their box,
// whose box lies over another text's, or that would break a number over two lines.
inline QStringList clippedTexts(const report::PreparedReport &prepared)
{
    std::vector<report::TextMeasure> measures;
    for (const report::TextStyle &style : prepared.styles)
        measures.emplace_back(style);
    QStringList clipped;
    const double pageHeight = prepared.page.pageSizeMm().height();
    for (int p = 0; p < prepared.pageCount(); ++p) {
        const report::PreparedPage &page = prepared.pages.at(p);
        for (const report::DrawItem &item : page.items) {
            if (item.y + item.h > pageHeight + 0.01)
                clipped << QStringLiteral("page %1: below the page: %2").arg(p + 1).arg(page.text(item));
            if (item.kind != report::DrawItem::Text || item.textLength == 0)
                continue;
            // Two texts drawn over each other: a box that grew over its neighbour.
            for (const report::DrawItem &other : page.items) {
                const QRectF overlap = item.rect().intersected(other.rect());
                if (&other != &item && other.kind == report::DrawItem::Text && overlap.width() > 0.1 && overlap.height() > 0.1)
                    clipped << QStringLiteral("page %1: %2 overlaps %3")
                                   .arg(p + 1)
                                   .arg(page.text(item).left(20), page.text(other).left(20));
            }
            for (const QString &number : brokenNumbers(measures.at(item.style), page.text(item), item.w))
                clipped << QStringLiteral("page %1: %2 breaks in %3 mm").arg(p + 1).arg(number).arg(item.w);
            const QSizeF needed = measures.at(item.style).sizeMm(page.text(item), item.w);
            if (needed.width() > item.w + 0.05 || needed.height() > item.h + 0.05)
                clipped << QStringLiteral("page %1: %2 needs %3 x %4 mm in %5 x %6")
                               .arg(p + 1)
                               .arg(page.text(item).left(30))
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(item.w)
                               .arg(item.h);
        }
    }
    return clipped;
}

// A name of 100 characters, as long as the editors take.
inline QString longestName()
{
    return QStringLiteral("珀澜科技（上海）有限公司总部办公楼三至八层装修及机电安装工程施工总承包合同").repeated(3).left(100);
}

// Drives the next modal window as the report preview: what clippedTexts finds on its
// pages goes into `clipped`, its page count into `pages`.
inline void readClippedTexts(UiScript &script, QStringList &clipped, int &pages)
{
    script.onModal([&clipped, &pages](QDialog *d) {
        auto *preview = qobject_cast<report::ReportPreview *>(d);
        ASSERT_NE(preview, nullptr) << d->objectName().toStdString();
        clipped = clippedTexts(preview->prepared());
        pages = preview->prepared().pageCount();
    });
}

} // namespace polan::test
