#pragma once
// Draws prepared pages with a painter on any device (screen, printer, PDF). The
// painter's coordinates stay in device pixels; millimetres are converted here. Texts
// are laid out as they are measured, at one resolution, and drawn scaled to the
// device, so their lines break alike at every zoom and on paper.
#include "platform/report/line_counter.h"
#include "platform/report/prepared_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QSizeF>

#include <atomic>
#include <optional>

class QPainter;

namespace polan::report {

// The font of a style at a size in points; families fall back to a CJK font, so
// Chinese prints on every machine, and then to faces holding the rare characters
// (CJK Extension B) the print faces lack.
QFont reportFont(const TextStyle &style, double pointSize);
// Measures texts of one style, laid out as they are drawn: word wrapped when the
// style wraps, a word longer than the width broken between characters. Texts of
// plain characters are counted into lines without laying them out, a text
// wrapped once in a width is not measured again, and fitting a long text into a box
// lays out only about what the box holds, so its cost follows the box, not the text.
class TextMeasure
{
public:
    // A fitting lays out the first smallestWindow characters of a long text, or
    // what the box could hold if more, never the whole text past the box.
    explicit TextMeasure(const TextStyle &style, qsizetype smallestWindow = 1024);
    // The height (mm) a text needs in a box widthMm wide, its padding included.
    double heightMm(const QString &text, double widthMm) const;
    // The box the text needs: its widest line and its height, padding included.
    QSizeF sizeMm(const QString &text, double widthMm) const;
    // How many characters of text fill whole lines within heightMm (padding
    // included); 0 when not even one line fits.
    int fittingLength(const QString &text, double widthMm, double heightMm) const;
    // heightMm(text) when that is at most capMm; otherwise some height over capMm,
    // found without laying out more of a long text than capMm holds.
    double heightWithinMm(const QString &text, double widthMm, double capMm) const;
    // Characters laid out by every measure so far: the work measuring costs.
    static qint64 charactersLaidOut() { return s_charactersLaidOut; }

private:
    // Characters laid out past a window, so the lines within it break as in the whole text.
    static constexpr qsizetype kCutMargin = 64;
    static std::atomic<qint64> s_charactersLaidOut;

    qsizetype firstWindow(double widthMm, double heightMm) const;
    // fittingLength from the text's first window characters; nothing when the lines
    // laid out from them end before room is full.
    std::optional<int> fittingIn(const QString &text, qsizetype window, double inner, double room) const;

    TextStyle m_style;
    QFont m_font;
    QFontMetricsF m_metrics;
    LineCounter m_lines;
    double m_lineMm;
    qsizetype m_smallestWindow;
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
