/*
 * Starts the program with TfrmMain as its main window.
 */
#include "app/startup.h"
#include "register/main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    polan::StartOptions options;
    // runProgram calls this factory to build the main window.
    options.createMainWindow = [] { return new polan::TfrmMain; };
    return polan::runProgram(app, options);
}
