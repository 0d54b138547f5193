/*
 * Runs the program from its first setting to its exit code. runProgram sets the title, font,
 * locale, screen fitting and icons, then takes the single-instance lock. It creates the data
 * module and points DM at it, then shows the main window and runs the event loop. Teardown follows
 * a fixed order: the main window goes first, then the data module with its connection. DM is then
 * cleared and the SQLite engine unloaded.
 */
#include "app/startup.h"

#include "app/vmdata.h"
#include "platform/db/lite_call.h"
#include "platform/shell/single_instance.h"
#include "platform/ui/chinese_locale.h"
#include "platform/ui/icon_theme.h"
#include "platform/ui/message.h"
#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <memory>

namespace polan {

void applyProgramFont(QApplication &app)
{
    const QStringList families = QFontDatabase::families();
    // The first family in this list that is installed wins, at 10 points; if none is installed,
    // the application font stays as it was.
    for (const char *name : {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Noto Sans SC"}) {
        if (families.contains(QString::fromLatin1(name))) {
            QFont font(QString::fromLatin1(name));
            font.setPointSize(10);
            app.setFont(font);
            return;
        }
    }
}

namespace {
void bringForward(QWidget *window)
{
    // An open modal dialog is raised instead of the main window, since it is the window taking
    // input.
    QWidget *target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window;
    if (window->isMinimized())
        window->showNormal();
    target->raise();
    target->activateWindow();
}
} // namespace

int runProgram(QApplication &app, const StartOptions &options)
{
    ui::setApplicationTitle(ApplicationTitle);
    applyProgramFont(app);
    ui::useChineseLocale(app);
    ui::keepWindowsOnScreen(app);
    ui::useIconTheme();

    shell::SingleInstance instance(options.instanceName);
    // A second copy returns 0 at once, before any data module exists.
    if (!instance.acquire())
        return 0;

    int exitCode = 0;
    {
        auto dataModule = std::make_unique<TDM>();
        // DM is set before DataModuleCreate runs, so the code it reaches can already use DM.
        DM = dataModule.get();
        if (dataModule->DataModuleCreate()) {
            // The main window lives in this block, so it is destroyed before the data module it
            // uses.
            std::unique_ptr<QWidget> mainWindow(options.createMainWindow());
            QObject::connect(&instance, &shell::SingleInstance::activationRequested, mainWindow.get(),
                             [w = mainWindow.get()] { bringForward(w); });
            mainWindow->showMaximized();
            // A termination requested during start-up skips the event loop; tests also skip it
            // through runEventLoop.
            if (!ui::terminationRequested() && options.runEventLoop)
                exitCode = app.exec();
        }
        // A requested termination overrides the loop's exit code, and it also applies when
        // DataModuleCreate failed.
        if (ui::terminationRequested())
            exitCode = ui::terminationExitCode();
        // The connection closes with the data module, before the engine is unloaded.
        dataModule.reset();
        DM = nullptr;
    }
    db::SQLiteEngineUnload();
    return exitCode;
}

} // namespace polan
