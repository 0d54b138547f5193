#include "support/model_check.h"

#include <gtest/gtest.h>

namespace polan::test {
namespace {

QtMessageHandler g_passOn = nullptr;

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

ModelCheck::ModelCheck(QAbstractItemModel *model) : m_previousHandler(qInstallMessageHandler(failOnModelWarning))
{
    g_passOn = m_previousHandler;
    m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelCheck::~ModelCheck()
{
    m_tester.reset();
    qInstallMessageHandler(m_previousHandler);
    g_passOn = nullptr;
}

} // namespace polan::test
