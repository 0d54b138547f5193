/*
 * Checks the main window's data maintenance commands. Backup and restore open their dialogs,
 * compacting asks and then confirms while leaving the register's rows, and clearing data reloads
 * the register. The seed dates one contract today and one in 2001, and the clear leaves only the
 * older one.
 */
#include "app/dataclearall.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <gtest/gtest.h>

using namespace polan;

namespace {
class DataMaintenanceCommandsTest : public test::MainWindowTest
{
protected:
    void seed() override
    {
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, htqdrq) values ('HT-1', '今天签的', '%1'), "
                            "('HT-2', '早年签的', '2001-01-01')")
                 .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    }
    void run(const char *component)
    {
        // Fails the test with the component name when the window has no such action.
        QAction *action = main->findChild<QAction *>(QLatin1String(component));
        ASSERT_NE(action, nullptr) << component;
        action->trigger();
    }
};
} // namespace

TEST_F(DataMaintenanceCommandsTest, MenuOpensTheWindowsAndCompacts)
{
    // Each of the backup and restore windows is modal and gets its own empty handler.
    script.onModal([](QDialog *) {});
    run("Menu_data_backup");
    script.onModal([](QDialog *) {});
    run("Menu_data_restore");
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmdatabackup", "frmdatarestore"}));

    run("Menu_data_compress");
    EXPECT_EQ(script.texts(), (QStringList{"确实要压缩和修复数据库文件吗？", "数据库压缩和修复成功！"}));
    EXPECT_EQ(DM->UniQry1.recordCount(), 2);
}

TEST_F(DataMaintenanceCommandsTest, InitialisationRefreshesTheRegister)
{
    ASSERT_EQ(DM->UniQry1.recordCount(), 2);

    // The handler ticks Chkhtinfo and clicks BitBtn1, after which the confirmation and success
    // texts are expected.
    script.onModal([](QDialog *d) {
        d->findChild<QCheckBox *>(QStringLiteral("Chkhtinfo"))->setChecked(true);
        test::child<QPushButton>(d, "BitBtn1")->click();
    });
    run("Menu_data_clearall");
    EXPECT_EQ(script.modalsOpened, QStringList{"frmdataclearall"});
    EXPECT_EQ(script.texts(), (QStringList{"确实要将上述选定的数据清除吗？", "数据清除成功！"}));
    // Reloaded: the contract signed today is gone, the old one stays.
    ASSERT_EQ(DM->UniQry1.recordCount(), 1);
    EXPECT_EQ(DM->UniQry1.value(0, DM->UniQry1.fieldIndex(QStringLiteral("htbh"))).toString(), QStringLiteral("HT-2"));
}
