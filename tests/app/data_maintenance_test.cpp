/*
 * Drives the data maintenance windows (backup, restore, compaction and data initialisation)
 * against the fixture's database file in the program folder and the data module's connection
 * DM->UniCon1. Each window is shown modally through runModal: the UiScript runs the driver while
 * the window is up and records every message box, answering Yes unless told otherwise. ChosenPaths
 * answers the folder and file dialogs, and CopyFault is called after each written piece of a file
 * copy, either to observe the window mid-copy or to fail the write. Each test checks the messages,
 * the files left in the folders and the rows, read either through the module's connection or
 * through a separate connection to another file.
 */
#include "app/compaction.h"
#include "app/databackup.h"
#include "app/database_key.h"
#include "app/database_restore.h"
#include "app/dataclearall.h"
#include "app/datarestore.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/lite_call.h"
#include "platform/shell/staged_copy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/progress_window.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

using namespace polan;

namespace {
// The caption most of these windows give their messages; failures of the clearing use the
// program's title instead.
const QString Hint = QStringLiteral("提示");
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

// An unreadable or missing file gives an empty array, so it compares equal to an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open ends only this helper; the calling test goes on and fails later on what it finds.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The names in a folder, hidden ones too, sorted.
QStringList entries(const QString &folder)
{
    // Hidden names are listed too, so a leftover dot-file in a folder makes a listing differ.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The names in the program folder, once no note of a staged file is left in its staging/
// (made by the first file staged, and kept).
QStringList settledEntries(const QString &programFolder)
{
    // EXPECT rather than ASSERT, so a leftover note is reported and the listing is still returned
    // for the caller's own check.
    EXPECT_TRUE(entries(programFolder + QStringLiteral("staging")).isEmpty()) << "a note of a staged file is left";
    QStringList names = entries(programFolder);
    // The staging folder stays once made, so it is dropped here and the expected listings need not
    // depend on whether anything was staged.
    names.removeOne(QStringLiteral("staging"));
    return names;
}

// Answers the folder and open-file dialogs for the life of the object and records them.
class ChosenPaths
{
public:
    // One recorder serves both choosers, so a request from either dialog lands in the same list;
    // an empty answer stands for a cancelled dialog.
    explicit ChosenPaths(const QString &answer)
    {
        auto record = [this, answer](const ui::FileDialogRequest &request) {
            requests.append(request);
            return answer;
        };
        ui::setFolderChooser(record);
        ui::setOpenFileChooser(record);
    }
    // The recorder captures this, so both hooks are cleared before the object goes; without that,
    // a later dialog would call into a destroyed object.
    ~ChosenPaths()
    {
        ui::setFolderChooser({});
        ui::setOpenFileChooser({});
    }
    QList<ui::FileDialogRequest> requests;
};

class DataMaintenanceTest : public test::DatabaseTest
{
protected:
    // Shows the window modally; the driver works it while it is shown.
    int runModal(QDialog &window, const std::function<void()> &driver)
    {
        // The driver is registered before the window is shown, so it runs while showModal is still
        // waiting; the window's result code is returned.
        script.onModal([&driver](QDialog *) { driver(); });
        return ui::showModal(&window);
    }

    // folder->path() ends in a separator, so the file name is appended directly.
    QString database() const { return folder->path() + DatabaseFileName; }
    QStringList departments() const
    {
        return selectColumn(QStringLiteral("select departname from departset order by id"));
    }
    // The departments of a database file apart from the data module.
    static QStringList departmentsIn(const QString &path)
    {
        db::Connection connection;
        connection.setDatabase(path);
        connection.setEncryptionKey(DatabaseKey);
        db::Query q(connection);
        q.setSql(QStringLiteral("select departname from departset order by id"));
        q.open();
        QStringList values;
        for (q.first(); !q.eof(); q.next())
            values.append(q.field(0).asString());
        return values;
    }
    // The stored backup folder and the time of the last backup, in that order.
    QStringList backupSettings() const
    {
        const auto q = select(QStringLiteral("select BackPath, LastBackDate from baseset"));
        return {q->field(0).asString(), q->field(1).asString()};
    }

    test::UiScript script;
};

using DataBackupTest = DataMaintenanceTest;
} // namespace

// ---- backup ---------------------------------------------------------------------------

TEST_F(DataBackupTest, ShowsTheStoredFolderAndDateOrProposesTheProgramsBackupFolder)
{
    // With nothing stored, the edit proposes the program folder's backup/ subfolder and the label
    // says no backup has been made yet.
    Tfrmdatabackup window;
    runModal(window, [&] {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("数据备份"));
        EXPECT_EQ(test::child<QLineEdit>(&window, "BackPathEdt")->text(), folder->path() + QStringLiteral("backup/"));
        EXPECT_EQ(test::child<QLabel>(&window, "Lbllastback")->text(), QStringLiteral("暂时还未备份过数据"));
        EXPECT_TRUE(test::child<QLineEdit>(&window, "BackPathEdt")->isReadOnly());
        EXPECT_FALSE(test::child<QProgressBar>(&window, "ProgressBar1")->isVisible());
        EXPECT_EQ(test::child<QPushButton>(&window, "PathSearchBtn")->toolTip(),
                  QStringLiteral("选择备份数据存放位置"));
    });

    // Stored values are shown exactly as they are stored.
    exec(QStringLiteral("update baseset set BackPath='/srv/备份/', LastBackDate='2024-03-05 08:09:10'"));
    Tfrmdatabackup again;
    runModal(again, [&] {
        EXPECT_EQ(test::child<QLineEdit>(&again, "BackPathEdt")->text(), QStringLiteral("/srv/备份/"));
        EXPECT_EQ(test::child<QLabel>(&again, "Lbllastback")->text(), QStringLiteral("2024-03-05 08:09:10"));
    });
}

// The chosen folder is shown with exactly one trailing separator: a bare root stays as it is, and
// a cancelled dialog (an empty answer) leaves the earlier text.
TEST_F(DataBackupTest, ChosenFolderEndsInOneSeparator)
{
    struct Case
    {
        QString chosen;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("/srv/data"), QStringLiteral("/srv/data/")},
        {QStringLiteral("/"), QStringLiteral("/")},
        {QString(), QStringLiteral("/earlier/")}, // cancelled
    };
    // Each case must ask once, with the window's title and the edit's current text as the start
    // folder.
    for (const Case &c : cases) {
        ChosenPaths chosen(c.chosen);
        Tfrmdatabackup window;
        runModal(window, [&] {
            test::child<QLineEdit>(&window, "BackPathEdt")->setText(QStringLiteral("/earlier/"));
            test::child<QPushButton>(&window, "PathSearchBtn")->click();
            EXPECT_EQ(test::child<QLineEdit>(&window, "BackPathEdt")->text(), c.shown) << c.chosen.toStdString();
        });
        ASSERT_EQ(chosen.requests.size(), 1);
        EXPECT_EQ(chosen.requests[0].title, QStringLiteral("选择备份路径"));
        EXPECT_EQ(chosen.requests[0].startFolder, QStringLiteral("/earlier/"));
    }
}

