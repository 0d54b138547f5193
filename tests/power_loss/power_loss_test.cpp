// A power cut at any moment of a save, an import, a deletion, a backup, a restore, a
// compaction or a file written outside the register (a kept export, a template, a
// picture, a PDF):
// each operation runs through the program's windows with every file change recorded,
// and every disk state a power cut can leave is rebuilt (replay.h). In each the
// register opens, passes the engine's integrity check and holds either the whole old
// or the whole new data, only the new once the program announced success; after a
// backup is recorded the backup is whole, through a restore the former register stays
// whole somewhere, also after the start-up clean-up of interrupted copies, and a
// compaction leaves the same data in a whole register in every state. After that
// clean-up no staged file nor its note is left in any state.
#include "app/database_key.h"
#include "app/store/maintenance.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/staging_notes.h"
#include "power_loss/replay.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace polan;
using namespace polan::test;

namespace {
// The libraries the recorded process preloads. Under the address sanitizer built as a
// shared runtime (tests/fuzz/README.md), that runtime refuses to start unless it comes
// first: it then goes before the recorder, whose calls it passes on.
QString preloadedLibraries()
{
    QString libraries = QStringLiteral(POWER_LOSS_RECORDER);
    Dl_info runtime{};
    void *init = dlsym(RTLD_DEFAULT, "__asan_init");
    if (init && dladdr(init, &runtime) && runtime.dli_fname) {
        const QString file = QFile::decodeName(runtime.dli_fname);
        if (file.contains(QLatin1String("asan")) && file.contains(QLatin1String(".so")))
            libraries.prepend(file + QLatin1Char(':'));
    }
    return libraries;
}

// How many states each sync, the mark and the end give; a run by hand may ask for more.
int variantsPerCut()
{
    const int asked = qEnvironmentVariableIntValue("POLAN_POWER_CUT_VARIANTS");
    return asked > 0 ? asked : 8;
}

// What a register file holds, read through the program's own connection (which plays
// a journal left beside it back first, as the next start would).
struct RegisterRead
{
    QString problem; // why it would not open, or what the integrity check said
    QByteArray content;

