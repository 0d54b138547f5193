/*
 * Shows a local help file in one help window that is reused. showHelp turns down a path that is
 * not a file, builds the window on first use or after it was closed, loads the file into the
 * browser found by its object name, and brings the window to the front. helpWindow returns the
 * window open now, or null.
 */
#include "platform/ui/help_window.h"

#include "platform/ui/message.h"
#include "platform/ui/widgets.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace polan::ui {
namespace {
// The window deletes itself on close and QPointer then reads null, so the next showHelp builds a
// new one.
QPointer<QWidget> openWindow;

QWidget *makeWindow()
{
    // Made without a parent, the window is freed only through WA_DeleteOnClose.
    auto *window = named(new QWidget(nullptr, Qt::Window), "frmhelp");
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *browser = named(new QTextBrowser(window), "HelpBrowser");
    browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    QObject::connect(browser, &QTextBrowser::sourceChanged, window,
                     [window, browser] { window->setWindowTitle(browser->documentTitle()); });
    new QShortcut(QKeySequence(Qt::Key_Escape), window, window, &QWidget::close);
    new QShortcut(QKeySequence::Back, browser, browser, &QTextBrowser::backward);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 960 by 720, cut down to the primary screen's available area on smaller screens.
    window->resize(std::min(960, screen.width()), std::min(720, screen.height()));
    return window;
}
} // namespace

bool showHelp(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        messageBox(QStringLiteral("找不到使用说明文件：") + path, QStringLiteral("提示"), Icon::Information);
        return false;
    }
    if (!openWindow)
        openWindow = makeWindow();
    // Looked up by the name given in makeWindow; renaming either one breaks this lookup.
    auto *browser = openWindow->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    browser->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return true;
}

QWidget *helpWindow() { return openWindow; }

} // namespace polan::ui