// Two backups on the same day write the same file name, so the folder ends up with one file that
// holds both departments, the second copy having replaced the first.
TEST_F(DataBackupTest, BackupWritesOneFilePerDayHoldingTheLatestCopy)
{
    QTemporaryDir target;
    ChosenPaths chosen(target.path());
    // The expected name is built by hand from the day, so it also checks the name the window uses.
    const QString file = target.path() + QStringLiteral("/velmar")
                         + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".bak");
    for (const QString &department : {QStringLiteral("第一次"), QStringLiteral("第二次")}) {
        exec(QStringLiteral("insert into departset(departname) values ('%1')").arg(department));
        script.messages.clear();
        Tfrmdatabackup window;
        const int result = runModal(window, [&] {
            // ChosenPaths answers the folder button with the temporary folder, so the backup goes
            // there.
            test::child<QPushButton>(&window, "PathSearchBtn")->click();
            test::child<QPushButton>(&window, "BackBtn")->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        test::expectMessages(script, {{QStringLiteral("确实要备份数据吗？"), Hint, ui::Icon::Question},
                                      {QStringLiteral("数据已成功备份为〖") + file + QStringLiteral("〗文件！"), Hint,
                                       ui::Icon::Information}});
    }
    EXPECT_EQ(entries(target.path()), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(departmentsIn(file), (QStringList{"第一次", "第二次"}));

    // After a backup the folder is stored with a trailing separator and the time within a minute
    // of now.
    const QStringList stored = backupSettings();
    EXPECT_EQ(stored[0], target.path() + QLatin1Char('/'));
    const QDateTime when = QDateTime::fromString(stored[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(when.isValid()) << stored[1].toStdString();
    EXPECT_LE(qAbs(when.secsTo(QDateTime::currentDateTime())), 60);

    // The next showing offers the folder and date of this backup.
    Tfrmdatabackup next;
    // The next showing offers the stored folder and time just written.
    runModal(next, [&] {
        EXPECT_EQ(test::child<QLineEdit>(&next, "BackPathEdt")->text(), stored[0]);
        EXPECT_EQ(test::child<QLabel>(&next, "Lbllastback")->text(), stored[1]);
    });
}

// A blank folder, a missing folder and a No to the question each end the window rejected, leave
// the no-backup marker and an empty date stored, and write no file.
TEST_F(DataBackupTest, RefusalsAndNoWriteNothing)
{
    QTemporaryDir existing;
    struct Case
    {
        QString folder;
        QVector<test::ExpectedMessage> messages;
    };
    const Case cases[] = {
        {QStringLiteral("  "), {{QStringLiteral("请选择数据备份路径！"), Hint, ui::Icon::Information}}},
        {existing.path() + QStringLiteral("/missing/"),
         {{QStringLiteral("存放备份文件的目标文件夹不存在！"), QStringLiteral("请检查"), ui::Icon::Warning}}},
        {existing.path() + QLatin1Char('/'), {{QStringLiteral("确实要备份数据吗？"), Hint, ui::Icon::Question}}},
    };
    for (const Case &c : cases) {
        script.messages.clear();
        // No is set before every case; the first two cases are refused before the question is
        // asked, so only the third one uses it.
        script.answer(ui::No);
        Tfrmdatabackup window;
        const int result = runModal(window, [&] {
            test::child<QLineEdit>(&window, "BackPathEdt")->setText(c.folder);
            test::child<QPushButton>(&window, "BackBtn")->click();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        test::expectMessages(script, c.messages);
        EXPECT_EQ(backupSettings(), (QStringList{NoBackupFolderMarker, QString()}));
        EXPECT_TRUE(entries(existing.path()).isEmpty());
    }
}

// The earlier folder and time are stored first, to show that a failed copy keeps them.
TEST_F(DataBackupTest, FailedCopyRecordsNothingSaysWhyAndKeepsTheWindowOpen)
{
    exec(QStringLiteral("update baseset set BackPath='/earlier/', LastBackDate='2024-03-05 08:09:10'"));
    QTemporaryDir target;
    // A folder under the backup's name cannot be replaced by a file.
    const QString blocked = target.path() + QLatin1Char('/') + backupFileName(QDate::currentDate());
    // A folder that carries the backup file's name makes the copy fail when it tries to replace
    // it.
    ASSERT_TRUE(QDir().mkpath(blocked));
    Tfrmdatabackup window;
    const int result = runModal(window, [&] {
        test::child<QLineEdit>(&window, "BackPathEdt")->setText(target.path() + QLatin1Char('/'));
        test::child<QPushButton>(&window, "BackBtn")->click();
        // Checked inside the driver: after a failure the window is still shown, waiting for
        // another try.
        EXPECT_TRUE(window.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // The first message is the question; the second gives the cause and the system's own error
    // text.
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].text,
              QStringLiteral("备份失败！\n无法替换文件“") + blocked
                  + QStringLiteral("”：那里已有一个同名的文件夹。请移走或改名后再试。\n详细信息：Is a directory"));
    EXPECT_EQ(script.messages[1].caption, Hint);
    EXPECT_EQ(script.messages[1].icon, ui::Icon::Error);
    // Neither the folder nor the time of a backup that was not made is recorded.
    EXPECT_EQ(backupSettings(), (QStringList{QStringLiteral("/earlier/"), QStringLiteral("2024-03-05 08:09:10")}));
    EXPECT_EQ(entries(target.path()), QStringList{QFileInfo(blocked).fileName()});
}

namespace {
// Calls the check after each piece of a copy is written and fails the write with the
// error number it returns (0 lets the copy go on).
class CopyFault
{
public:
    // Installs the hook for the object's lifetime only, so copies in later tests run unobserved
    // and unfailed.
    explicit CopyFault(std::function<int()> check) { setCopyFaultHook(std::move(check)); }
    ~CopyFault() { setCopyFaultHook({}); }
};
} // namespace

TEST_F(DataBackupTest, BackupCutShortShowsNoBackupWhileTheCopyIsWritten)
{
    QTemporaryDir target;
    QList<QStringList> recordedDuringTheCopy;
    // Reads the stored settings after each written piece, while the copy is still going on.
    CopyFault observe([&] {
        recordedDuringTheCopy.append(backupSettings());
        return 0;
    });
    Tfrmdatabackup window;
    runModal(window, [&] {
        test::child<QLineEdit>(&window, "BackPathEdt")->setText(target.path() + QLatin1Char('/'));
        test::child<QPushButton>(&window, "BackBtn")->click();
    });
    // Killed at any point of the copy, the program would leave no record of a backup.
    ASSERT_FALSE(recordedDuringTheCopy.isEmpty());
    for (const QStringList &recorded : recordedDuringTheCopy)
        EXPECT_EQ(recorded, (QStringList{NoBackupFolderMarker, QString()}));
    // Only once the copy is complete is the new folder stored.
    EXPECT_EQ(backupSettings()[0], target.path() + QLatin1Char('/'));
}

// The earlier backup of the day is put in place first, to show that a failing copy leaves it
// untouched.
TEST_F(DataBackupTest, FullDiskKeepsTheEarlierBackupAndSaysWhatToDo)
{
    QTemporaryDir target;
    const QString file = target.path() + QLatin1Char('/') + backupFileName(QDate::currentDate());
    writeFile(file, "the earlier backup of today");
    // Every written piece fails with a full disk, so the very first piece already stops the copy.
    CopyFault full([] { return ENOSPC; });
    Tfrmdatabackup window;
    runModal(window, [&] {
        test::child<QLineEdit>(&window, "BackPathEdt")->setText(target.path() + QLatin1Char('/'));
        test::child<QPushButton>(&window, "BackBtn")->click();
    });
    test::expectMessages(script,
                         {{QStringLiteral("确实要备份数据吗？"), Hint, ui::Icon::Question},
                          {QStringLiteral("备份失败！\n无法写入文件“") + file
                               + QStringLiteral("”：磁盘空间不足。请清理磁盘，或者换一个空间足够的磁盘或文件夹后再试。"
                                                "\n详细信息：No space left on device"),
                           Hint, ui::Icon::Error}});
    EXPECT_EQ(backupSettings(), (QStringList{NoBackupFolderMarker, QString()}));
    // One file left, still holding its old bytes: the failed copy leaves neither a half-written
    // file nor a replaced one.
    EXPECT_EQ(entries(target.path()), QStringList{QFileInfo(file).fileName()}); // no half copy left
    EXPECT_EQ(contents(file), QByteArray("the earlier backup of today"));
}

// The cancel press is queued before the backup starts, so it lands during the check, which comes
// before the copy.
TEST_F(DataBackupTest, CancelBeforeTheCopyWritesNothingAndRecordsNothing)
{
    QTemporaryDir target;
    bool copied = false;
    CopyFault observe([&] {
        copied = true;
        return 0;
    });
    Tfrmdatabackup window;
    const int result = runModal(window, [&] {
        test::child<QLineEdit>(&window, "BackPathEdt")->setText(target.path() + QLatin1Char('/'));
        // Pressed while the check runs: heard as soon as the window lets events through.
        QMetaObject::invokeMethod(test::child<QPushButton>(&window, "CancelBtn"), &QPushButton::click, Qt::QueuedConnection);
        test::child<QPushButton>(&window, "BackBtn")->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    test::expectMessages(script, {{QStringLiteral("确实要备份数据吗？"), Hint, ui::Icon::Question}});
    // The hook never ran, so not a single piece of the copy was written.
    EXPECT_FALSE(copied);
    EXPECT_TRUE(entries(target.path()).isEmpty());
    EXPECT_EQ(backupSettings(), (QStringList{NoBackupFolderMarker, QString()}));
}

// About 1400 rows of 3600 hex characters each make the database several megabytes, so the copy
// reports many pieces.
TEST_F(DataBackupTest, TheBarFollowsTheCheckThenTheCopyWhichCannotBeCancelled)
{
    // Notices with long texts make a file of several pieces to copy.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) "
                        "INSERT INTO tongzhi (tzbh, tzmc, tznr) SELECT printf('TZ%05d', i), '通知', "
                        "hex(randomblob(1800)) FROM n"));
    QTemporaryDir target;
    Tfrmdatabackup window;
    auto *bar = test::child<QProgressBar>(&window, "ProgressBar1");
    auto *cancel = test::child<QPushButton>(&window, "CancelBtn");
    QList<int> barDuringTheCopy;
    QList<bool> cancelDuringTheCopy;
    // The bar and the cancel button are read at each written piece.
    CopyFault observe([&] {
        barDuringTheCopy.append(bar->value());
        cancelDuringTheCopy.append(cancel->isEnabled());
        return 0;
    });
    runModal(window, [&] {
        test::child<QLineEdit>(&window, "BackPathEdt")->setText(target.path() + QLatin1Char('/'));
        test::child<QPushButton>(&window, "BackBtn")->click();
    });
    ASSERT_GE(barDuringTheCopy.size(), 4);
    // The check is the first half of the work, so the bar reads 50 at the first piece of the copy.
    EXPECT_EQ(barDuringTheCopy.first(), 50); // the check done, half of the work
    // The bar rises strictly with each piece and stays below 100 until the copy ends.
    for (int i = 1; i < barDuringTheCopy.size(); ++i)
        EXPECT_GT(barDuringTheCopy[i], barDuringTheCopy[i - 1]);
    EXPECT_LT(barDuringTheCopy.last(), 100);
    EXPECT_EQ(bar->value(), 100);
    // Cancel is disabled during the whole copy and enabled again once the backup is done.
    EXPECT_EQ(cancelDuringTheCopy, QList<bool>(barDuringTheCopy.size(), false));
    EXPECT_TRUE(cancel->isEnabled());
}

// A file that cannot be read completely must not replace a good backup of the same day.
TEST_F(DataBackupTest, DamagedDatabaseIsNotCopiedOverGoodBackups)
{
    QTemporaryDir target;
    const QString file = target.path() + QLatin1Char('/') + backupFileName(QDate::currentDate());
    writeFile(file, "the earlier backup of today");
    // The connection is closed while the pages are damaged and reopened afterwards, so the damage
    // is what the program then reads.
    DM->UniCon1.close();
    folder->damageTablePages({QStringLiteral("departset"), QStringLiteral("pactinfo")});
    DM->UniCon1.open();

    Tfrmdatabackup window;
    runModal(window, [&] {
        test::child<QLineEdit>(&window, "BackPathEdt")->setText(target.path() + QLatin1Char('/'));
        test::child<QPushButton>(&window, "BackBtn")->click();
        EXPECT_TRUE(window.isVisible());
    });
    ASSERT_EQ(script.messages.size(), 2);
    const QString text = script.messages[1].text;
    // Only the start of the message is fixed; the details that follow come from the engine.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("备份失败！\n数据库文件“velmar.mdb”已损坏：")
        + QStringLiteral("其中有数据页无法完整读出，继续使用会丢失数据。损坏的文件不能备份，以免它替换完好的备份。")
        + QStringLiteral("请用“数据维护→数据恢复”从以前的备份恢复数据。\n详细信息：")))
        << text.toStdString();
    EXPECT_EQ(script.messages[1].icon, ui::Icon::Error);
    EXPECT_EQ(backupSettings(), (QStringList{NoBackupFolderMarker, QString()}));
    EXPECT_EQ(entries(target.path()), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(contents(file), QByteArray("the earlier backup of today"));
}

// ---- restore --------------------------------------------------------------------------

namespace {
class DataRestoreTest : public DataMaintenanceTest
{
protected:
    // The safety copy made before each restore: the program folder's backup/ subfolder, with a
    // name built from the month and day only.
    QString safetyCopy() const
    {
        return folder->path() + QStringLiteral("backup/Velmar") + QDate::currentDate().toString(QStringLiteral("MMdd"))
               + QStringLiteral("_bak.bak");
    }
    // The message of a restore that put its safety copy at this path.
    static test::ExpectedMessage restored(const QString &safetyCopy)
    {
        // The success message names where the safety copy was written.
        return {QStringLiteral("数据恢复成功！请重新登陆软件。。。为保证您的数据安全，软件在恢复数据前\n\n"
                               "已备份了一次数据，存放在：")
                    + safetyCopy,
                Hint, ui::Icon::Information};
    }
    // Chooses the file through the window's button and presses restore.
    int restore(const QString &file)
    {
        ChosenPaths chosen(file);
        Tfrmdatarestore window;
        const int result = runModal(window, [&] {
            test::child<QPushButton>(&window, "PathSearchBtn")->click();
            EXPECT_EQ(test::child<QLineEdit>(&window, "RestorePathEdt")->text(), file);
            test::child<QPushButton>(&window, "BackBtn")->click();
        });
        // Exactly one file dialog, with the .bak filter and the program's backup folder as its
        // start.
        EXPECT_EQ(chosen.requests.size(), 1);
        if (!chosen.requests.isEmpty()) {
            EXPECT_EQ(chosen.requests[0].filter, QStringLiteral("备份数据库文件(*.bak)|*.bak"));
            EXPECT_EQ(chosen.requests[0].startFolder, folder->path() + QStringLiteral("backup/"));
        }
        return result;
    }
    // A database file made apart from the program; key empty leaves it unencrypted.
    static void makeDatabase(const QString &path, const QByteArray &key, const QString &sql)
    {
        db::Connection connection;
        connection.setDatabase(path);
        connection.setEncryptionKey(key);
        connection.setCreateIfMissing(true);
        connection.execute(sql);
    }

    QTemporaryDir backups;
};
} // namespace

// The backup is taken between two inserts, so only the first department must come back; the second
// survives only in the safety copy.
TEST_F(DataRestoreTest, PutsTheBackupInPlaceKeepsASafetyCopyAndEndsTheProgram)
{
    exec(QStringLiteral("insert into departset(departname) values ('备份时就有')"));
    const QString backup = backups.path() + QStringLiteral("/velmar20240105.bak");
    ASSERT_TRUE(QFile::copy(database(), backup));
    exec(QStringLiteral("insert into departset(departname) values ('备份后才加')"));
    ASSERT_TRUE(QDir().mkpath(folder->path() + QStringLiteral("backup")));

    EXPECT_EQ(restore(backup), QDialog::Accepted);
    test::expectMessages(script, {{QStringLiteral("恢复数据将导致现在的数据文件被覆盖，确认吗？"), Hint, ui::Icon::Question},
                                  restored(safetyCopy())});
    // A restore ends with the program asked to end, so that the user logs in again.
    EXPECT_TRUE(ui::terminationRequested());

    // The connection is open on the restored data; nothing is left over beside it.
    ASSERT_TRUE(DM->UniCon1.isOpen());
    EXPECT_EQ(departments(), QStringList{"备份时就有"});
    // The database file must be byte for byte the backup.
    EXPECT_EQ(contents(database()), contents(backup));
    // Only the backup folder holding the safety copy is added to the program folder.
    EXPECT_EQ(settledEntries(folder->path()), (QStringList{"backup", "velmar.mdb", "vm_data.so"}));
    EXPECT_EQ(departmentsIn(safetyCopy()), (QStringList{"备份时就有", "备份后才加"}));
}

// Long notices again, so that each of the restore's two copies is written in several pieces.
TEST_F(DataRestoreTest, TheBarFollowsTheCopiesAndTheCheckWhileNothingCanBePressed)
{
    // Notices with long texts make a file of several pieces to copy.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) "
                        "INSERT INTO tongzhi (tzbh, tzmc, tznr) SELECT printf('TZ%05d', i), '通知', "
                        "hex(randomblob(1800)) FROM n"));
    const QString backup = backups.path() + QStringLiteral("/velmar20240105.bak");
    ASSERT_TRUE(QFile::copy(database(), backup));
    QList<int> bar;
    QList<bool> anyButtonOn;
    // The window is local to restore(), so the hook finds it among the top-level windows by its
    // object name.
    CopyFault observe([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmdatarestore")) {
                bar.append(test::child<QProgressBar>(w, "ProgressBar1")->value());
                bool on = false;
                for (const char *button : {"BackBtn", "CancelBtn", "PathSearchBtn"})
                    on = on || test::child<QPushButton>(w, button)->isEnabled();
                anyButtonOn.append(on);
            }
        return 0;
    });

    EXPECT_EQ(restore(backup), QDialog::Accepted);
    // At least eight readings: the backup's copy and the safety copy each report several pieces.
    ASSERT_GE(bar.size(), 8); // two copies of several pieces each
    EXPECT_TRUE(std::is_sorted(bar.cbegin(), bar.cend()));
    // At least six different values, so the bar moves during the copies and does not just jump
    // between phases.
    EXPECT_GE(QSet<int>(bar.cbegin(), bar.cend()).size(), 6) << "the bar does not move with the copies";
    // The backup's copy is the first third, its check the second, the safety copy the last.
    EXPECT_LE(bar.first(), 34);
    EXPECT_GE(bar.last(), 67);
    // No reading may find BackBtn, CancelBtn or PathSearchBtn enabled.
    EXPECT_FALSE(anyButtonOn.contains(true));
}

// Three restores on one day must not overwrite one another's safety copy: the second and third get
// (2) and (3) before the extension.
TEST_F(DataRestoreTest, EachRestoreOfADayKeepsItsOwnSafetyCopy)
{
    exec(QStringLiteral("insert into departset(departname) values ('备份')"));
    const QString backup = backups.path() + QStringLiteral("/velmar20240105.bak");
    ASSERT_TRUE(QFile::copy(database(), backup));
    const QString second = safetyCopy().replace(QStringLiteral("_bak.bak"), QStringLiteral("_bak(2).bak"));
    const QString third = safetyCopy().replace(QStringLiteral("_bak.bak"), QStringLiteral("_bak(3).bak"));

    for (const QString &before :
         {QStringLiteral("第一次恢复前"), QStringLiteral("第二次恢复前"), QStringLiteral("第三次恢复前")}) {
        exec(QStringLiteral("insert into departset(departname) values (%1)").arg(db::quoted(before)));
        // Termination is reset before each restore, so each one is seen to request it again.
        ui::resetTermination();
        EXPECT_EQ(restore(backup), QDialog::Accepted);
        EXPECT_TRUE(ui::terminationRequested());
        EXPECT_EQ(departments(), QStringList{"备份"});
    }
    // Each restore gives a question and then a success message, so the success messages are at
    // indices 1, 3 and 5.
    EXPECT_EQ(script.messages[1].text, restored(safetyCopy()).text);
    EXPECT_EQ(script.messages[3].text, restored(second).text);
    EXPECT_EQ(script.messages[5].text, restored(third).text);
    // Each copy holds the data from just before its own restore.
    EXPECT_EQ(departmentsIn(safetyCopy()), (QStringList{"备份", "第一次恢复前"}));
    EXPECT_EQ(departmentsIn(second), (QStringList{"备份", "第二次恢复前"}));
    EXPECT_EQ(departmentsIn(third), (QStringList{"备份", "第三次恢复前"}));
    QStringList copies{QFileInfo(safetyCopy()).fileName(), QFileInfo(second).fileName(), QFileInfo(third).fileName()};
    copies.sort();
    EXPECT_EQ(entries(folder->path() + QStringLiteral("backup")), copies);
}

// Four paths to the one file: the plain path, one with a ./ step, one through a linked folder, and
// a hard link that shares no path text with the database; each must be recognised as the file in
// use.
TEST_F(DataRestoreTest, TheDatabaseInUseIsNotABackup)
{
    exec(QStringLiteral("insert into departset(departname) values ('现在的数据')"));
    const QString viaLink = backups.path() + QStringLiteral("/program");
    ASSERT_TRUE(QFile::link(QDir(folder->path()).absolutePath(), viaLink));
    const QString hardLink = backups.path() + QStringLiteral("/velmar_link.bak");
    ASSERT_EQ(::link(QFile::encodeName(database()).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString paths[] = {database(), folder->path() + QStringLiteral("./velmar.mdb"),
                             viaLink + QStringLiteral("/velmar.mdb"), hardLink};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        script.messages.clear();
        EXPECT_EQ(restore(path), QDialog::Rejected);
        // A single message with no question before it: the path is refused before anything is
        // asked.
        test::expectMessages(script, {{QStringLiteral("所选文件就是软件正在使用的数据库文件“velmar.mdb”，不能用它恢复！"
                                                      "请选择一个备份文件（备份文件夹中的 velmar年月日.bak）。"),
                                       Hint, ui::Icon::Error}});
        EXPECT_FALSE(ui::terminationRequested());
        ASSERT_TRUE(DM->UniCon1.isOpen());
        EXPECT_EQ(departments(), QStringList{"现在的数据"});
        // No backup folder is made, since no safety copy is written.
        EXPECT_EQ(settledEntries(folder->path()), (QStringList{"velmar.mdb", "vm_data.so"}));
    }
}

// The backup is taken while the first department is stored, and that department is then replaced,
// so the restored data can be told apart from the current data.
TEST_F(DataRestoreTest, JournalsOfTheFormerFileAreRemovedBeforeTheSwap)
{
    exec(QStringLiteral("insert into departset(departname) values ('备份时就有')"));
    const QString backup = backups.path() + QStringLiteral("/velmar20240105.bak");
    ASSERT_TRUE(QFile::copy(database(), backup));
    exec(QStringLiteral("delete from departset; insert into departset(departname) values ('现在的数据')"));

    // The journal a crash in the middle of a change leaves: it holds the former file's
    // pages and, played into the restored file, would put them back.
    QByteArray hotJournal;
    {
        db::Connection writer;
        writer.setDatabase(database());
        writer.setEncryptionKey(DatabaseKey);
        // With synchronous off the change is not waited for on the disk; the journal is read while
        // the transaction is still open.
        writer.execute(QStringLiteral("pragma synchronous=off"));
        db::TransactionGuard change(writer);
        writer.execute(QStringLiteral("update departset set departname='改到一半'; update baseset set BackPath='x'"));
        // The journal is read before the guard leaves its scope and ends the change.
        hotJournal = contents(database() + QStringLiteral("-journal"));
    }
    ASSERT_FALSE(hotJournal.isEmpty());
    // The journal is written back once the writer is gone, so it lies beside the file as a crash
    // would leave it; the -wal file stands for another leftover of the former file.
    writeFile(database() + QStringLiteral("-journal"), hotJournal);
    writeFile(database() + QStringLiteral("-wal"), "left by the former file");

    EXPECT_EQ(restore(backup), QDialog::Accepted);
    // Neither leftover may survive the swap, and the restored file must be the backup's, whole and
    // consistent.
    EXPECT_EQ(settledEntries(folder->path()), (QStringList{"backup", "velmar.mdb", "vm_data.so"}));
    EXPECT_EQ(departments(), QStringList{"备份时就有"});
    EXPECT_EQ(selectColumn(QStringLiteral("pragma quick_check")), QStringList{"ok"});
}

// Six files that are not this program's backup: text, an empty file, another key, no encryption,
// other tables, and a copy cut in half. Each gets the question and then the same refusal, with the
// current data kept open and in place.
TEST_F(DataRestoreTest, RefusesWhatIsNotABackupOfThisProgram)
{
    // Only the tables' names are this program's; files with them still fail when the key is wrong
    // or missing.
    const QString programTables = QStringLiteral(
        "create table baseset(x); create table operator(x); create table pactinfo(x);");
    struct Case
    {
        const char *title;
        std::function<void(const QString &)> make;
    };
    const Case cases[] = {
        {"text", [](const QString &p) { writeFile(p, "这不是数据库"); }},
        {"empty file", [](const QString &p) { writeFile(p, QByteArray()); }},
        {"another key", [&](const QString &p) { makeDatabase(p, "another key", programTables); }},
        {"not encrypted", [&](const QString &p) { makeDatabase(p, QByteArray(), programTables); }},
        {"other tables", [](const QString &p) { makeDatabase(p, DatabaseKey, QStringLiteral("create table t(x)")); }},
        {"damaged",
         [this](const QString &p) {
             QByteArray bytes = contents(database());
             bytes.truncate(bytes.size() / 2);
             writeFile(p, bytes);
         }},
    };
    exec(QStringLiteral("insert into departset(departname) values ('现在的数据')"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Every name starts with velmar_, so each file passes the path check and reaches the
        // question.
        const QString file = backups.path() + QStringLiteral("/velmar_") + QLatin1String(c.title) + QStringLiteral(".bak");
        c.make(file);
        script.messages.clear();
        EXPECT_EQ(restore(file), QDialog::Rejected);
        test::expectMessages(script,
                             {{QStringLiteral("恢复数据将导致现在的数据文件被覆盖，确认吗？"), Hint, ui::Icon::Question},
                              {NotABackupText, Hint, ui::Icon::Error}});
        EXPECT_FALSE(ui::terminationRequested());
        ASSERT_TRUE(DM->UniCon1.isOpen());
        EXPECT_EQ(departments(), QStringList{"现在的数据"});
        EXPECT_EQ(settledEntries(folder->path()), (QStringList{"velmar.mdb", "vm_data.so"}));
    }
}

// Blank and invalid paths are refused before the question; a path that passes the check is
// answered No, so nothing is restored.
TEST_F(DataRestoreTest, PathIsCheckedBeforeAnythingIsAsked)
{
    const QString question = QStringLiteral("恢复数据将导致现在的数据文件被覆盖，确认吗？");
    const QString invalid = QStringLiteral("准备恢复的备份数据文件可能不合法，不能恢复！");
    struct Case
    {
        QString path;
        test::ExpectedMessage message;
    };
    // The second and third paths contain no VE once upper-cased; the last passes because its
    // folder name does, when upper-cased.
    const Case cases[] = {
        {QStringLiteral("   "), {QStringLiteral("选择要恢复的备份数据文件！"), Hint, ui::Icon::Warning}},
        {QStringLiteral("/data/backup.bak"), {invalid, Hint, ui::Icon::Error}},
        {QStringLiteral("/data/v/e.bak"), {invalid, Hint, ui::Icon::Error}},
        // "VE" anywhere in the upper-cased path lets it through to the question.
        {QStringLiteral("/data/velmar20240105.bak"), {question, Hint, ui::Icon::Question}},
        {QStringLiteral("/data/Save/x.bak"), {question, Hint, ui::Icon::Question}},
    };
    for (const Case &c : cases) {
        script.messages.clear();
        script.answer(ui::No);
        Tfrmdatarestore window;
        const int result = runModal(window, [&] {
            test::child<QLineEdit>(&window, "RestorePathEdt")->setText(c.path);
            test::child<QPushButton>(&window, "BackBtn")->click();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        test::expectMessages(script, {c.message});
    }
    EXPECT_FALSE(ui::terminationRequested());
    EXPECT_EQ(settledEntries(folder->path()), (QStringList{"velmar.mdb", "vm_data.so"}));
}

// The backup is taken before the insert, so if the restore had gone ahead the department would be
// missing.
TEST_F(DataRestoreTest, FailedSafetyCopyLeavesTheDatabaseInPlaceAndOpen)
{
    const QString backup = backups.path() + QStringLiteral("/velmar20240105.bak");
    ASSERT_TRUE(QFile::copy(database(), backup));
    exec(QStringLiteral("insert into departset(departname) values ('现在的数据')"));
    // A file where the backup folder belongs: no safety copy can be written.
    writeFile(folder->path() + QStringLiteral("backup"), "not a folder");

    EXPECT_EQ(restore(backup), QDialog::Rejected);
    ASSERT_EQ(script.messages.size(), 2);
    // The message names the safety copy it could not write; the system's reason follows it.
    EXPECT_TRUE(script.messages[1].text.startsWith(QStringLiteral("无法写入文件“") + safetyCopy() + QStringLiteral("”：")))
        << script.messages[1].text.toStdString();
    EXPECT_EQ(script.messages[1].icon, ui::Icon::Error);
    EXPECT_FALSE(ui::terminationRequested());
    ASSERT_TRUE(DM->UniCon1.isOpen());
    EXPECT_EQ(departments(), QStringList{"现在的数据"});
    EXPECT_EQ(settledEntries(folder->path()), (QStringList{"backup", "velmar.mdb", "vm_data.so"}));
}

// ---- compaction -----------------------------------------------------------------------

namespace {
class CompactionTest : public DataMaintenanceTest
{
protected:
    // Leaves many free pages behind and one kept department.
    void makeFreePages()
    {
        exec(QStringLiteral("insert into departset(departname) values ('留下的部门')"));
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) "
                            "insert into wldwzl(dwmc, bz) select 'x' || i, hex(randomblob(600)) from n"));
        exec(QStringLiteral("delete from wldwzl"));
    }
    // Without a row, value(0) gives an empty string and toInt gives 0.
    static int freePages() { return selectColumn(QStringLiteral("pragma freelist_count")).value(0).toInt(); }
};
} // namespace

// Answered Yes, the file is rebuilt: no free pages, a smaller file, and the data still readable
// with the program's key after reopening.
TEST_F(CompactionTest, AskedYesRebuildsTheFileAndKeepsTheData)
{
    makeFreePages();
    ASSERT_GT(freePages(), 100);
    const qint64 before = QFileInfo(database()).size();

    compactDatabase(nullptr);
    test::expectMessages(script, {{QStringLiteral("确实要压缩和修复数据库文件吗？"), Hint, ui::Icon::Question},
                                  {QStringLiteral("数据库压缩和修复成功！"), Hint, ui::Icon::Information}});
    EXPECT_EQ(freePages(), 0);
    EXPECT_LT(QFileInfo(database()).size(), before);

    // Still the program's encrypted file with its data.
    DM->UniCon1.close();
    DM->UniCon1.open();
    EXPECT_EQ(departments(), QStringList{"留下的部门"});
}

namespace {
// Everything a register holds, apart from where its pages lie: the schema, every row of
// every table (the sequences too) and the header's settings.
QStringList registerContents(db::Connection &connection)
{
    QStringList contents;
    auto all = [&](const QString &sql) {
        db::Query q(connection);
        q.setSql(sql);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList values;
            for (int c = 0; c < q.fieldCount(); ++c)
                values.append(q.field(c).isNull() ? QStringLiteral("<null>") : q.field(c).asString());
            contents.append(values.join(QLatin1Char('|')));
        }
    };
    // The header settings come first, so a rebuild that loses any of them changes the result.
    for (const char *setting : {"user_version", "application_id", "page_size", "auto_vacuum", "encoding"})
        all(QStringLiteral("pragma ") + QLatin1String(setting));
    all(QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by name"));
    db::Query tables(connection);
    tables.setSql(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    tables.open();
    for (tables.first(); !tables.eof(); tables.next()) {
        const QString table = tables.field(0).asString();
        contents.append(table);
        all(QStringLiteral("select rowid, * from \"%1\" order by rowid").arg(table));
    }
    return contents;
}

// Only the first row is read; a sound file gives "ok".
QString integrity(db::Connection &connection)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("pragma integrity_check"));
    q.open();
    return q.field(0).asString();
}
} // namespace

// Three hundred contracts, a third of them then deleted, leave gaps in the ids that the rebuild
// must keep; user_version and application_id are set so that the header's settings are checked as
// well.
TEST_F(CompactionTest, KeepsEveryRowIndexAndSettingAndPassesTheIntegrityCheck)
{
    makeFreePages();
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                        "insert into pactinfo(htbh, htmc, htje, htqdrq) select 'HT' || i, '合同' || i, i * 1.25, "
                        "'2024-01-' || (i % 28 + 1) from n"));
    exec(QStringLiteral("delete from pactinfo where id % 3 = 0; pragma user_version=7; pragma application_id=42"));
    const QStringList before = registerContents(DM->UniCon1);
    // A data set open across the compaction keeps its rows and still writes.
    db::Query open(DM->UniCon1);
    open.setSql(QStringLiteral("select * from departset"));
    open.open();

    compactDatabase(nullptr);
    EXPECT_EQ(script.lastText(), QStringLiteral("数据库压缩和修复成功！"));
    EXPECT_EQ(freePages(), 0);
    EXPECT_EQ(integrity(DM->UniCon1), QStringLiteral("ok"));
    EXPECT_EQ(registerContents(DM->UniCon1), before);
    EXPECT_EQ(settledEntries(folder->path()), (QStringList{"velmar.mdb", "vm_data.so"}));
    ASSERT_TRUE(open.isOpen());
    EXPECT_EQ(open.recordCount(), 1);
    open.edit();
    open.field(QStringLiteral("departname")).setValue(QStringLiteral("改过的部门"));
    open.post();
    EXPECT_EQ(departments(), QStringList{"改过的部门"});
}

TEST_F(CompactionTest, AskedNoChangesNothing)
{
    makeFreePages();
    const QByteArray before = contents(database());
    script.answer(ui::No);
    compactDatabase(nullptr);
    test::expectMessages(script, {{QStringLiteral("确实要压缩和修复数据库文件吗？"), Hint, ui::Icon::Question}});
    EXPECT_EQ(contents(database()), before);
}

namespace {
// One parameter of the stop test: the test's name, and the part of the work after which the
// progress callback starts refusing.
struct CompactionStop
{
    const char *name;
    double share; // of the whole work done when 取消 comes: half is written, then read back
};
// Lets gtest print a parameter by its name.
void PrintTo(const CompactionStop &s, std::ostream *os) { *os << s.name; }

class CompactionStopTest : public CompactionTest, public ::testing::WithParamInterface<CompactionStop>
{
};
} // namespace

TEST_P(CompactionStopTest, LeavesTheFileAsItWasAndTheConnectionOpen)
{
    // Thirty thousand notices make the engine report progress while their table is copied, so a
    // stop can fall inside the writing.
    makeFreePages();
    // Rows enough for the engine to report within the copy of their table.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
                        "insert into tongzhi(tzbh, tznr) select 'TZ' || i, hex(randomblob(100)) from n"));
    const QByteArray before = contents(database());
    const QStringList rows = registerContents(DM->UniCon1);
    db::Query open(DM->UniCon1);
    open.setSql(QStringLiteral("select * from departset"));
    open.open();
    double stoppedAt = -1;
    // stoppedAt holds the part done at the first report that reaches the share, and from then on
    // every report returns false. A share of 0 stops at the first report, since any done reaches
    // 0; a share of 1.0 stops only at the last report, once the check is done.
    const bool finished = rebuildDatabase(DM->UniCon1, DatabaseKey, [&](qint64 done, qint64 total) {
        if (stoppedAt < 0 && done >= GetParam().share * total)
            stoppedAt = double(done) / total;
        return stoppedAt < 0;
    });
    // Even a stop at the last report counts as not finished.
    EXPECT_FALSE(finished);
    // Where it stopped: the first half is the writing, the second the check.
    EXPECT_EQ(stoppedAt < 0.5, GetParam().share < 0.5) << stoppedAt;
    // The database file's bytes, the folder's names and every row are just as they were before.
    EXPECT_EQ(contents(database()), before);
    EXPECT_EQ(settledEntries(folder->path()), (QStringList{"velmar.mdb", "vm_data.so"}));
    EXPECT_EQ(registerContents(DM->UniCon1), rows);
    EXPECT_TRUE(open.isOpen());
    // The connection still writes after the stop.
    exec(QStringLiteral("insert into departset(departname) values ('之后')"));
}

