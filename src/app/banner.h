#pragma once
#include <QPixmap>

namespace polan {

// The picture across the top of the log-in, change-of-operator and About windows.
QPixmap bannerPixmap(int width, int height);

} // namespace polan
