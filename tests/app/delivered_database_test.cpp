/*
 * Checks the database file delivered in the program folder: its bytes are not readable as a plain
 * SQLite file, it holds one administrator with all rights, and it has the settings row, the three
 * tree roots and the grid columns. It also checks that contract numbers and operator names are
 * unique. The fixture tests query the fixture's folder through its select and exec helpers. The
 * plain tests make their own ProgramFolder: one opens the file under a wrong key, and two run
 * TDM::DataModuleCreate against a damaged or missing file while UiScript records each message
 * shown.
 */
#include "app/database_key.h"
#include "app/password_cipher.h"
#include "app/rights.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/error.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace polan;

namespace {
class DeliveredDatabaseTest : public test::DatabaseTest
{
};
} // namespace

TEST_F(DeliveredDatabaseTest, FileHasNoPlaintextHeader)
{
    // Reads the raw bytes with QFile rather than through the connection, so the test sees what
    // lies on disk.
    QFile file(folder->path() + DatabaseFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(16);
    // A plain SQLite file starts with this header; with the search below, this shows the contents
    // are not stored as readable text.
    EXPECT_FALSE(head.startsWith("SQLite format 3"));
    // readAll continues after the 16 bytes already read, so the administrator's name is sought
    // only in the rest of the file.
    EXPECT_FALSE(file.readAll().contains(QStringLiteral("系统管理员").toUtf8()));
}

TEST_F(DeliveredDatabaseTest, AdministratorHasTheInitialPasswordAndEveryRight)
{
    const auto q = select(QStringLiteral("select * from operator"));
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->field(QStringLiteral("czy")).asString(), QStringLiteral("系统管理员"));
    // The stored value is compared with a fresh encipherment under FixedPassphrase, so this passes
    // only if enciphering the same text gives the same result each time.
    EXPECT_EQ(q->field(QStringLiteral("pass")).asString(), PasswordCipher(FixedPassphrase).encipher(QStringLiteral("857")));
    // Fixing the count at 73 means that adding or dropping a right without changing the delivered
    // file fails here, before the loop.
    ASSERT_EQ(allRights().size(), 73);
    for (const Right &right : allRights())
        EXPECT_TRUE(q->field(QLatin1String(right.column)).asBoolean()) << right.column;
}

TEST_F(DeliveredDatabaseTest, RightColumnsFollowTheTableOfRightsAndDefaultToNo)
{
    exec(QStringLiteral("insert into operator(czy, pass) values ('新人', '')"));
    const auto q = select(QStringLiteral("select * from operator where czy='新人'"));
    // id, czy, pass, then the rights in tree order.
    ASSERT_EQ(q->fieldCount(), 3 + allRights().size());
    for (int i = 0; i < allRights().size(); ++i) {
        // With id, czy and pass first, the right at index i is column 3 + i: the first right is
        // column 3 and the 73rd is column 75.
        EXPECT_EQ(q->fieldInfo(3 + i).name, QLatin1String(allRights()[i].column));
        EXPECT_FALSE(q->field(3 + i).asBoolean());
    }
}

