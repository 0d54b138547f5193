// Times the register with 100,000 contracts in a copy of the delivered database: the
// main window's log-in and show sequence, a category filter, a title-click sort and
// a refresh.
//
//   build/bench/register_bench [contracts]
#include "app/login_form.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "register/main.h"

#include <QAction>
#include "contracts_folder.h"
#include "timing.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

using namespace polan;


int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int contracts = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    QTemporaryDir folder;
    TDM dm;
    if (!openContractsFolder(folder, dm))
        return 1;
    timed("insert contracts (one transaction)", [&] { insertContracts(dm, contracts); });

    ui::setModalHandler([](QDialog *d) {
        d->show();
        auto *login = static_cast<LoginForm *>(d);
        login->PasswordEdt->setText(QStringLiteral("857"));
        login->SureBtn->click();
        return d->result();
    });
    TfrmMain main;
    timed("log in and fill the main window", [&] { main.show(); });
    QTreeWidgetItem *purchases = main.TreeView1->topLevelItem(0)->child(0);
    timed("filter by a category", [&] { main.TreeView1->setCurrentItem(purchases); });
    timed("sort by contract name", [&] { main.DBGridEh1->clickTitle(QStringLiteral("htmc")); });
    timed("sort by amount, descending", [&] {
        main.DBGridEh1->clickTitle(QStringLiteral("htje"));
        main.DBGridEh1->clickTitle(QStringLiteral("htje"));
    });
    timed("refresh: all contracts", [&] { main.findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger(); });
    std::printf("contracts listed: %d, footer sum: %s\n", dm.UniQry1.recordCount(),
                qPrintable(main.DBGridEh1->footerText(QStringLiteral("htje"))));
    ui::setModalHandler({});
    DM = nullptr;
    return 0;
}
