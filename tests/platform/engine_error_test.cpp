/*
 * Checks that engine failures reach the user as db::EngineError, whose text is Chinese advice
 * followed by a detail line carrying the engine's own English message. It also checks that the
 * staged-copy helpers report failed writes, reads and folder syncs in words and leave nothing
 * half-written behind. Each EngineFault case provokes one fault through two connections that share
 * a temporary database set up by the fixture. The opening test hands the engine a file of filler
 * bytes. The copy tests inject an errno through the copy fault hook and then list what is left in
 * the folder.
 */
#include "platform/db/connection.h"
#include "platform/db/engine_error.h"
#include "platform/shell/staged_copy.h"
#include "support/program_folder_fixture.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// A fault the engine meets on a small database of its own, and what the user is told.
struct EngineFault
{
    // The case name is used by PrintTo and as the suffix of the generated test name, so it must
    // stay a valid identifier.
    const char *name;
    // Gets the main connection and a second one on the same file, so that a lock held by one is
    // met by the other.
    std::function<void(db::Connection &main, db::Connection &other)> provoke;
    // The engine result code the caught error's code() must equal.
    int code;
    // Expected unchanged from engineText() and again after the detail label in text().
    QString engineText;
    QString advice;
};

// Googletest finds this overload by argument-dependent lookup and prints only the name, so the
// std::function member never reaches failure output.
void PrintTo(const EngineFault &f, std::ostream *os) { *os << f.name; }

// The first line of text() each case expects; General is the one expected for SQLITE_ERROR, which
// has no advice of its own here.
const QString ReadOnly = QStringLiteral("数据库文件或它所在的文件夹是只读的，修改没有保存。"
                                        "请去掉数据库文件的只读属性，确认对程序文件夹有写入权限后再试。");
const QString Full = QStringLiteral("磁盘空间已满，修改没有保存。请清理磁盘空间后再试。");
const QString Busy = QStringLiteral("数据库文件正被其他程序使用。请关闭其他使用该文件的程序后再试。");
const QString General = QStringLiteral("数据库出错，操作没有完成。");

class EngineErrorTest : public ::testing::TestWithParam<EngineFault>
{
protected:
    void SetUp() override
    {
        // Both connections point at the same t.db, so an exclusive transaction begun on other
        // blocks writes from main.
        for (db::Connection *c : {&main, &other}) {
            c->setDatabase(dir.filePath(QStringLiteral("t.db")));
            c->setCreateIfMissing(true);
        }
        // Creates t before any case runs, so inserts have a table and the schema already occupies
        // the first pages of the file.
        main.execute(QStringLiteral("create table t(x)"));
    }
    // Members are built in declaration order and destroyed in reverse, so the folder and the
    // temporary directory outlive both connections.
    test::ProgramFolder folder; // the engine
    QTemporaryDir dir;
    db::Connection main, other;
};
} // namespace

TEST_P(EngineErrorTest, SaysWhatToDoWithTheEnginesTextAsDetail)
{
    const EngineFault &fault = GetParam();
    // A different exception type escapes the catch and googletest reports it as an uncaught
    // exception.
    try {
        fault.provoke(main, other);
        // Reached only if provoke returned normally; FAIL() records the failure and leaves the
        // test body.
        FAIL() << "no error";
    } catch (const db::EngineError &e) {
        EXPECT_EQ(e.code(), fault.code);
        EXPECT_EQ(e.engineText(), fault.engineText);
        // For wrong_statement this is General, a newline, the detail label, then "no such table:
        // missing".
        EXPECT_EQ(e.text(), fault.advice + QStringLiteral("\n详细信息：") + fault.engineText);
    }
}

