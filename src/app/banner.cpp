#include "app/banner.h"

#include <QLinearGradient>
#include <QPainter>

namespace polan {

QPixmap bannerPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    gradient.setColorAt(1, QColor(0x4f, 0x93, 0xc9));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(height * 2 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect().adjusted(16, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("珀澜合同管理系统"));
    font.setPixelSize(height / 5);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(pixmap.rect().adjusted(16, 0, -16, -6), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("V2.2 单机版"));
    return pixmap;
}

} // namespace polan
