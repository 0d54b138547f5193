/*
 * Entry point of a test binary: starts QApplication offscreen unless another platform is set,
 * applies the program's start-up settings, then runs every registered test.
 */
#include "platform/ui/message.h"
#include "platform/ui/text_limits.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    polan::ui::installLineEditRules(); // as the program does at start
    polan::ui::setApplicationTitle(QStringLiteral("珀澜合同管理系统 V2.2 单机版"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
