// Times the register with 100,000 contracts in a copy of the delivered database: the
// main window's log-in and show sequence, a category filter, a title-click sort and
// a refresh; and what the start-up check of the database file (its tables and the
// engine's quick check of every page) adds to opening it.
//
//   build/bench/register_bench [contracts]
#include "app/database_check.h"
#include "app/login_form.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "register/main.h"

#include "bench_start.h"
#include "contracts_folder.h"
#include "timing.h"
#include <QAction>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

using namespace polan;

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int contracts = countArgument(argc, argv);

    QTemporaryDir folder;
    TDM dm;
    if (!openContractsFolder(folder, dm))
        return 1;
    timed("insert contracts (one transaction)", [&] { insertContracts(dm, contracts); });

    // Opening as start-up did before the check, then with it.
    auto reopen = [&] {
        dm.UniCon1.close();
        dm.UniCon1.open();
    };
    double openOnly = 0, openChecked = 0;
    for (int round = 0; round < 3; ++round) { // the last round counts: the file is in the cache
        openOnly = elapsedMs(reopen);
        openChecked = elapsedMs([&] {
            reopen();
            if (checkDatabase(dm.UniCon1, DatabaseFileName).found())
                std::printf("the check found a problem\n");
        });
    }
    std::printf("database file: %.1f MB\n", QFileInfo(folder.filePath(DatabaseFileName)).size() / 1048576.0);
    std::printf("%-40s %8.1f ms\n", "open the database, no check", openOnly);
    std::printf("%-40s %8.1f ms\n", "open with the start-up check", openChecked);

    ui::setModalHandler([](QDialog *d) {
        d->show();
        auto *login = static_cast<LoginForm *>(d);
        login->findChild<QLineEdit *>(QStringLiteral("PasswordEdt"))->setText(QStringLiteral("857"));
        login->findChild<QPushButton *>(QStringLiteral("SureBtn"))->click();
        return d->result();
    });
    TfrmMain main;
    const double shown = elapsedMs([&] { main.show(); });
    std::printf("%-40s %8.1f ms\n", "log in and fill the main window", shown);
    std::printf("the check adds %.1f ms: %.2f x the bare open, %.1f %% of start-up (open and main window)\n",
                openChecked - openOnly, openChecked / openOnly, 100.0 * (openChecked - openOnly) / (openOnly + shown));
    auto *tree = main.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    auto *grid = main.findChild<ui::DataGrid *>(QStringLiteral("DBGridEh1"));
    QTreeWidgetItem *purchases = tree->topLevelItem(0)->child(0);
    timed("filter by a category", [&] { tree->setCurrentItem(purchases); });
    timed("sort by contract name", [&] { grid->clickTitle(QStringLiteral("htmc")); });
    timed("sort by amount, descending", [&] {
        grid->clickTitle(QStringLiteral("htje"));
        grid->clickTitle(QStringLiteral("htje"));
    });
    timed("refresh: all contracts", [&] { main.findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger(); });
    std::printf("contracts listed: %d, footer sum: %s\n", dm.UniQry1.recordCount(),
                qPrintable(grid->footerText(QStringLiteral("htje"))));
    ui::setModalHandler({});
    DM = nullptr;
    return 0;
}