INSTANTIATE_TEST_SUITE_P(Stops, CompactionStopTest,
                         ::testing::Values(CompactionStop{"before_writing", 0}, CompactionStop{"while_writing", 0.2},
                                           CompactionStop{"while_checking", 0.6}, CompactionStop{"after_the_check", 1.0}),
                         [](const ::testing::TestParamInfo<CompactionStop> &i) { return std::string(i.param.name); });

// Cancel in the progress window ends the compaction with no further message and leaves the file
// unchanged.
TEST_F(CompactionTest, CancelInItsWindowStopsTheWorkWithoutAMessage)
{
    makeFreePages();
    const QByteArray before = contents(database());
    int windows = 0;
    // 取消 at the first events the work lets through.
    QTimer::singleShot(0, [&windows] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<ui::ProgressWindow *>(w)) {
                ++windows;
                progress->reject();
            }
    });
    compactDatabase(nullptr);
    EXPECT_EQ(windows, 1);
    test::expectMessages(script, {{QStringLiteral("确实要压缩和修复数据库文件吗？"), Hint, ui::Icon::Question}});
    EXPECT_EQ(contents(database()), before);
    EXPECT_EQ(settledEntries(folder->path()), (QStringList{"velmar.mdb", "vm_data.so"}));
}

// ---- initialisation -------------------------------------------------------------------

