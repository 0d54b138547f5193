/*
 * Draws the product banner: a diagonal blue gradient with the title at the left and the version at
 * the bottom right. BannerLabel keeps the size in window units and redraws the pixmap whenever its
 * pixel ratio differs from the screen's, so the text is painted at the screen's resolution instead
 * of being scaled.
 */
#include "app/banner.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace polan {
namespace {

class BannerLabel : public QLabel
{
public:
    BannerLabel(const QSize &size, QWidget *parent) : QLabel(parent), m_size(size)
    {
        // This first pixmap uses the ratio known at construction. paintEvent corrects it later.
        setPixmap(bannerPixmap(m_size, devicePixelRatioF()));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The ratio is known for sure only once the label is on its screen.
        if (!qFuzzyCompare(pixmap().devicePixelRatio(), devicePixelRatioF()))
            setPixmap(bannerPixmap(m_size, devicePixelRatioF()));
        QLabel::paintEvent(event);
    }

private:
    QSize m_size;
};

} // namespace

QPixmap bannerPixmap(const QSize &size, qreal pixelRatio)
{
    // The pixmap is in device pixels, but painting uses window units: 420 by 90 at ratio 2 gives
    // 840 by 180 pixels.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    const QRect area(QPoint(), size);
    const int width = size.width(), height = size.height();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    gradient.setColorAt(1, QColor(0x4f, 0x93, 0xc9));
    painter.fillRect(area, gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(height * 2 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(area.adjusted(16, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("珀澜合同管理系统"));
    font.setPixelSize(height / 5);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(area.adjusted(16, 0, -16, -6), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("V2.2 单机版"));
    return pixmap;
}

QLabel *newBanner(const QSize &size, QWidget *parent) { return new BannerLabel(size, parent); }

} // namespace polan
