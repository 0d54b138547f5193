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
    const QString source = QStringLiteral(POLAN_PROGRAM_DIR "/");
    QFile::copy(source + DatabaseFileName, folder.filePath(DatabaseFileName));
    QFile::link(source + QStringLiteral("vm_data.so"), folder.filePath(QStringLiteral("vm_data.so")));
    setProgramFolder(folder.path());

    TDM dm;
    DM = &dm;
    if (!dm.DataModuleCreate())
        return 1;
    timed("insert contracts (one transaction)", [&] {
        db::TransactionGuard transaction(dm.UniCon1);
        dm.UniCon1.execute(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 1, '销售')"));
        dm.UniCon1.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO pactinfo (htbh, htmc, htfl, sfklx, htje, htjf, htyf, htzt, htqdrq, lrr, htlrrq, "
                           "htzynr) SELECT printf('HT-20240101-%05d', i), '合同' || ((i * 7919) % 100003), "
                           "CASE i % 2 WHEN 0 THEN '采购' ELSE '销售' END, '付款', (i % 10000) * 1.25, '甲方单位' || (i % 500), "
                           "'乙方单位' || (i % 700), '执行中', date('2020-01-01', '+' || (i % 1500) || ' days'), "
                           "'系统管理员', '2024-01-01', '主要内容说明文字' FROM n")
                .arg(contracts));
        transaction.commit();
    });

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
