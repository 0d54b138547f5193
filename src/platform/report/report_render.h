#pragma once
// Draws prepared pages with a painter on any device (screen, printer, PDF). The
// painter's coordinates stay in device pixels; millimetres are converted here, and
// fonts are sized for the device, so text keeps its size at every zoom.
#include "platform/report/prepared_report.h"

#include <QFont>
#include <QPointF>

class QPainter;

namespace polan::report {

// The font of a style at a size in points; families fall back to a CJK font, so
// Chinese prints on every machine.
QFont reportFont(const TextStyle &style, double pointSize);
// The height (mm) that text needs in width mm (word wrap by the style).
double textHeightMm(const QString &text, const TextStyle &style, double widthMm);
// Space between a text and the frame round it, mm.
constexpr double kTextPaddingMm = 0.8;

// Paints one page: pixelsPerMm on the device, origin the device point of the
// page's top-left corner. highlight (a text item's index) is marked as a find hit.
void paintPage(QPainter &painter, const PreparedReport &report, int page, QPointF origin, double pixelsPerMm,
               int highlight = -1);

} // namespace polan::report
