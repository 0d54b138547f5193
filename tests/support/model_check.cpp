#include "support/model_check.h"

#include "platform/ui/data_grid.h"

#include <QCoreApplication>
#include <QEvent>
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

// Installed once and kept: testers made by checkEveryGridModel live as long as their models.
void failOnModelWarnings()
{
    static const bool installed = [] {
        g_passOn = qInstallMessageHandler(failOnModelWarning);
        return true;
    }();
    Q_UNUSED(installed);
}

QAbstractItemModelTester *testerOf(QAbstractItemModel *model)
{
    return model->findChild<QAbstractItemModelTester *>(QString(), Qt::FindDirectChildrenOnly);
}

class GridModelChecker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *grid = qobject_cast<ui::DataGrid *>(watched)) {
                QAbstractItemModel *model = grid->model();
                if (model && !testerOf(model))
                    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning, model);
            }
        }
        return false;
    }
};

} // namespace

ModelCheck::ModelCheck(QAbstractItemModel *model)
{
    failOnModelWarnings();
    m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelCheck::~ModelCheck() = default;

void checkEveryGridModel()
{
    failOnModelWarnings();
    qApp->installEventFilter(new GridModelChecker(qApp));
}

} // namespace polan::test