namespace {
// A check box of the initialisation window, the table it clears and that table's date column.
struct ClearedTable
{
    const char *box;
    const char *table;
    const char *dateColumn; // null: cleared whole (trees down to their root)
};
// In the window's order, so the captions can be compared as one list.
const ClearedTable ClearedTables[] = {
    {"Chkhtsfk", "sfkjl", "sfrq"},       {"Chkhtzx", "htzxqk", "rq"},      {"Chkhtbg", "htbgqk", "bgrq"},
    {"Chkhtwy", "htwyqk", "wyksrq"},     {"Chkhtsp", "htspqk", "sprq"},    {"Chktongzhi", "tongzhi", "kstx_date"},
    {"Chkhtinfo", "pactinfo", "htqdrq"}, {"Chkwldwzl", "wldwzl", nullptr}, {"Chkwldwfl", "dwfl", nullptr},
    {"Chkhtfl", "htfl", nullptr},        {"Chkssxm", "xmgl", nullptr},     {"Chkzrbm", "departset", nullptr},
    {"Chkzrr", "zrrset", nullptr},       {"Chkywy", "ywyset", nullptr},
};
// Tables no box touches.
const char *const KeptTables[] = {"operator", "baseset", "fieldshow", "zdsz", "htztset", "moneytypeset"};

// The three tables whose root row, id 1, survives every clearing.
bool isTree(const ClearedTable &t)
{
    return QLatin1String(t.table) == QLatin1String("htfl") || QLatin1String(t.table) == QLatin1String("dwfl")
           || QLatin1String(t.table) == QLatin1String("xmgl");
}

class DataClearAllTest : public DataMaintenanceTest
{
protected:
    // Each dated table gets a row ten days ago (inside the proposed range), one forty
    // days ago (outside) and one without a date; each tree two levels below its root;
    // every other table two rows. Whatever a previous seed left goes first.
    void seed()
    {
        db::TransactionGuard once(DM->UniCon1); // one write to the disk, not fifty
        for (const ClearedTable &t : ClearedTables)
            exec(QStringLiteral("delete from ") + QLatin1String(t.table)
                 + (isTree(t) ? QStringLiteral(" where id<>1") : QString()));
        for (const ClearedTable &t : ClearedTables) {
            const QString table = QLatin1String(t.table);
            if (t.dateColumn) {
                // Contract numbers are unique; the notices have numbers of their own.
                const QString number = table == QLatin1String("tongzhi") ? QStringLiteral("tzbh") : QStringLiteral("htbh");
                int n = 0;
                for (const QString &date : {Inside, Outside, QString()})
                    exec(QStringLiteral("insert into %1(%2, %3) values ('N%4', '%5')")
                             .arg(table, number, QLatin1String(t.dateColumn), QString::number(++n), date));
            } else if (isTree(t)) {
                exec(QStringLiteral("insert into %1(id, pid) values (2, 1), (3, 2)").arg(table));
            } else {
                exec(QStringLiteral("insert into %1 default values; insert into %1 default values").arg(table));
            }
        }
        // The contract states and currencies are reset to one row each, so the kept tables hold
        // known rows.
        exec(QStringLiteral("delete from htztset; insert into htztset(htzt) values ('执行中'); "
                            "delete from moneytypeset; insert into moneytypeset(moneytype) values ('人民币')"));
        once.commit();
    }