TEST_F(DeliveredDatabaseTest, SettingsRowTreesAndGridColumnsAreDelivered)
{
    const auto settings = select(QStringLiteral("select * from baseset"));
    ASSERT_EQ(settings->recordCount(), 1);
    EXPECT_EQ(settings->field(QStringLiteral("softname")).asString(), QStringLiteral("珀澜合同管理系统"));
    EXPECT_FALSE(settings->field(QStringLiteral("gs_name")).asString().isEmpty());
    const QString marker = settings->field(QStringLiteral("BackPath")).asString();
    EXPECT_EQ(marker.size(), 3);
    EXPECT_FALSE(marker.endsWith('/') || marker.endsWith('\\'));
    EXPECT_EQ(settings->field(QStringLiteral("LastBackDate")).asString(), QString());
    EXPECT_EQ(settings->field(QStringLiteral("httx_days")).asInteger(), 7);
    EXPECT_EQ(settings->field(QStringLiteral("main_treeview_width")).asInteger(), 185);
    const qint64 width = settings->field(QStringLiteral("wldwid_length")).asInteger();
    EXPECT_TRUE(width >= 1 && width <= 10);

    struct Root
    {
        const char *table;
        const char *column;
        const char *name;
    };
    // Each tree table holds only its root row, with pid -1 and the given name in its name column.
    for (const Root &root : {Root{"htfl", "htfl_name", "合同分类"}, Root{"xmgl", "xm_name", "项目分类"},
                             Root{"dwfl", "fl_name", "往来单位分类"}}) {
        const auto tree = select(QStringLiteral("select * from %1").arg(QLatin1String(root.table)));
        ASSERT_EQ(tree->recordCount(), 1) << root.table;
        EXPECT_EQ(tree->field(QStringLiteral("pid")).asInteger(), -1);
        EXPECT_EQ(tree->field(QLatin1String(root.column)).asString(), QString::fromUtf8(root.name));
    }

    // One aggregate row: 38 rows, 38 distinct field values and index_id from 0 to 37 show that
    // each row names a different field.
    const auto grid = select(QStringLiteral("select min(index_id) as lo, max(index_id) as hi, count(*) as n, "
                                            "count(distinct field) as fields from fieldshow"));
    EXPECT_EQ(grid->field(QStringLiteral("n")).asInteger(), 38);
    EXPECT_EQ(grid->field(QStringLiteral("fields")).asInteger(), 38);
    EXPECT_EQ(grid->field(QStringLiteral("lo")).asInteger(), 0);
    EXPECT_EQ(grid->field(QStringLiteral("hi")).asInteger(), 37);
    EXPECT_EQ(select(QStringLiteral("select * from zdsz"))->recordCount(), 6);
}

TEST_F(DeliveredDatabaseTest, ContractNumbersAndOperatorNamesAreUnique)
{
    exec(QStringLiteral("insert into pactinfo(htbh) values ('HT-1')"));
    // Inserting the same htbh a second time must throw Error from the connection.
    EXPECT_THROW(exec(QStringLiteral("insert into pactinfo(htbh) values ('HT-1')")), Error);
    // The delivered administrator already has this czy, so a second one is refused too.
    EXPECT_THROW(exec(QStringLiteral("insert into operator(czy) values ('系统管理员')")), Error);
}

TEST(DeliveredDatabase, WrongKeyIsRefusedWhenOpening)
{
    test::ProgramFolder folder;
    db::Connection connection;
    connection.setDatabase(folder.path() + DatabaseFileName);
    connection.setEncryptionKey(QByteArrayLiteral("wrong_key_0000"));
    try {
        // open must throw; reaching FAIL means the file opened under a key other than the
        // delivered one.
        connection.open();
        FAIL() << "opened with a wrong key";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("打开数据库失败：")));
    }
    EXPECT_FALSE(connection.isOpen());
}

TEST(DeliveredDatabase, DamagedFileIsReportedAtStartUpAndNothingIsCreated)
{
    // With false the folder has no database file, as the missing-file test below shows, so this
    // test writes its own.
    test::ProgramFolder folder(false);
    const QString path = folder.path() + DatabaseFileName;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    test::UiScript script;
    // Clears any earlier termination request so the check below reflects this start-up only.
    ui::resetTermination();
    {
        TDM dm;
        EXPECT_FALSE(dm.DataModuleCreate());
    }
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
    EXPECT_EQ(script.messages[0].caption, test::ProgramTitle);
    EXPECT_TRUE(ui::terminationRequested());
    // The size is still 4096, so start-up neither rewrote nor replaced the damaged file.
    EXPECT_EQ(QFile(path).size(), 4096);
    ui::resetTermination();
}

TEST(DeliveredDatabase, MissingFileGivesTheMessageAndCreatesNoFile)
{
    test::ProgramFolder folder(false);
    test::UiScript script;
    ui::resetTermination();
    {
        TDM dm;
        EXPECT_FALSE(dm.DataModuleCreate());
    }
    test::expectMessages(script, {{QStringLiteral("没有找到数据库文件“velmar.mdb”，重新安装软件可能会解决问题。"),
                                   QStringLiteral("错误"), ui::Icon::Error}});
    EXPECT_TRUE(ui::terminationRequested());
    // A failed start must not create a new database where the file was missing.
    EXPECT_FALSE(QFile::exists(folder.path() + DatabaseFileName));
    ui::resetTermination();
}
