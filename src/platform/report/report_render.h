#pragma once
// Draws prepared pages with a painter on any device (screen, printer, PDF). The
// painter's coordinates stay in device pixels; millimetres are converted here, and
// fonts are sized for the device, so text keeps its size at every zoom.
#include "platform/report/line_counter.h"
#include "platform/report/prepared_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace polan::report {

// The font of a style at a size in points; families fall back to a CJK font, so
// Chinese prints on every machine, and then to faces holding the rare characters
// (CJK Extension B) the print faces lack.
QFont reportFont(const TextStyle &style, double pointSize);
// Measures texts of one style, laid out as they are drawn: word wrapped when the
// style wraps, a word longer than the width broken between characters. Texts of
// plain characters are counted into lines without laying them out, and a text
// wrapped once in a width is not measured again.
class TextMeasure
{
public:
    explicit TextMeasure(const TextStyle &style);
    // The height (mm) a text needs in a box widthMm wide, its padding included.
    double heightMm(const QString &text, double widthMm) const;
    // The box the text needs: its widest line and its height, padding included.
    QSizeF sizeMm(const QString &text, double widthMm) const;
    // How many characters of text fill whole lines within heightMm (padding
    // included); 0 when not even one line fits.
    int fittingLength(const QString &text, double widthMm, double heightMm) const;

private:
    TextStyle m_style;
    QFont m_font;
    QFontMetricsF m_metrics;
    LineCounter m_lines;
    double m_lineMm;
    // Heights of the wrapped texts, by box width and text: a column's values repeat
    // (the same party, the same kind of contract).
    mutable QHash<double, QHash<QString, double>> m_wrappedMm;
};
// Space between a text and the frame round it, mm.
constexpr double kTextPaddingMm = 0.8;

// Draws the frame's edges round r with the painter's pen.
void drawFrame(QPainter &painter, const Frame &frame, const QRectF &r);

// Paints one page: pixelsPerMm on the device, origin the device point of the
// page's top-left corner. highlight (a text item's index) is marked as a find hit.
void paintPage(QPainter &painter, const PreparedReport &report, int page, QPointF origin, double pixelsPerMm,
               int highlight = -1);

} // namespace polan::report
