#include "platform/report/report_render.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPaintDevice>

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

int textFlags(const TextStyle &style)
{
    return int(style.alignment) | (style.wordWrap ? Qt::TextWordWrap : 0);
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
    // variants), so it only stands in.
    families << QStringLiteral("AR PL UMing CN") << QStringLiteral("Noto Serif CJK SC");
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

TextMeasure::TextMeasure(const TextStyle &style)
    : m_style(style), m_metrics(reportFont(style, style.fontSize), &measureDevice()),
      m_lineMm(m_metrics.lineSpacing() / kMeasurePixelsPerMm),
      // An ideograph is a full em; Latin capitals and marks stay below it.
      m_widestMm(1.05 * qMax(m_metrics.horizontalAdvance(QChar(0x56FD)), m_metrics.horizontalAdvance(QLatin1Char('W')))
                 / kMeasurePixelsPerMm)
{
}

double TextMeasure::heightMm(const QString &text, double widthMm) const
{
    const double inner = widthMm - 2 * kTextPaddingMm;
    const double air = 2 * kTextPaddingMm; // above and below, as drawn
    if (!text.contains(QLatin1Char('\n')) && (!m_style.wordWrap || text.size() * m_widestMm <= inner))
        return m_lineMm + air;
    const double width = qMax(1.0, inner * kMeasurePixelsPerMm);
    const QRectF bounds = m_metrics.boundingRect(QRectF(0, 0, width, 1e6), textFlags(m_style), text);
    return bounds.height() / kMeasurePixelsPerMm + air;
}

void paintPage(QPainter &painter, const PreparedReport &report, int pageIndex, QPointF origin, double pixelsPerMm,
               int highlight)
{
    if (pageIndex < 0 || pageIndex >= report.pages.size())
        return;
    const PreparedPage &page = report.pages.at(pageIndex);
    const double dpi = painter.device()->logicalDpiY();
    auto toDevice = [&](double x, double y) { return origin + QPointF(x * pixelsPerMm, y * pixelsPerMm); };
    auto pen = [&](double widthMm) {
        QPen p(Qt::black);
        p.setWidthF(qMax(1.0, widthMm * pixelsPerMm));
        p.setCapStyle(Qt::SquareCap);
        return p;
    };
    // Fonts per style for this device and scale: points so that the text's height in
    // millimetres is the same as on paper.
    QVector<QFont> fonts;
    fonts.reserve(report.styles.size());
    for (const TextStyle &s : report.styles)
        fonts.append(reportFont(s, s.fontSize * 25.4 * pixelsPerMm / dpi));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (int i = 0; i < page.items.size(); ++i) {
        const DrawItem &item = page.items.at(i);
        const QPointF topLeft = toDevice(item.x, item.y);
        const QPointF bottomRight = toDevice(item.x + item.w, item.y + item.h);
        const QRectF rect(topLeft, bottomRight);
        switch (item.kind) {
        case DrawItem::Line:
            painter.setPen(pen(item.style / 100.0));
            painter.drawLine(topLeft, bottomRight);
            break;
        case DrawItem::Rectangle:
            painter.setPen(pen(item.style / 100.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            break;
        case DrawItem::Text: {
            const TextStyle &style = report.styles.at(item.style);
            if (i == highlight)
                painter.fillRect(rect, QColor(255, 220, 0, 160));
            if (style.frame.any()) {
                painter.setPen(pen(style.frame.width));
                if (style.frame.left)
                    painter.drawLine(rect.topLeft(), rect.bottomLeft());
                if (style.frame.top)
                    painter.drawLine(rect.topLeft(), rect.topRight());
                if (style.frame.right)
                    painter.drawLine(rect.topRight(), rect.bottomRight());
                if (style.frame.bottom)
                    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
            if (item.textLength == 0)
                break;
            painter.setPen(Qt::black);
            painter.setFont(fonts.at(item.style));
            const double pad = kTextPaddingMm * pixelsPerMm;
            const double air = kTextPaddingMm * pixelsPerMm;
            painter.drawText(rect.adjusted(pad, air, -pad, -air), textFlags(style), page.text(item));
            break;
        }
        }
    }
    painter.restore();
}

} // namespace polan::report
