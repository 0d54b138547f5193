#pragma once
// A prepared report: per page a compact list of drawing items in millimetres (not
// images), so 100,000 rows fit in memory and each page renders on any device.
// Texts of a page share one buffer; an item points into it.
#include "platform/report/report_template.h"

#include <QString>
#include <QVector>

namespace polan::report {

struct DrawItem
{
    using Kind = ObjectKind;
    static constexpr Kind Text = ObjectKind::Text;
    float x = 0, y = 0, w = 0, h = 0; // mm from the page's top-left corner
    quint32 textOffset = 0;           // into the page's text buffer
    quint32 textLength = 0;
    quint16 style = 0; // Text: index into styles; others: line width in 0.01 mm
    Kind kind = Text;  // its traits: object_kinds.h

    QRectF rect() const { return QRectF(x, y, w, h); }
};

struct PreparedPage
{
    QVector<DrawItem> items;
    QString texts;

    QString text(const DrawItem &item) const { return texts.mid(item.textOffset, item.textLength); }
};

struct TextHit
{
    int page = -1;
    int item = -1;
    bool found() const { return page >= 0; }
};

struct PreparedReport
{
    PageSetup page;
    QVector<TextStyle> styles;
    QVector<PreparedPage> pages;

    int pageCount() const { return pages.size(); }
    // The next text item containing text after the hit `from` (from the start when
    // from is not found), wrapping round once; not found when there is none.
    TextHit find(const QString &text, TextHit from = {}, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // All texts of a page in drawing order, one per line (tests, find).
    QString pageText(int pageIndex) const;
};

} // namespace polan::report
