/*
 * Runs the program's start-up sequence in-process through runProgram and checks how each run ends.
 * A missing or spoiled database is refused with a single error message, and the file is left
 * untouched. Files left by interrupted staged writes are removed, while user files with similar
 * names are spared. A clean run closes the connection and unloads the engine, and a second copy
 * under the same instance name hands over to the first. Each test builds a test::ProgramFolder and
 * then calls start(), which skips the event loop and uses a unique instance name. Messages and
 * modal dialogs go to test::UiScript and are recorded there instead of being shown.
 */
#include "app/database_key.h"
#include "app/login_form.h"
#include "app/startup.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/lite_call.h"
#include "platform/error.h"
#include "platform/report/report.h"
#include "platform/report/report_file.h"
#include "platform/report/report_template.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/single_instance.h"
#include "platform/shell/staged_copy.h"
#include "platform/ui/message.h"
#include "platform/ui/save_file.h"
#include "support/cut_short.h"
#include "support/event_wait.h"
#include "support/program_folder_fixture.h"
#include "support/scoped_variable.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

using namespace polan;

namespace {
class StartupTest : public ::testing::Test
{
protected:
    // Termination state is cleared before and after every test, because several tests expect the
    // start to end itself and that must not carry over into the next run.
    void SetUp() override { ui::resetTermination(); }
    void TearDown() override { ui::resetTermination(); }

    // Runs the entry sequence up to the shown main window, under a name of its own.
    int start(QWidget **shown = nullptr)
    {
        // Each call builds fresh options, so no window factory or instance name is shared between
        // runs within one test.
        StartOptions options;
        options.instanceName = instanceName;
        // Without the event loop, runProgram returns once the main window exists instead of
        // blocking until it closes.
        options.runEventLoop = false;
        // The factory is called only if the sequence gets past all its checks, so a non-null
        // *shown proves that the start reached the main window and its log-in.
        options.createMainWindow = [shown] {
            auto *w = new QMainWindow;
            w->setObjectName(QStringLiteral("main"));
            // Callers that pass no pointer only look at the return code.
            if (shown)
                *shown = w;
            return w;
        };
        // The tests read a non-zero return as a refused start, and zero as a normal start or a
        // silent hand-over to a running copy.
        return runProgram(*qApp, options);
    }
    // Writes the user's files beside the leftovers already there, starts, and checks that
    // the start removed the leftovers and kept the rest, without a word.
    void expectStartRemovesOnly(const QStringList &leftovers, const QStringList &kept)
    {
        // Each kept file gets content, so an existence check afterwards can't be satisfied by a
        // zero-length file that the start recreated.
        for (const QString &path : kept) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write("copy");
        }
        // Leftovers are checked before the start, so their absence afterwards proves they were
        // removed rather than never made.
        for (const QString &path : leftovers)
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        // Cleanup must not turn a normal start into a refusal, so the return code must still be
        // zero.
        EXPECT_EQ(start(), 0);
        // Removing leftovers must happen silently, with no message box of any kind.
        EXPECT_TRUE(script.messages.isEmpty());
        for (const QString &path : leftovers)
            EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        for (const QString &path : kept)
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
    // A UUID in the name keeps each test's single-instance lock apart from other tests and from
    // any running copy of the program.
    QString instanceName = QStringLiteral("polan-test-") + QUuid::createUuid().toString();
    // Records every message and modal dialog the code under test raises, and supplies scripted
    // answers to them.
    test::UiScript script;
};
} // namespace

// A missing database must stop the start with one plain message and no dialog, and nothing may be
// created in its place.
TEST_F(StartupTest, MissingDatabaseEndsWithTheMessageAndNoLogIn)
{
    // The false argument builds the folder without a database file, as the final check on the
    // file's absence relies on.
    test::ProgramFolder folder(false);
    EXPECT_NE(start(), 0);
    EXPECT_EQ(script.texts(), QStringList{"没有找到数据库文件“velmar.mdb”，重新安装软件可能会解决问题。"});
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    // The start must not create an empty database where the missing one should be.
    EXPECT_FALSE(QFile::exists(folder.path() + DatabaseFileName));
    // DM staying null shows that the refused start never set it up.
    EXPECT_EQ(DM, nullptr);
}

