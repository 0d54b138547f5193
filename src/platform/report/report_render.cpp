#include "platform/report/report_render.h"

#include "platform/report/object_kinds.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace polan::report {

namespace {

// Text is measured on an image of 10 pixels a millimetre.
constexpr double kMeasurePixelsPerMm = 10;

const QPaintDevice &measureDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(kMeasurePixelsPerMm * 1000));
        i.setDotsPerMeterY(int(kMeasurePixelsPerMm * 1000));
        return i;
    }();
    return image;
}

// Measuring keeps this much of a line's width spare, so a line that fits when
// measured still fits when drawn on a device of another resolution.
constexpr double kSpareMm = 0.3;

// How many heights of wrapped texts a measure keeps per box width.
constexpr qsizetype kWrappedKept = 4096;

// Line feeds as a text layout takes them.
QString layoutText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

// Whether a word stays on one line width pixels wide, laid out as it is drawn.
bool staysOnOneLine(const QFont &font, const QPaintDevice *device, const QString &word, double width)
{
    QTextLayout layout(word, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    const bool whole = line.textLength() == word.size();
    layout.endLayout();
    return whole;
}

// How much smaller than its font a text must be drawn so that each number in it (an
// amount, a date, a program-made number: up to 32 letters, digits and , . - : / + %
// with a digit among them) stays on one line width pixels wide: numbers are shrunk,
// never broken. 1 when they fit.
double numberScale(const QFont &font, const QPaintDevice *device, const QString &text, double width)
{
    constexpr int kLongestNumber = 32;
    auto inNumber = [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral(",.-:/+%").contains(c));
    };
    const QFontMetricsF metrics(font, device);
    double scale = 1;
    for (int start = 0; start < text.size();) {
        if (!inNumber(text.at(start))) {
            ++start;
            continue;
        }
        int end = start;
        bool digit = false;
        for (; end < text.size() && inNumber(text.at(end)); ++end)
            digit = digit || text.at(end).isDigit();
        if (digit && end - start <= kLongestNumber) {
            const QString word = text.mid(start, end - start);
            // With a hair for ink past the last advance: a layout breaks a line there too.
            const double needed = metrics.horizontalAdvance(word) + metrics.height() / 8;
            if (needed > width && !staysOnOneLine(font, device, word, width))
                scale = qMin(scale, width / needed);
        }
        start = end;
    }
    return scale;
}

// The font scaled by numberScale for the text in lines width pixels wide. A font is
// drawn at whole pixels, rounded either way, so it is made smaller until the numbers
// stay whole in it.
QFont fittingNumbers(const QFont &font, const QPaintDevice *device, const QString &text, double width)
{
    const double scale = numberScale(font, device, text, width);
    if (scale >= 1)
        return font;
    QFont smaller = font;
    for (double hair = 0.99; hair > 0.5; hair -= 0.01) {
        smaller.setPointSizeF(font.pointSizeF() * scale * hair);
        if (numberScale(smaller, device, text, width) >= 1)
            break;
    }
    return smaller;
}