    // Every row of a table, its values joined.
    static QStringList rows(const QString &table)
    {
        // The values of a row are joined with "|"; a table's rows make one list, so the snapshot
        // shows any change of rows.
        const auto q = select(QStringLiteral("select * from ") + table);
        QStringList all;
        for (q->first(); !q->eof(); q->next()) {
            QStringList values;
            for (int c = 0; c < q->fieldCount(); ++c)
                values.append(q->field(c).asString());
            all.append(values.join(QLatin1Char('|')));
        }
        return all;
    }
    // The cleared tables and the kept ones together, so any change outside the expected ones is
    // caught.
    static QMap<QString, QStringList> snapshot()
    {
        QMap<QString, QStringList> tables;
        for (const ClearedTable &t : ClearedTables)
            tables.insert(QLatin1String(t.table), rows(QLatin1String(t.table)));
        for (const char *kept : KeptTables)
            tables.insert(QLatin1String(kept), rows(QLatin1String(kept)));
        return tables;
    }
    // The dates, or for undated tables the ids, a table still holds.
    static QStringList remaining(const ClearedTable &t)
    {
        return selectColumn(QStringLiteral("select %1 from %2 order by id")
                                .arg(QLatin1String(t.dateColumn ? t.dateColumn : "id"), QLatin1String(t.table)));
    }
    // What a table holds after its box cleared it with the proposed range.
    QStringList clearedByItsBox(const ClearedTable &t) const
    {
        if (t.dateColumn)
            return {Outside, QString()};
        return isTree(t) ? QStringList{QStringLiteral("1")} : QStringList{};
    }
    // Shows the window, lets the driver tick boxes, presses clear; returns the result.
    int clear(const std::function<void(Tfrmdataclearall &)> &tick)
    {
        Tfrmdataclearall window;
        QSignalSpy spy(&window, &Tfrmdataclearall::dataCleared);
        const int result = runModal(window, [&] {
            tick(window);
            test::child<QPushButton>(&window, "BitBtn1")->click();
            stillOpen = window.isVisible();
        });
        refreshes = spy.count();
        return result;
    }
    // BitBtn3 inverts every box, so from a window with none ticked it ticks them all.
    static void tickAll(Tfrmdataclearall &window) { test::child<QPushButton>(&window, "BitBtn3")->click(); }

