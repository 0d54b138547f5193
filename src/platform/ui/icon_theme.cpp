#include "platform/ui/icon_theme.h"

#include <QApplication>

namespace polan::ui {

void useIconTheme() { QIcon::setThemeName(QStringLiteral("Tango")); }

QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(fallback);
}

} // namespace polan::ui
