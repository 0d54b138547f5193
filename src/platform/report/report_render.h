#pragma once
// Draws prepared pages with a painter on any device (screen, printer, PDF). The
// painter's coordinates stay in device pixels; millimetres are converted here, and
// fonts are sized for the device, so text keeps its size at every zoom.
#include "platform/report/prepared_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>

class QPainter;

namespace polan::report {

// The font of a style at a size in points; families fall back to a CJK font, so
// Chinese prints on every machine, and then to faces holding the rare characters
// (CJK Extension B) the print faces lack.
QFont reportFont(const TextStyle &style, double pointSize);
// Measures texts of one style, laid out as they are drawn: word wrapped when the
// style wraps, a word longer than the width broken between characters. Short texts
// are answered without laying them out, and a text laid out once in a width is not
// laid out again.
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
    // True when the text certainly fits one line of inner mm: its characters are all
    // in the style's own face (a stand-in face may have taller lines) and their
    // widths add up to less (a sum no kerning makes wider), without laying it out.
    bool fitsOneLine(const QString &text, double inner) const;

    TextStyle m_style;
    QFont m_font;
    QRawFont m_face; // the style's own face, without the ones standing in
    QFontMetricsF m_metrics;
    double m_lineMm;
    double m_asciiMm[128];                       // per character of the basic Latin set
    mutable QHash<char16_t, double> m_advanceMm; // per other character, as met; -1 if not in the face
    // Heights of the texts laid out, by box width and text: a column's values repeat
    // (the same party, the same kind of contract).
    mutable QHash<double, QHash<QString, double>> m_laidOutMm;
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