// The last argument names each instance after its case, for example
// Faults/EngineErrorTest.SaysWhatToDoWithTheEnginesTextAsDetail/full.
INSTANTIATE_TEST_SUITE_P(
    Faults, EngineErrorTest,
    ::testing::Values(
        EngineFault{"read_only",
                    [](db::Connection &c, db::Connection &) {
                        // query_only makes the connection refuse writes, which gives
                        // SQLITE_READONLY without touching file permissions.
                        c.execute(QStringLiteral("pragma query_only=1"));
                        c.execute(QStringLiteral("insert into t values (1)"));
                    },
                    SQLITE_READONLY, QStringLiteral("attempt to write a readonly database"), ReadOnly},
        EngineFault{"full",
                    [](db::Connection &c, db::Connection &) {
                        // Caps the file at two pages. Page 1 holds the schema and page 2 the root
                        // of t, so a 100000-byte blob has nowhere to go.
                        c.execute(QStringLiteral("pragma max_page_count=2"));
                        c.execute(QStringLiteral("insert into t values (randomblob(100000))"));
                    },
                    SQLITE_FULL, QStringLiteral("database or disk is full"), Full},
        EngineFault{"held_by_another",
                    [](db::Connection &c, db::Connection &o) {
                        // The exclusive lock on other stays held until the fixture destroys it, so
                        // main's write meets SQLITE_BUSY.
                        o.execute(QStringLiteral("begin exclusive"));
                        c.execute(QStringLiteral("insert into t values (1)"));
                    },
                    SQLITE_BUSY, QStringLiteral("database is locked"), Busy},
        EngineFault{"wrong_statement",
                    [](db::Connection &c, db::Connection &) { c.execute(QStringLiteral("select * from missing")); },
                    SQLITE_ERROR, QStringLiteral("no such table: missing"), General},
        EngineFault{"chinese_name_in_english_text",
                    [](db::Connection &c, db::Connection &) { c.execute(QStringLiteral("select * from 合同")); },
                    SQLITE_ERROR, QStringLiteral("no such table: 合同"), General},
        EngineFault{"pattern_too_long",
                    [](db::Connection &c, db::Connection &) {
                        // A row is needed because the pattern length is checked only when LIKE
                        // runs on a row; on an empty table the select would succeed.
                        c.execute(QStringLiteral("insert into t values ('x')"));
                        // 17000 characters of three UTF-8 bytes each make 51000 bytes, which is
                        // over SQLite's default LIKE pattern limit of 50000 bytes even though the
                        // character count is not.
                        c.execute(QStringLiteral("select 1 from t where x like '") + QString(17000, QChar(0x5408))
                                  + QStringLiteral("'"));
                    },
                    SQLITE_ERROR, QStringLiteral("LIKE or GLOB pattern too complex"), General}),
    [](const ::testing::TestParamInfo<EngineFault> &paramInfo) { return std::string(paramInfo.param.name); });

TEST(EngineErrorOpening, AFileThatIsNoDatabaseIsCalledDamagedOrForeign)
{
    test::ProgramFolder folder;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no database header, so open() is expected to fail.
    file.write(QByteArray(4096, 'x'));
    file.close();
    db::Connection connection;
    connection.setDatabase(path);
    try {
        connection.open();
        FAIL() << "opened";
    } catch (const db::EngineError &e) {
        // Checked through isDamagedFileCode rather than against one code.
        EXPECT_TRUE(db::isDamagedFileCode(e.code()));
        EXPECT_EQ(e.text(), QStringLiteral("打开数据库失败：数据库文件已损坏，或者不是本软件的数据库文件。"
                                           "请用备份恢复数据（数据维护→数据恢复，备份在程序文件夹的 backup 文件夹中）。"
                                           "\n详细信息：file is encrypted or is not a database"))
            << e.text().toStdString();
    }
}

// A text of the program's own, handed to the error as the engine's, is shown as it is.
TEST(EngineErrorText, AChineseTextOfItsOwnNeedsNoGeneralLine)
{
    // The text is Chinese and holds its own newline and detail, so it is expected back unchanged,
    // with no general line added.
    const QString own = QStringLiteral("唯一性检查没有通过。\ndetail");
    EXPECT_EQ(db::EngineError(SQLITE_CONSTRAINT, own).text(), own);
    // The third argument is a prefix put before the general advice, because the engine text here
    // is English.
    EXPECT_EQ(db::EngineError(SQLITE_CONSTRAINT, QStringLiteral("UNIQUE constraint failed: t.x"), QStringLiteral("保存失败："))
                  .text(),
              QStringLiteral("保存失败：数据库出错，操作没有完成。\n详细信息：UNIQUE constraint failed: t.x"));
}

