#include "register/main.h"
#include "app/startup.h"
#include "platform/ui/chinese_locale.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/text_limits.h"

int main(int argc, char *argv[])
{
    // Formats are set before the application exists. Line-edit rules come after it, because
    // installLineEditRules does nothing without a qApp.
    polan::ui::useChineseSystemFormats();
    polan::ui::GuardedApplication app(argc, argv);
    polan::ui::installLineEditRules();
    polan::StartOptions options;
    options.createMainWindow = [] { return new polan::TfrmMain; };
    return polan::runProgram(app, options);
}
