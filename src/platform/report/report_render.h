#pragma once
// Draws prepared pages with a painter on any device (screen, printer, PDF). The
// painter's coordinates stay in device pixels; millimetres are converted here, and
// fonts are sized for the device, so text keeps its size at every zoom.
#include "platform/report/prepared_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>

class QPainter;

namespace polan::report {

// The font of a style at a size in points; families fall back to a CJK font, so
// Chinese prints on every machine.
QFont reportFont(const TextStyle &style, double pointSize);
// Measures texts of one style: the height (mm) a text needs in a width (mm), word
// wrapped when the style wraps. Short texts are answered without laying them out.
class TextMeasure
{
public:
    explicit TextMeasure(const TextStyle &style);
    double heightMm(const QString &text, double widthMm) const;

private:
    TextStyle m_style;
    QFontMetricsF m_metrics;
    double m_lineMm;
    double m_widestMm; // wider than any character but rare symbols
};
// Space between a text and the frame round it, mm.
constexpr double kTextPaddingMm = 0.8;

// Paints one page: pixelsPerMm on the device, origin the device point of the
// page's top-left corner. highlight (a text item's index) is marked as a find hit.
void paintPage(QPainter &painter, const PreparedReport &report, int page, QPointF origin, double pixelsPerMm,
               int highlight = -1);

} // namespace polan::report