// Each way of spoiling the database must end the start with one error, captioned with the
// application title, before any main window appears. The text describes the fault, then explains
// how to restore the newest backup into the program folder. The engine's own findings follow only
// when the engine examined the file, which an empty file never reaches.
TEST_F(StartupTest, AFileThatIsNotWholeIsRefusedWithHowToRestoreABackup)
{
    struct Case
    {
        const char *title;
        std::function<void(const test::ProgramFolder &)> spoil;
        QString what;
        bool detail; // whether the engine's findings follow
    };
    // The three cases cover a zero-byte file, a real database with damaged table pages, and 4096
    // bytes of filler that is no database at all.
    const Case cases[] = {
        {"empty file", [](const test::ProgramFolder &f) { QFile(f.path() + DatabaseFileName).resize(0); },
         QStringLiteral("数据库文件“velmar.mdb”是空的（0 字节），其中没有任何数据。"), false},
        {"damaged pages",
         [](const test::ProgramFolder &f) {
             // The pages of two named tables are damaged, so the engine's check finds unreadable
             // pages.
             f.damageTablePages({QStringLiteral("pactinfo"), QStringLiteral("departset")});
         },
         QStringLiteral("数据库文件“velmar.mdb”已损坏：其中有数据页无法完整读出，继续使用会丢失数据。"), true},
        {"foreign file",
         [](const test::ProgramFolder &f) {
             QFile file(f.path() + DatabaseFileName);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The file is non-empty, so it gets past the empty-file check and must be refused as
             // a foreign file.
             file.write(QByteArray(4096, 'x'));
         },
         QStringLiteral("数据库文件“velmar.mdb”已损坏，或者不是本软件的数据库文件。"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        test::ProgramFolder folder;
        c.spoil(folder);
        // The bytes are read before the start; if the file can't be opened, a fixed marker stands
        // in, so the later comparison fails instead of passing on two empty reads.
        const QByteArray before = [&] {
            QFile file(folder.path() + DatabaseFileName);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }();
        // Several starts run inside one fixture, so the recorded messages and the termination
        // state are reset for each case.
        script.messages.clear();
        ui::resetTermination();
        QWidget *shown = nullptr;

        // The pointer is passed so the test can prove that no main window was built.
        EXPECT_NE(start(&shown), 0);
        EXPECT_EQ(shown, nullptr); // no main window, so no log-in
        ASSERT_EQ(script.messages.size(), 1);
        const QString text = script.messages[0].text;
        EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
        EXPECT_EQ(script.messages[0].caption, ApplicationTitle);
        // The expected prefix names the folder twice: once for the default backup folder under it,
        // and once as the place to copy the backup to.
        const QString expectedStart = c.what
                                      + QStringLiteral(
                                          "\n软件不能使用这个文件，将会退出。\n如有备份，可以用它恢复数据："
                                          "把备份文件夹（默认是“")
                                      + folder.path()
                                      + QStringLiteral("backup”）中最近的备份文件（velmar年月日.bak）复制到程序文件夹“")
                                      + folder.path() + QStringLiteral("”，改名为 velmar.mdb 替换这个文件");
        // Only the start of the text is compared, because any engine details appended after it
        // vary with the damage.
        EXPECT_TRUE(text.startsWith(expectedStart)) << text.toStdString();
        // The detail heading must appear exactly when the case says the engine's findings follow.
        EXPECT_EQ(text.contains(QStringLiteral("\n详细信息：")), c.detail) << text.toStdString();
        // The file is left exactly as it was found.
        QFile after(folder.path() + DatabaseFileName);
        // Opening must succeed: a refused start may neither delete the file nor leave it locked.
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
    }
}

namespace {
// Files of the user's beside every kind of file the program stages, named like staged
// files of all the forms there have been.
struct UserFile
{
    // The folder path ends in a slash, so the folder and the name join by plain concatenation.
    QString folder;
    QString name;
};

// Notes of staged writes are kept in this folder under the program folder; every note left by a
// cut is expected to end up here.
QString staging() { return programFolder() + QStringLiteral("staging"); }

// Runs stage, cut at its first piece written; returns what the cut left.
QStringList leaveCutShort(const QString &target, const std::function<void()> &stage)
{
    // Watches both the target's folder and the staging folder, so leave() can report the staged
    // file and its note together.
    test::CutShort cut({QFileInfo(target).path(), staging()});
    // Arms a fault for the first piece the stage writes, so the write stops before the staged file
    // can be moved onto the target.
    cut.atTheFirstPiece();
    // Only the injected Error is swallowed; any other exception still fails the test.
    try {
        stage();
    } catch (const Error &) {
        // the injected fault
    }
    // Returns the paths the cut left behind, which are the leftovers the next start must remove.
    return cut.leave();
}
} // namespace

// Sets up user files whose names mimic staged files, then interrupts nine staged writes of every
// kind the program makes. The start must remove exactly what the interruptions left and keep every
// user file.
TEST_F(StartupTest, RemovesWhatCutsLeftAndNoFileOfTheUsers)
{
    test::ProgramFolder folder;
    QTemporaryDir chosen;
    QTemporaryDir home;
    // HOME and XDG_CONFIG_HOME point into a temporary home, so the documents folder the program
    // writes exports to is a scratch folder.
    const test::ScopedVariable homeVariable("HOME", home.path());
    const test::ScopedVariable config("XDG_CONFIG_HOME", home.path() + QStringLiteral("/.config"));
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/Documents")));
    // Read only after the variables are set, so the path lies inside the temporary home.
    const QString documents = ui::documentsFolder() + QLatin1Char('/');
    const QString backup = folder.path() + QStringLiteral("backup/");
    const QString reports = folder.path() + QStringLiteral("report/");
    const QString elsewhere = chosen.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(backup) && QDir().mkpath(reports));
    {
        db::Connection connection;
        connection.setDatabase(folder.path() + DatabaseFileName);
        connection.setEncryptionKey(DatabaseKey);
        // A backup path outside the program folder makes the start also clean a backup folder it
        // can only find through the database.
        connection.execute(QStringLiteral("update baseset set BackPath=") + db::quoted(elsewhere));
    }
    // These names reuse the targets' names with random or staged-looking suffixes, and some have a
    // leading dot. They must all survive, including a name of the staged form that no note
    // records.
    const UserFile userFiles[] = {
        {folder.path(), QStringLiteral("velmar.mdb.abcdef")},
        {folder.path(), QStringLiteral(".velmar.mdb.Ab3dE9")},
        {folder.path(), QStringLiteral(".velmar.mdb.polan-staged-abc123")}, // the form, but never noted
        {reports, QStringLiteral("CurrentHt.rmf.backup")},
        {reports, QStringLiteral("合同模板.rmf.202401")},
        {reports, QStringLiteral("CurrentHt.rmf.Ab12Cd")},
        {backup, QStringLiteral("velmar20261213.bak.backup")},
        {backup, QStringLiteral(".velmar20261213.bak.x1Y2z3")},
        {backup, QStringLiteral(".Velmar1213_bak.bak.QQQQQQ")},
        {elsewhere, QStringLiteral("velmar20261213.bak.backup")},
        {elsewhere, QStringLiteral(".velmar20261213.bak.ZzZzZz")},
        {documents, QStringLiteral("报表.pdf.123456")},
        {documents, QStringLiteral(".报表.pdf.Ab12Cd")},
        {documents, QStringLiteral("合同统计图.bmp.abcdef")},
        {documents, QStringLiteral(".导出数据.xlsx.AbCdEf")},
        {documents, QStringLiteral(".导出数据.xlsx.polan-staged-zz9zz9")},
    };
    QStringList kept;
    for (const UserFile &f : userFiles)
        kept.append(f.folder + f.name);

    const QString database = folder.path() + DatabaseFileName;
    // Constructing a StagedCopy does the whole staged copy of the database onto the target.
    const auto copied = [&database](const QString &target) { StagedCopy(database, target); };
    // Writes a small BMP through writeFileReplacing, the way a saved chart is written.
    const auto pictured = [](const QString &target) {
        writeFileReplacing(target, [](QIODevice &file) { return QPixmap(8, 8).save(&file, "BMP"); });
    };
    // Eight targets: a restore over the database, backups under old and current names in both
    // backup folders, a report template, and PDF, picture and spreadsheet exports.
    const struct
    {
        QString target;
        std::function<void(const QString &)> stage;
    } cuts[] = {
        {database, copied}, // a restore
        {backup + QStringLiteral("Velmar1213_bak.bak"), copied},
        {backup + QStringLiteral("velmar20261213.bak"), copied},
        {elsewhere + QStringLiteral("velmar20261213.bak"), copied},
        {reports + QStringLiteral("CurrentHt.rmf"),
         [](const QString &target) { report::saveTemplate(report::ReportTemplate(), target); }},
        {documents + QStringLiteral("报表.pdf"), [](const QString &target) { report::Report().exportPdf(target); }},
        {documents + QStringLiteral("合同统计图.bmp"), pictured},
        {documents + QStringLiteral("导出数据.xlsx"), copied}, // an export kept
    };
    QStringList leftovers;
    // Each stage runs under its own cut, and all the leftovers are collected into one list.
    for (const auto &c : cuts)
        leftovers += leaveCutShort(c.target, [&c] { c.stage(c.target); });
    {
        // A ninth leftover, from a compaction, is cut while the rebuilt file is still open, as if
        // the engine were writing it.
        test::CutShort cut({folder.path(), staging()}); // a compaction, cut as the engine writes
        {
            const StagedFile rebuilt(database);
            cut.now();
        }
        leftovers += cut.leave();
    }
    // Each cut left its staged file and its note.
    EXPECT_EQ(leftovers.filter(QStringLiteral("/staging/")).size(), 9) << leftovers.join(' ').toStdString();
    // 18 is the nine staged files plus their nine notes.
    EXPECT_EQ(leftovers.size(), 18) << leftovers.join(' ').toStdString();
    expectStartRemovesOnly(leftovers, kept);
    // The staging folder must end up empty, so no note outlives the file it describes.
    EXPECT_TRUE(QDir(staging()).isEmpty());
}

// A normal start must close and release everything it opened before it returns.
TEST_F(StartupTest, EndsWithTheConnectionClosedAndTheEngineUnloaded)
{
    test::ProgramFolder folder;
    // The title is cleared first, so the check at the end proves that the start set it.
    ui::setApplicationTitle(QString()); // start-up gives the program its title
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(DM, nullptr);
    // The database engine must be unloaded as well as the connection closed.
    EXPECT_FALSE(db::EngineLoaded());
    EXPECT_EQ(ui::applicationTitle(), QStringLiteral("珀澜合同管理系统 V2.2 单机版"));
}

// A second start under a name already held must return zero with no message and no dialog, and
// must ask the holder to come forward once.
TEST_F(StartupTest, SecondCopyEndsSilentlyAndBringsTheFirstForward)
{
    test::ProgramFolder folder;
    // Takes the lock in this process, standing in for a copy that is already running.
    shell::SingleInstance first(instanceName);
    ASSERT_TRUE(first.acquire());
    int activations = 0;
    // Counts activation requests that reach the holder.
    QObject::connect(&first, &shell::SingleInstance::activationRequested, [&] { ++activations; });

    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_EQ(DM, nullptr);
    // The request arrives through event delivery rather than during start(), so the test waits for
    // it.
    test::waitUntil([&] { return activations > 0; });
    EXPECT_EQ(activations, 1);
}

// A lock file left behind when its holder ends without cleanup must not stop the next start from
// reaching the main window.
TEST_F(StartupTest, ALockLeftByADeadCopyDoesNotBlock)
{
    test::ProgramFolder folder;
    {
        // The lock is acquired and then dropped at the end of the block without release().
        shell::SingleInstance crashed(instanceName);
        ASSERT_TRUE(crashed.acquire());
        // released without cleaning up its lock file, as a crash would leave it
    }
    // The window pointer is the proof that the start went past the instance check.
    QWidget *shown = nullptr;
    EXPECT_EQ(start(&shown), 0);
    EXPECT_NE(shown, nullptr);
}

// Two holders of the same name: the second can acquire only after the first releases.
TEST(SingleInstance, OnlyOneHolderPerName)
{
    const QString name = QStringLiteral("polan-test-") + QUuid::createUuid().toString();
    shell::SingleInstance a(name);
    shell::SingleInstance b(name);
    EXPECT_TRUE(a.acquire());
    EXPECT_FALSE(b.acquire());
    // After the release, the name is free for another holder.
    a.release();
    EXPECT_TRUE(b.acquire());
}