    // Ten days back falls in the proposed range of the last thirty days, forty days back does not.
    const QString Inside = QDate::currentDate().addDays(-10).toString(QStringLiteral("yyyy-MM-dd"));
    const QString Outside = QDate::currentDate().addDays(-40).toString(QStringLiteral("yyyy-MM-dd"));
    const QString Asked = QStringLiteral("确实要将上述选定的数据清除吗？");
    const test::ExpectedMessage Cleared{QStringLiteral("数据清除成功！"), Hint, ui::Icon::Information};
    int refreshes = 0;
    bool stillOpen = false;
};
} // namespace

TEST_F(DataClearAllTest, ShowsEveryBoxUntickedWithTheLastThirtyDays)
{
    Tfrmdataclearall window;
    runModal(window, [&] {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("数据初始化"));
        QStringList captions;
        for (const ClearedTable &t : ClearedTables) {
            QCheckBox *box = test::child<QCheckBox>(&window, t.box);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isChecked()) << t.box;
            captions.append(box->text());
        }
        // The captions are compared exactly, trailing spaces included.
        EXPECT_EQ(captions, (QStringList{"清除合同收付款数据", "清除合同执行数据", "清除合同变更数据",
                                         "清除合同违约数据     ", "清除合同索赔数据", "清除通知数据 ", "清除合同数据",
                                         "清除往来单位数据", "清除往来单位分类", "清除合同分类", "清除所属项目数据",
                                         "清除责任部门数据", "清除责任人数据", "清除业务员数据"}));
        // The date boxes are named by these prefixes; the payments' pair uses Chksfk although its
        // check box is Chkhtsfk.
        for (const char *pickers : {"Chksfk", "Chkhtzx", "Chkhtbg", "Chkhtwy", "Chkhtsp", "Chktongzhi", "Chkhtinfo"}) {
            const QString prefix = QLatin1String(pickers);
            const auto *from = window.findChild<ui::DateBox *>(prefix + QStringLiteral("_DT1"));
            const auto *to = window.findChild<ui::DateBox *>(prefix + QStringLiteral("_DT2"));
            ASSERT_TRUE(from && to) << pickers;
            EXPECT_EQ(from->date(), QDate::currentDate().addDays(-30));
            EXPECT_EQ(to->date(), QDate::currentDate());
        }
        EXPECT_FALSE(test::child<QProgressBar>(&window, "ProgressBar1")->isVisible());
    });
}

