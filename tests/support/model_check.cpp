#include "support/model_check.h"

#include <gtest/gtest.h>

namespace polan::test {
namespace {

// One handler while any check lives: a fixture that reopens its grid makes the new
// check before the old one goes, so the checks do not end in the order they began.
QtMessageHandler g_passOn = nullptr;
int g_checks = 0;

// The tester reports in Warning mode through its logging category; everything else
// goes on to the handler that was there before.
void failOnModelWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && type >= QtWarningMsg)
        ADD_FAILURE() << "model tester: " << message.toStdString();
    else if (g_passOn)
        g_passOn(type, context, message);
}

} // namespace

ModelCheck::ModelCheck(QAbstractItemModel *model)
{
    if (g_checks++ == 0)
        g_passOn = qInstallMessageHandler(failOnModelWarning);
    m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelCheck::~ModelCheck()
{
    m_tester.reset();
    if (--g_checks == 0) {
        qInstallMessageHandler(g_passOn);
        g_passOn = nullptr;
    }
}

} // namespace polan::test
