#include "register/main.h"
#include "app/startup.h"
#include "platform/ui/chinese_locale.h"
#include "platform/ui/text_limits.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    polan::ui::useChineseSystemFormats();
    QApplication app(argc, argv);
    polan::ui::installLineEditRules();
    polan::StartOptions options;
    options.createMainWindow = [] { return new polan::TfrmMain; };
    return polan::runProgram(app, options);
}