TEST_F(DataClearAllTest, InvertTicksEveryOtherBox)
{
    Tfrmdataclearall window;
    runModal(window, [&] {
        // Three boxes are ticked first, so inverting must untick exactly those and tick the rest.
        const QStringList ticked{"Chkhtbg", "Chkwldwzl", "Chkywy"};
        for (const QString &name : ticked)
            window.findChild<QCheckBox *>(name)->setChecked(true);
        test::child<QPushButton>(&window, "BitBtn3")->click();
        for (const ClearedTable &t : ClearedTables)
            EXPECT_EQ(window.findChild<QCheckBox *>(t.box)->isChecked(), !ticked.contains(t.box)) << t.box;
    });
}

TEST_F(DataClearAllTest, EachBoxClearsOnlyItsOwnKindWithinItsRange)
{
    // Each box in turn, on a fresh seed: only its own table changes, and dataCleared is sent once.
    for (const ClearedTable &t : ClearedTables) {
        SCOPED_TRACE(t.box);
        seed();
        QMap<QString, QStringList> others = snapshot();
        others.remove(QLatin1String(t.table));
        script.messages.clear();

        EXPECT_EQ(clear([&](Tfrmdataclearall &w) { w.findChild<QCheckBox *>(t.box)->setChecked(true); }), QDialog::Accepted);
        test::expectMessages(script, {{Asked, Hint, ui::Icon::Question}, Cleared});
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(remaining(t), clearedByItsBox(t));
        QMap<QString, QStringList> after = snapshot();
        after.remove(QLatin1String(t.table));
        EXPECT_EQ(after, others);
    }
}

