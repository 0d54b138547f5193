#pragma once
// The program's entry sequence: title, single instance, data module, main window,
// message loop, and an orderly end.
#include <QString>
#include <functional>

class QApplication;
class QWidget;

namespace polan {

inline const QString ApplicationTitle = QStringLiteral("珀澜合同管理系统 V2.2 单机版");

struct StartOptions
{
    std::function<QWidget *()> createMainWindow;
    QString instanceName = ApplicationTitle; // tests use names of their own
    bool runEventLoop = true;                // tests stop after the main window is shown
};

int runProgram(QApplication &app, const StartOptions &options);

// Sets the application font to one that has the Chinese glyphs.
void applyProgramFont(QApplication &app);

} // namespace polan