// ---- file copies ----------------------------------------------------------------------

TEST(StagedCopyFaults, EachSaysWhatHappenedAndLeavesNoHalfCopy)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 3 << 20 is 3145728 bytes; the file is closed when the block ends, so its data is written
        // before the copy reads it.
        file.write(QByteArray(3 << 20, 's'));
    }
    const QString target = dir.filePath(QStringLiteral("target"));
    struct Case
    {
        const char *title;
        QString source, target;
        int injected; // an error number the disk gives while writing, 0 for none
        QString expected;
    };
    const Case cases[] = {
        {"disk full", source, target, ENOSPC,
         QStringLiteral("无法写入文件“")
             + target + QStringLiteral("”：磁盘空间不足。请清理磁盘，或者换一个空间足够的磁盘或文件夹后再试。\n详细信息：No space left on device")},
        {"failing disk", source, target, EIO,
         QStringLiteral("无法写入文件“") + target
             + QStringLiteral(
                 "”：磁盘读写出错。请检查磁盘是否完好、移动磁盘是否已被拔出后再试。\n详细信息：Input/output error")},
        {"missing folder", source, dir.filePath(QStringLiteral("gone/target")), 0,
         QStringLiteral("无法写入文件“") + dir.filePath(QStringLiteral("gone/target"))
             + QStringLiteral("”：文件或文件夹不存在。请确认路径正确后再试。\n详细信息：No such file or directory")},
        {"missing source", dir.filePath(QStringLiteral("nothing")), target, 0,
         QStringLiteral("无法读取文件“") + dir.filePath(QStringLiteral("nothing"))
             + QStringLiteral("”：文件或文件夹不存在。请确认路径正确后再试。\n详细信息：No such file or directory")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The hook is installed only when injected is nonzero. It captures c by reference, which
        // stays valid because the hook is cleared before the next iteration.
        setCopyFaultHook(c.injected ? std::function<int()>([&c] { return c.injected; }) : std::function<int()>());
        try {
            copyFileReplacing(c.source, c.target);
            ADD_FAILURE() << "copied";
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), c.expected);
        }
        // Cleared before the folder check so an injected fault cannot carry into the next case.
        setCopyFaultHook({});
        // QDir::Hidden makes hidden staging files count too, so any leftover target or temporary
        // file fails the check.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("source")});
    }
}

TEST(StagedCopyFaults, AFolderThatCannotBeSyncedIsNamedWithTheReason)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone"));
    try {
        // The folder never existed, so the sync is expected to fail and name it.
        syncFolder(gone);
        ADD_FAILURE() << "synced";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("无法写入文件夹“") + gone
                      + QStringLiteral(
                          "”：文件或文件夹不存在。请确认路径正确后再试。\n详细信息：No such file or directory"));
    }
}

TEST(StagedCopyNames, ATakenNameIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString taken = dir.filePath(QStringLiteral("taken"));
    // source holds "new" and taken holds "old", so the check afterwards can tell which content
    // landed where.
    for (const auto &[path, bytes] : {std::pair{source, QByteArray("new")}, std::pair{taken, QByteArray("old")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    StagedCopy copy(source, taken);
    // An existing path is refused and left untouched, and the same copy can still be put at a free
    // name afterwards.
    EXPECT_FALSE(copy.putInPlaceUnlessTaken(taken));
    EXPECT_TRUE(copy.putInPlaceUnlessTaken(dir.filePath(QStringLiteral("free"))));
    QFile old(taken), free(dir.filePath(QStringLiteral("free")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly) && free.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(free.readAll(), QByteArray("new"));
}