// With every box ticked, the trees keep their roots and the kept tables are untouched; the
// contract classes' root keeps its name.
TEST_F(DataClearAllTest, AllBoxesKeepTheRootsOperatorsAndSettings)
{
    seed();
    const QMap<QString, QStringList> before = snapshot();
    EXPECT_EQ(clear(tickAll), QDialog::Accepted);
    for (const ClearedTable &t : ClearedTables)
        EXPECT_EQ(remaining(t), clearedByItsBox(t)) << t.table;
    const QMap<QString, QStringList> after = snapshot();
    for (const char *kept : KeptTables)
        EXPECT_EQ(after[QLatin1String(kept)], before[QLatin1String(kept)]) << kept;
    EXPECT_EQ(selectColumn(QStringLiteral("select htfl_name from htfl")), QStringList{"合同分类"});
}

// Payments use their own range, with both ends cleared and the next day kept; the execution
// records use their proposed range, so their older row stays.
TEST_F(DataClearAllTest, EachBoxUsesItsOwnRangeBothEndsIncluded)
{
    seed();
    exec(QStringLiteral("insert into sfkjl(sfrq) values ('2020-01-01'), ('2020-12-31'), ('2021-01-01')"));
    exec(QStringLiteral("insert into htzxqk(rq) values ('2020-06-01')"));
    clear([](Tfrmdataclearall &w) {
        w.findChild<ui::DateBox *>(QStringLiteral("Chksfk_DT1"))->setDate(QDate(2020, 1, 1));
        w.findChild<ui::DateBox *>(QStringLiteral("Chksfk_DT2"))->setDate(QDate(2020, 12, 31));
        w.findChild<QCheckBox *>(QStringLiteral("Chkhtsfk"))->setChecked(true);
        w.findChild<QCheckBox *>(QStringLiteral("Chkhtzx"))->setChecked(true);
    });
    EXPECT_EQ(selectColumn(QStringLiteral("select sfrq from sfkjl order by id")),
              (QStringList{Inside, Outside, QString(), QStringLiteral("2021-01-01")}));
    EXPECT_EQ(selectColumn(QStringLiteral("select rq from htzxqk order by id")),
              (QStringList{Outside, QString(), QStringLiteral("2020-06-01")}));
}

// An impossible date in a ticked kind's range is refused before the question; the message names
// the kind's caption and which end of the range.
TEST_F(DataClearAllTest, ATickedRangeThatIsNoDateIsRefusedBeforeTheQuestion)
{
    seed();
    const QMap<QString, QStringList> before = snapshot();
    EXPECT_EQ(clear([](Tfrmdataclearall &w) {
                  w.findChild<ui::DateBox *>(QStringLiteral("Chkhtwy_DT2"))->setText(QStringLiteral("2024-13-01"));
                  // An unticked kind's range is not used, so it is not checked.
                  w.findChild<ui::DateBox *>(QStringLiteral("Chksfk_DT1"))->setText(QStringLiteral("昨天"));
                  w.findChild<QCheckBox *>(QStringLiteral("Chkhtwy"))->setChecked(true);
              }),
              QDialog::Rejected);
    test::expectMessages(script,
                         {{QStringLiteral("清除合同违约数据（到）中的“2024-13-01”不是有效的日期！请按“年-月-日”填写，"
                                          "例如 2026-12-31。"),
                           Hint, ui::Icon::Warning}});
    // The window stays open and nothing is deleted or signalled.
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(snapshot(), before);
}

// With nothing ticked, the question, the success message and the refresh still come, and no row
// changes.
TEST_F(DataClearAllTest, NoBoxTickedStillAsksReportsAndRefreshes)
{
    seed();
    const QMap<QString, QStringList> before = snapshot();
    EXPECT_EQ(clear([](Tfrmdataclearall &) {}), QDialog::Accepted);
    test::expectMessages(script, {{Asked, Hint, ui::Icon::Question}, Cleared});
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(snapshot(), before);
}

// Answered No, the window stays open, nothing is signalled and every row stays.
TEST_F(DataClearAllTest, AnsweredNoDeletesNothingAndStaysOpen)
{
    seed();
    const QMap<QString, QStringList> before = snapshot();
    script.answer(ui::No);
    EXPECT_EQ(clear(tickAll), QDialog::Rejected);
    test::expectMessages(script, {{Asked, Hint, ui::Icon::Question}});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(snapshot(), before);
}

namespace {
// Presses 取消 of the progress window when the engine calls it from a trigger.
void pressCancel(sqlite3_context *, int, sqlite3_value **)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *progress = qobject_cast<ui::ProgressWindow *>(w))
            progress->reject();
}
} // namespace

TEST_F(DataClearAllTest, CancelInTheMiddleLeavesEveryRowAsItWasAndTheWindowOpen)
{
    seed();
    // Twelve thousand payments inside the range make the clearing run in several pieces before any
    // other kind.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 12000) "
                        "insert into sfkjl(htbh, sfrq) select 'H' || i, ")
         + db::quoted(Inside) + QStringLiteral(" from n"));
    const QMap<QString, QStringList> before = snapshot();
    // Once the first piece of payments is gone and the second is on its way.
    db::engine().create_function(DM->UniCon1.handle(), "press_cancel", 0, SQLITE_UTF8, nullptr, &pressCancel, nullptr,
                                 nullptr);
    // The trigger is temporary, on this connection only; it fires when the row named H7000 is
    // deleted, which is after the first piece.
    exec(QStringLiteral("create temp trigger cancel_midway after delete on sfkjl when old.htbh = 'H7000' "
                        "begin select press_cancel(); end"));

    EXPECT_EQ(clear(tickAll), QDialog::Rejected);
    test::expectMessages(script, {{Asked, Hint, ui::Icon::Question}});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(refreshes, 0);
    // No transaction is left open, and every row, the earlier deletions included, is back as it
    // was.
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_EQ(snapshot(), before);
}

// The salespeople's table refuses deletion, so the last kind fails after all the others were
// deleted; all of them must come back.
TEST_F(DataClearAllTest, FailureOnTheLastKindLeavesEverything)
{
    seed();
    exec(QStringLiteral("create trigger refuse_delete before delete on ywyset "
                        "begin select raise(abort, '业务员不能删除'); end"));
    const QMap<QString, QStringList> before = snapshot();
    EXPECT_EQ(clear(tickAll), QDialog::Rejected);
    ASSERT_EQ(script.messages.size(), 2);
    // The engine's own text is shown under the program's title as the caption, not under Hint.
    EXPECT_TRUE(script.messages[1].text.contains(QStringLiteral("业务员不能删除")))
        << script.messages[1].text.toStdString();
    EXPECT_EQ(script.messages[1].caption, test::ProgramTitle);
    EXPECT_EQ(script.messages[1].icon, ui::Icon::Error);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_EQ(snapshot(), before);
}