// Lays the text out from the top in lines width pixels wide (wrapped when the style
// wraps, a word wider than a line broken between characters); returns the height.
double layoutLines(QTextLayout &layout, const TextStyle &style, double width)
{
    QTextOption option(style.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(style.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Draws the text in its box (mm; its padding left out) as it is measured: laid out
// once at the measuring resolution and drawn scaled to the device. Fonts come at whole
// pixels, so a text laid out on each device would be relatively wider on some and
// break its lines elsewhere; laid out once, it breaks alike at every zoom and on paper.
void drawText(QPainter &painter, const QFont &font, const TextStyle &style, const QRectF &boxMm, const QString &text,
              QPointF origin, double pixelsPerMm)
{
    const double width = boxMm.width() * kMeasurePixelsPerMm;
    const QFont fitting = fittingNumbers(font, &measureDevice(), text, width - kSpareMm * kMeasurePixelsPerMm);
    QTextLayout layout(layoutText(text), fitting, &measureDevice());
    const double height = layoutLines(layout, style, width);
    const double boxHeight = boxMm.height() * kMeasurePixelsPerMm;
    double top = (boxHeight - height) / 2;
    if (style.alignment & Qt::AlignTop)
        top = 0;
    else if (style.alignment & Qt::AlignBottom)
        top = boxHeight - height;
    const QTransform device = painter.worldTransform();
    const QPointF at = origin + boxMm.topLeft() * pixelsPerMm;
    const double scale = pixelsPerMm / kMeasurePixelsPerMm;
    painter.setWorldTransform(QTransform(scale, 0, 0, scale, at.x(), at.y()) * device);
    layout.draw(&painter, QPointF(0, top));
    painter.setWorldTransform(device);
}

} // namespace

QFont reportFont(const TextStyle &style, double pointSize)
{
    QFont font;
    QStringList families;
    // A family this machine lacks (such as 宋体 on Linux) is passed over, not
    // substituted by whatever the system offers for it.
    if (!style.fontFamily.isEmpty() && QFontDatabase::hasFamily(style.fontFamily))
        families << style.fontFamily;
    // A Ming face like the forms' 宋体, Latin included: with a separate Latin face the
    // spaces between Chinese words no longer read back from the PDF. Noto CJK would
    // print as well, but its PDF text reads back wrong (shared radical glyphs, digit
    // variants), so it only stands in. The Hanazono faces hold the rare characters
    // of names (CJK Extension A and B) the others lack.
    families << QStringLiteral("AR PL UMing CN") << QStringLiteral("Noto Serif CJK SC") << QStringLiteral("HanaMinA")
             << QStringLiteral("HanaMinB");
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // The same glyph widths at every resolution: a text measured on one device wraps
    // alike on the printer and in the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::atomic<qint64> TextMeasure::s_charactersLaidOut{0};

TextMeasure::TextMeasure(const TextStyle &style, qsizetype smallestWindow)
    : m_style(style), m_font(reportFont(style, style.fontSize)), m_metrics(m_font, &measureDevice()),
      m_lines(m_font, &measureDevice()), m_lineMm(m_metrics.height() / kMeasurePixelsPerMm),
      m_smallestWindow(smallestWindow)
{
}

double TextMeasure::heightMm(const QString &text, double widthMm) const
{
    const bool oneParagraph = !text.contains(QLatin1Char('\n'));
    if (oneParagraph && !m_style.wordWrap)
        return m_lineMm + 2 * kTextPaddingMm;
    const double inner = qMax(0.1, widthMm - 2 * kTextPaddingMm - kSpareMm) * kMeasurePixelsPerMm;
    if (oneParagraph && m_lines.fitsWhole(text, inner))
        return m_lineMm + 2 * kTextPaddingMm;
    QHash<QString, double> &known = m_wrappedMm[widthMm];
    const auto it = known.constFind(text);
    if (it != known.constEnd())
        return *it;
    // Bounded, so a register of texts that never repeat does not keep them all.
    if (known.size() >= kWrappedKept)
        known.clear();
    const bool shrunk = numberScale(m_font, &measureDevice(), text, inner) < 1; // counted as laid out
    const std::optional<int> lines = oneParagraph && !shrunk ? m_lines.count(text, inner) : std::nullopt;
    const double height = lines ? *lines * m_lineMm + 2 * kTextPaddingMm : sizeMm(text, widthMm).height();
    known.insert(text, height);
    return height;
}

QSizeF TextMeasure::sizeMm(const QString &text, double widthMm) const
{
    const double inner = qMax(0.1, widthMm - 2 * kTextPaddingMm - kSpareMm) * kMeasurePixelsPerMm;
    QTextLayout layout(layoutText(text), fittingNumbers(m_font, &measureDevice(), text, inner), &measureDevice());
    s_charactersLaidOut += text.size();
    const double height = text.isEmpty() ? m_metrics.height() : layoutLines(layout, m_style, inner);
    double widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = qMax(widest, layout.lineAt(i).naturalTextWidth());
    return QSizeF(widest / kMeasurePixelsPerMm + 2 * kTextPaddingMm + kSpareMm,
                  height / kMeasurePixelsPerMm + 2 * kTextPaddingMm);
}

double TextMeasure::heightWithinMm(const QString &text, double widthMm, double capMm) const
{
    if (text.size() > firstWindow(widthMm, capMm) && fittingLength(text, widthMm, capMm) < text.size())
        return capMm + 1;
    return heightMm(text, widthMm);
}

int TextMeasure::fittingLength(const QString &text, double widthMm, double heightMm) const
{
    const double inner = qMax(0.1, widthMm - 2 * kTextPaddingMm - kSpareMm) * kMeasurePixelsPerMm;
    const double room = (heightMm - 2 * kTextPaddingMm) * kMeasurePixelsPerMm;
    for (qsizetype window = firstWindow(widthMm, heightMm);; window *= 2)
        if (const std::optional<int> length = fittingIn(text, window, inner, room))
            return *length;
}

qsizetype TextMeasure::firstWindow(double widthMm, double heightMm) const
{
    // Lines as narrow as a quarter of their height, and two lines more than fit: the
    // window seldom has to grow.
    const double lines = qMax(0.0, heightMm / m_lineMm) + 2;
    const double perLine = qMax(1.0, widthMm / (m_lineMm / 4));
    return qMax(m_smallestWindow, qsizetype(qMin(lines * perLine, 1e9)));
}

std::optional<int> TextMeasure::fittingIn(const QString &text, qsizetype window, double inner, double room) const
{
    const bool whole = window + kCutMargin >= text.size();
    const QString laidOut = whole ? text : text.left(window + kCutMargin);
    // Numbers far past the box do not make its text smaller: a piece is drawn with
    // the numbers it holds.
    QTextLayout layout(layoutText(laidOut), fittingNumbers(m_font, &measureDevice(), laidOut, inner), &measureDevice());
    s_charactersLaidOut += laidOut.size();
    layoutLines(layout, m_style, inner);
    int length = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int end = line.textStart() + line.textLength();
        // Near the cut the text after it could break or shape the line otherwise.
        if (!whole && (i == layout.lineCount() - 1 || end > window))
            return std::nullopt;
        if (line.y() + line.height() > room + 0.01)
            break;
        length = end;
    }
    return length;
}

void drawFrame(QPainter &painter, const Frame &frame, const QRectF &r)
{
    if (frame.left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.right)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void paintPage(QPainter &painter, const PreparedReport &report, int pageIndex, QPointF origin, double pixelsPerMm, int highlight)
{
    if (pageIndex < 0 || pageIndex >= report.pages.size())
        return;
    const PreparedPage &page = report.pages.at(pageIndex);
    auto toDevice = [&](double x, double y) { return origin + QPointF(x * pixelsPerMm, y * pixelsPerMm); };
    auto pen = [&](double widthMm) {
        QPen p(Qt::black);
        p.setWidthF(qMax(1.0, widthMm * pixelsPerMm));
        p.setCapStyle(Qt::SquareCap);
        return p;
    };
    // Fonts per style as they are measured: texts are laid out in page units.
    QVector<QFont> fonts;
    fonts.reserve(report.styles.size());
    for (const TextStyle &s : report.styles)
        fonts.append(reportFont(s, s.fontSize));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (int i = 0; i < page.items.size(); ++i) {
        const DrawItem &item = page.items.at(i);
        const QPointF topLeft = toDevice(item.x, item.y);
        const QPointF bottomRight = toDevice(item.x + item.w, item.y + item.h);
        const QRectF rect(topLeft, bottomRight);
        const ObjectKindTraits &traits = traitsOf(item.kind);
        if (!traits.hasText) {
            painter.setPen(pen(item.style / 100.0));
            traits.drawShape(painter, rect);
            continue;
        }
        const TextStyle &style = report.styles.at(item.style);
        if (i == highlight)
            painter.fillRect(rect, QColor(255, 220, 0, 160));
        if (style.frame.any()) {
            painter.setPen(pen(style.frame.width));
            drawFrame(painter, style.frame, rect);
        }
        if (item.textLength == 0)
            continue;
        painter.setPen(Qt::black);
        const double pad = kTextPaddingMm;
        drawText(painter, fonts.at(item.style), style, item.rect().adjusted(pad, pad, -pad, -pad), page.text(item),
                 origin, pixelsPerMm);
    }
    painter.restore();
}

} // namespace polan::report
