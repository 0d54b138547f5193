#pragma once
#include <QPixmap>

class QLabel;
class QWidget;

namespace polan {

// The picture across the top of the log-in, change-of-operator and About windows, of
// the given size in the window's units, in pixels for a screen of the given ratio.
QPixmap bannerPixmap(const QSize &size, qreal pixelRatio);

// A label showing the banner, drawn again for the pixel ratio of the screen it shows on,
// so its title stays sharp at any scale instead of being stretched.
QLabel *newBanner(const QSize &size, QWidget *parent);

} // namespace polan
