/*
 * Sets up the Tango icon theme by adding each generic data folder's icons subfolder to Qt's theme
 * search paths. It then hands out icons by theme name, using the current style's standard picture
 * when the theme lacks that name.
 */
#include "platform/ui/icon_theme.h"

#include <QApplication>
#include <QStandardPaths>

namespace polan::ui {

void useIconTheme()
{
    // Where the platform names no icon folders (the offscreen one), the desktop's own.
    QStringList paths = QIcon::themeSearchPaths();
    // Appending keeps Qt's own search paths first; the contains check skips a folder already
    // listed.
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = data + QStringLiteral("/icons");
        if (!paths.contains(icons))
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Tango"));
}

QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(fallback);
}

QIcon printIcon() { return themeIcon(QStringLiteral("document-print"), QStyle::SP_DriveFDIcon); }

} // namespace polan::ui
