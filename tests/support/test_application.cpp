/*
 * Creates a test binary's QApplication with the program's start-up settings, then lets gtest take
 * its flags and turns on model checking for every grid shown afterwards.
 */
#include "support/test_application.h"

#include "platform/ui/message.h"
#include "platform/ui/text_limits.h"
#include "support/model_check.h"

#include <gtest/gtest.h>

namespace polan::test {

std::unique_ptr<QApplication> startTestApplication(int &argc, char **argv)
{
    // A platform that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    ui::installLineEditRules(); // as the program does at start
    ui::setApplicationTitle(QStringLiteral("珀澜合同管理系统 V2.2 单机版"));
    ::testing::InitGoogleTest(&argc, argv);
    checkEveryGridModel();
    return app;
}

} // namespace polan::test
