// The banner is drawn in the pixels of a dense screen, not drawn small and stretched.
#include "app/banner.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace polan;

namespace {

TEST(Banner, IsDrawnInThePixelsOfTheScreensRatio)
{
    const QSize size(400, 80);
    const QImage plain = bannerPixmap(size, 1).toImage();
    for (const qreal ratio : {1.25, 1.5, 2.0}) {
        const QPixmap dense = bannerPixmap(size, ratio);
        EXPECT_EQ(dense.deviceIndependentSize().toSize(), size) << ratio;
        EXPECT_EQ(dense.size(), (QSizeF(size) * ratio).toSize()) << ratio;
        // Stretching the plain picture would give the same pixels: the dense one has
        // its own finer edges.
        const QImage stretched = plain.scaled(dense.size()).convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(dense.toImage().convertToFormat(QImage::Format_RGB32), stretched) << ratio;
    }
    const std::unique_ptr<QLabel> label(newBanner(size, nullptr));
    EXPECT_EQ(label->pixmap().deviceIndependentSize().toSize(), size);
    EXPECT_DOUBLE_EQ(label->pixmap().devicePixelRatio(), label->devicePixelRatioF());
}

} // namespace
