#pragma once
// One coherent set of pictures for menus and tool bars: the freedesktop Tango theme
// where it is installed, Qt's built-in pictures where a name is missing.
#include <QIcon>
#include <QStyle>

namespace polan::ui {

void useIconTheme();
QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback = QStyle::SP_FileIcon);
// The printer every 打印 button shows, as the main tool bar's does.
QIcon printIcon();

} // namespace polan::ui