    bool whole() const { return problem.isEmpty(); }
};

QByteArray tableRows(db::Connection &connection, const QString &table)
{
    db::Query rows(connection);
    rows.setSql(QStringLiteral("select * from \"%1\"").arg(table));
    rows.open();
    QByteArray text = table.toUtf8() + '\n';
    for (rows.first(); !rows.eof(); rows.next()) {
        for (int column = 0; column < rows.fieldCount(); ++column)
            text += rows.field(column).asString().toUtf8() + '\x1f';
        text += '\x1e';
    }
    return text;
}

RegisterRead openRegister(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {QStringLiteral("no file"), {}};
    try {
        db::Connection connection;
        connection.setDatabase(path);
        connection.setEncryptionKey(DatabaseKey);
        db::Query check(connection);
        check.setSql(QStringLiteral("pragma integrity_check"));
        check.open();
        const QString integrity = check.field(0).asString();
        if (integrity != QLatin1String("ok"))
            return {integrity, {}};
        db::Query tables(connection);
        tables.setSql(QStringLiteral("select name from sqlite_master where type='table' order by name"));
        tables.open();
        QCryptographicHash content(QCryptographicHash::Sha1);
        for (tables.first(); !tables.eof(); tables.next())
            content.addData(tableRows(connection, tables.field(0).asString()));
        return {{}, content.result()};
    } catch (const Error &e) {
        return {e.text(), {}};
    }
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same file beside the same journal reads the same: each is opened once (an
// opening derives the key, the slowest part of a state's check).
RegisterRead readRegister(const QString &path)
{
    static QHash<QByteArray, RegisterRead> known;
    QCryptographicHash files(QCryptographicHash::Sha1);
    files.addData(QFileInfo::exists(path) ? contentsOf(path) + '\1' : QByteArray());
    files.addData(contentsOf(path + QStringLiteral("-journal")));
    const QByteArray key = files.result();
    const auto found = known.constFind(key);
    return found != known.cend() ? *found : *known.insert(key, openRegister(path));
}

class PowerLoss : public ::testing::Test
{
protected:
    void TearDown() override { setProgramFolder(QString()); }

    // Runs the operation in a process of its own with the recorder preloaded.
    void record(const char *operation)
    {
        ASSERT_TRUE(m_work.isValid());
        m_tree = QFileInfo(m_work.path()).canonicalFilePath() + QStringLiteral("/tree");
        ASSERT_TRUE(QDir().mkpath(m_tree));
        const QString log = m_work.path() + QStringLiteral("/log");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), preloadedLibraries());
        environment.insert(QStringLiteral("POLAN_RECORD_LOG"), log);
        environment.insert(QStringLiteral("POLAN_RECORD_ROOT"), m_tree);
        environment.insert(QStringLiteral("POLAN_RECORDED_OPERATION"), QLatin1String(operation));
        environment.insert(QStringLiteral("TMPDIR"), m_tree); // the program folder and the test's others
        environment.remove(QStringLiteral("GTEST_SHUFFLE"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForFinished(-1));
        ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

        QString error;
        const std::vector<RecordedCall> calls = readRecording(log, &error);
        ASSERT_FALSE(calls.empty()) << error.toStdString();
        ASSERT_TRUE(std::any_of(calls.begin(), calls.end(), [](const RecordedCall &c) { return c.kind == 'M'; }))
            << "no success was announced";
        m_replay = std::make_unique<PowerCutReplay>(calls);
        ASSERT_TRUE(m_replay->problems().isEmpty()) << m_replay->problems().join('\n').toStdString();
        const QStringList databases = m_replay->initial().files.keys().filter(
            QRegularExpression(QLatin1Char('/') + QRegularExpression::escape(DatabaseFileName) + QLatin1Char('$')));
        ASSERT_EQ(databases.size(), 1);
        m_database = databases.first();
        m_programFolder = QFileInfo(m_database).path() + QLatin1Char('/');
        const QStringList known = m_replay->initial().files.keys() + m_replay->final().files.keys();
        m_known = QSet<QString>(known.begin(), known.end());
    }

    // Puts the state on the disk where the operation ran, so that the paths the
    // register holds (the backup folder) lead into it.
    void write(const DiskState &state) const
    {
        setProgramFolder(QString());
        QDir(m_tree).removeRecursively();
        QStringList folders(state.folders.begin(), state.folders.end());
        std::sort(folders.begin(), folders.end());
        for (const QString &folder : folders)
            QDir().mkpath(folder);
        for (auto it = state.files.cbegin(); it != state.files.cend(); ++it) {
            QFile file(it.key());
            if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
                ADD_FAILURE() << "cannot write " << it.key().toStdString();
        }
        if (QFileInfo::exists(m_programFolder))
            QFile::link(QStringLiteral(POLAN_PROGRAM_DIR "/vm_data.so"), m_programFolder + QStringLiteral("vm_data.so"));
        setProgramFolder(m_programFolder);
    }

    RegisterRead readState(const DiskState &state) const
    {
        write(state);
        return readRegister(m_database);
    }

    // Runs what the next start clears before anyone could look at the copies, and says
    // which files it left of those the operation neither began nor ended with (a journal
    // aside, which the register's opening plays back): staged files or their notes.
    QString strayAfterStartUp() const
    {
        removeStagedLeftovers();
        QStringList left;
        for (QDirIterator it(m_tree, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (!m_known.contains(path) && !path.endsWith(QLatin1String("-journal")))
                left.append(path);
        }
        return left.isEmpty() ? QString() : QStringLiteral("the start-up clean-up left: ") + left.join(' ');
    }

    using StateCheck = std::function<QString(const RegisterRead &database)>;

    // Checks every state; extra looks further at a state on the disk and says what is
    // wrong with it. An operation that keeps the data must change the file instead.
    enum class Change { Data, FileOnly };
    void checkEveryState(const StateCheck &extra = {}, Change change = Change::Data)
    {
        before = readState(m_replay->initial());
        after = readState(m_replay->final());
        EXPECT_TRUE(before.whole()) << before.problem.toStdString();
        EXPECT_TRUE(after.whole()) << after.problem.toStdString();
        if (change == Change::Data) {
            EXPECT_NE(before.content, after.content) << "the operation changed nothing";
        } else {
            EXPECT_EQ(before.content, after.content) << "the operation changed the data";
            EXPECT_LT(m_replay->final().files.value(m_database).size(), m_replay->initial().files.value(m_database).size())
                << "the file did not shrink";
        }
        EXPECT_TRUE(m_replay->namesNotSyncedByMark().isEmpty())
            << "names not synced when success was shown: " << m_replay->namesNotSyncedByMark().join(", ").toStdString();

        checkEveryCut([&](const DiskState &state) {
            const RegisterRead database = readState(state);
            if (!database.whole())
                return database.problem;
            if (state.afterMark && database.content != after.content)
                return QStringLiteral("success was shown, but the data is not the new");
            if (database.content != after.content && database.content != before.content)
                return QStringLiteral("neither the old nor the new data");
            return extra ? extra(database) : QString();
        });
    }

    // Says of every state a power cut can leave what is wrong with it, if anything.
    void checkEveryCut(const std::function<QString(const DiskState &)> &wrongWith)
    {
        const std::vector<DiskState> states = m_replay->powerCuts(variantsPerCut(), 2718);
        QMap<QString, QStringList> failures; // the states by what is wrong with them
        for (size_t i = 0; i < states.size(); ++i) {
            const QString wrong = wrongWith(states[i]);
            if (!wrong.isEmpty())
                failures[wrong].append(QString::number(i));
        }
        QStringList report;
        for (auto it = failures.cbegin(); it != failures.cend(); ++it)
            report.append(QStringLiteral("%1 (%2 states: %3)").arg(it.key()).arg(it->size()).arg(it->join(' ')));
        EXPECT_TRUE(failures.isEmpty()) << "of " << states.size() << " states:\n" << report.join('\n').toStdString();
        std::printf("%zu power-cut states checked\n", states.size());
    }

    // The one new file the operation writes (its name matching pattern, its bytes
    // beginning with start): there whole once named (after the mark), whole in any state
    // where it is there, and nothing stray after the next start.
    void checkNewFileWhole(const char *operation, const QString &pattern, const QByteArray &start)
    {
        record(operation);
        ASSERT_FALSE(HasFatalFailure());
        const QStringList added = addedFiles(pattern);
        ASSERT_EQ(added.size(), 1);
        const QString path = added.first();
        const QByteArray whole = m_replay->final().files.value(path);
        ASSERT_TRUE(whole.startsWith(start));
        EXPECT_TRUE(m_replay->namesNotSyncedByMark().isEmpty())
            << "names not synced when the file was named: " << m_replay->namesNotSyncedByMark().join(", ").toStdString();
        checkEveryCut([&](const DiskState &state) {
            write(state);
            const QString stray = strayAfterStartUp();
            QFile file(path);
            const bool there = file.exists();
            const QByteArray now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (state.afterMark && now != whole)
                return QStringLiteral("the file was named, but it is not there whole");
            if (there && now != whole)
                return QStringLiteral("a file that is not whole");
            return stray;
        });
    }

    // The files in the final state that the operation added, by name pattern.
    QStringList addedFiles(const QString &pattern) const
    {
        const QMap<QString, QByteArray> start = m_replay->initial().files;
        QStringList added;
        const QRegularExpression name(QRegularExpression::wildcardToRegularExpression(pattern));
        for (const QString &path : m_replay->final().files.keys())
            if (!start.contains(path) && name.match(QFileInfo(path).fileName()).hasMatch())
                added.append(path);
        return added;
    }

    QString m_programFolder;
    QString m_database;
    RegisterRead before;
    RegisterRead after;
    std::unique_ptr<PowerCutReplay> m_replay;

private:
    QTemporaryDir m_work;
    QString m_tree;
    QSet<QString> m_known; // the files at the start and at the end
};

TEST_F(PowerLoss, ContractSave)
{
    record("ContractSave");
    ASSERT_FALSE(HasFatalFailure());
    checkEveryState();
}

TEST_F(PowerLoss, Import)
{
    record("Import");
    ASSERT_FALSE(HasFatalFailure());
    checkEveryState();
}

TEST_F(PowerLoss, Deletion)
{
    record("Deletion");
    ASSERT_FALSE(HasFatalFailure());
    checkEveryState();
}

TEST_F(PowerLoss, BackupIsWholeOnceRecorded)
{
    record("Backup");
    ASSERT_FALSE(HasFatalFailure());
    const QStringList backups = addedFiles(BackupFilePattern);
    ASSERT_EQ(backups.size(), 1);
    // In a folder the register names only once the backup is recorded.
    checkEveryState([&](const RegisterRead &database) {
        const QString stray = strayAfterStartUp();
        if (!stray.isEmpty())
            return stray;
        if (database.content != after.content)
            return QString(); // not recorded yet
        const RegisterRead backup = readRegister(backups.first());
        if (!backup.whole())
            return QStringLiteral("the backup date is recorded, the backup is not whole: ") + backup.problem;
        return backup.content == before.content ? QString() : QStringLiteral("the backup holds other data");
    });
}

TEST_F(PowerLoss, RestoreKeepsTheFormerRegisterWhole)
{
    record("Restore");
    ASSERT_FALSE(HasFatalFailure());
    checkEveryState([&](const RegisterRead &database) {
        const QString stray = strayAfterStartUp();
        if (!stray.isEmpty())
            return stray;
        if (database.content == before.content)
            return QString();
        const QDir backupFolder(m_programFolder + QStringLiteral("backup"));
        for (const QString &name : backupFolder.entryList({QStringLiteral("Velmar*_bak*.bak")}, QDir::Files)) {
            const RegisterRead copy = readRegister(backupFolder.filePath(name));
            if (copy.whole() && copy.content == before.content)
                return QString();
        }
        return QStringLiteral("the register was replaced and no safety copy holds the former one");
    });
}

TEST_F(PowerLoss, AKeptExportIsOnTheDiskWhenItsPlaceIsShownAndLeavesNoCopyAfterTheNextStart)
{
    record("KeptExport");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(m_replay->namesNotSyncedByMark().isEmpty())
        << "names not synced when the place was shown: " << m_replay->namesNotSyncedByMark().join(", ").toStdString();
    const QStringList kept = addedFiles(QStringLiteral("导出数据*.xlsx"));
    ASSERT_EQ(kept.size(), 1);
    const QByteArray whole = m_replay->final().files.value(kept.first());
    EXPECT_TRUE(whole.startsWith("PK")); // a workbook
    int shown = 0;
    checkEveryCut([&](const DiskState &state) {
        shown += state.afterMark ? 1 : 0;
        if (state.afterMark && state.files.value(kept.first()) != whole)
            return QStringLiteral("the place was shown, but the export there is not whole");
        write(state);
        return strayAfterStartUp();
    });
    EXPECT_GT(shown, 0);
}

TEST_F(PowerLoss, CompactionKeepsAWholeRegister)
{
    record("Compaction");
    ASSERT_FALSE(HasFatalFailure());
    checkEveryState([&](const RegisterRead &) { return strayAfterStartUp(); }, Change::FileOnly);
}

TEST_F(PowerLoss, TemplateSaveIsWholeOnceDoneAndLeavesNoCopyAfterTheNextStart)
{
    record("TemplateSave");
    ASSERT_FALSE(HasFatalFailure());
    const QString path = m_programFolder + QStringLiteral("report/wldwzl.rmf");
    const QByteArray old = m_replay->initial().files.value(path);
    const QByteArray saved = m_replay->final().files.value(path);
    ASSERT_FALSE(old.isEmpty());
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_NE(old, saved);
    EXPECT_TRUE(m_replay->namesNotSyncedByMark().isEmpty())
        << "names not synced when the save was done: " << m_replay->namesNotSyncedByMark().join(", ").toStdString();
    checkEveryCut([&](const DiskState &state) {
        write(state);
        const QString stray = strayAfterStartUp();
        QFile file(path);
        const QByteArray now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (state.afterMark && now != saved)
            return QStringLiteral("the save was done, but the file is not the new template");
        if (now != old && now != saved)
            return QStringLiteral("neither the old nor the new template");
        return stray;
    });
}

TEST_F(PowerLoss, ChartPictureIsWholeOnceNamedAndLeavesNoCopyAfterTheNextStart)
{
    checkNewFileWhole("ChartPicture", QStringLiteral("*.bmp"), "BM");
}

TEST_F(PowerLoss, PdfIsWholeOnceNamedAndLeavesNoCopyAfterTheNextStart)
{
    checkNewFileWhole("PdfExport", QStringLiteral("*.pdf"), "%PDF");
}
} // namespace

// ---- the replay itself -----------------------------------------------------------------

namespace {
RecordedCall call(char kind, const QString &path = {}, const QString &path2 = {}, const QByteArray &data = {})
{
    return {kind, path, path2, 0, data};
}

// The contents the file has in the states after the mark ("" where it is missing).
QSet<QByteArray> contentsAfterMark(const PowerCutReplay &replay, const QString &path)
{
    QSet<QByteArray> seen;
    for (const DiskState &state : replay.powerCuts(8, 1))
        if (state.afterMark)
            seen.insert(state.files.value(path));
    return seen;
}

TEST(PowerCutReplay, ARenameIsCertainOnlyOnceItsFolderIsSynced)
{
    const QByteArray old(100, 'o'), fresh(100, 'n');
    for (const bool folderSynced : {false, true}) {
        SCOPED_TRACE(folderSynced ? "folder synced" : "folder not synced");
        std::vector<RecordedCall> calls{call('F', "/r"),        call('I', "/r/a", {}, old),
                                        call('C', "/r/.a.new"), call('W', "/r/.a.new", {}, fresh),
                                        call('S', "/r/.a.new"), call('R', "/r/.a.new", "/r/a")};
        if (folderSynced)
            calls.push_back(call('S', "/r"));
        calls.push_back(call('M'));
        const PowerCutReplay replay(calls);
        ASSERT_TRUE(replay.problems().isEmpty());
        EXPECT_EQ(replay.initial().files.value("/r/a"), old);
        EXPECT_EQ(replay.final().files.value("/r/a"), fresh);
        EXPECT_EQ(contentsAfterMark(replay, "/r/a"),
                  (folderSynced ? QSet<QByteArray>{fresh} : QSet<QByteArray>{old, fresh}));
        EXPECT_EQ(replay.namesNotSyncedByMark(),
                  folderSynced ? QStringList() : QStringList{QStringLiteral("R /r/.a.new /r/a")});
    }
}

TEST(PowerCutReplay, WritesAreCertainOnlyOnceTheFileIsSyncedAndMayBeTornBefore)
{
    const QByteArray old(1024, 'o'), fresh(1024, 'n');
    for (const bool fileSynced : {false, true}) {
        SCOPED_TRACE(fileSynced ? "file synced" : "file not synced");
        std::vector<RecordedCall> calls{call('F', "/r"), call('I', "/r/a", {}, old), call('W', "/r/a", {}, fresh)};
        if (fileSynced)
            calls.push_back(call('S', "/r/a"));
        calls.push_back(call('M'));
        const PowerCutReplay replay(calls);
        ASSERT_TRUE(replay.problems().isEmpty());
        const QByteArray torn = fresh.left(512) + old.mid(512);
        EXPECT_EQ(contentsAfterMark(replay, "/r/a"),
                  (fileSynced ? QSet<QByteArray>{fresh} : QSet<QByteArray>{old, fresh, torn}));
    }
}

TEST(PowerCutReplay, CallsOnFilesItNeverSawAreReported)
{
    const PowerCutReplay replay({call('F', "/r"), call('W', "/r/unknown", {}, "x"), call('X', "/r/b", "sendfile")});
    EXPECT_EQ(replay.problems(), (QStringList{QStringLiteral("W on a file the log never made: /r/unknown"),
                                              QStringLiteral("X /r/b cannot be replayed (sendfile)")}));
}
} // namespace
