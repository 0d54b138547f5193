#include "app/database_restore.h"

#include "app/database_check.h"
#include "app/database_key.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace polan {
namespace {
QString databasePath() { return programFolder() + DatabaseFileName; }

// A journal left beside the former file would be played into the restored one when it
// is next opened, and damage it; the connection is closed, so none of them is live.
void removeStaleJournals()
{
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        QFile journal(databasePath() + QLatin1String(suffix));
        if (journal.exists() && !journal.remove())
            throw Error(QStringLiteral("无法删除旧数据库留下的日志文件“") + QDir::toNativeSeparators(journal.fileName())
                        + QStringLiteral("”，数据没有恢复。请确认程序文件夹可以写入后再试。\n详细信息：")
                        + journal.errorString());
    }
    // A removal lost to a power cut would bring the journal back beside the restored file.
    syncFolder(programFolder());
}
} // namespace

QString safetyCopyPath(const QDate &day, int number)
{
    const QString copy = number > 1 ? QStringLiteral("(%1)").arg(number) : QString();
    return programFolder() + QStringLiteral("backup/Velmar") + day.toString(QStringLiteral("MMdd"))
           + QStringLiteral("_bak") + copy + QStringLiteral(".bak");
}

bool isDatabaseInUse(const QString &path)
{
    struct stat chosen = {}, database = {};
    if (::stat(QFile::encodeName(path).constData(), &chosen) != 0
        || ::stat(QFile::encodeName(databasePath()).constData(), &database) != 0)
        return false;
    return chosen.st_dev == database.st_dev && chosen.st_ino == database.st_ino;
}

DatabaseRestore::DatabaseRestore(db::Connection &connection, const QString &backupFile, RestoreProgress progress)
    : m_connection(connection), m_backupFile(backupFile), m_progress(std::move(progress)),
      m_backupBytes(QFileInfo(backupFile).size()), m_total(2 * m_backupBytes + QFileInfo(databasePath()).size()),
      m_staged(backupFile, databasePath(), [this](qint64 copied) { report(copied); })
{
}

void DatabaseRestore::report(qint64 done) const
{
    if (m_progress)
        m_progress(std::min(done, m_total), m_total);
}

bool DatabaseRestore::holdsProgramDatabase() const
{
    db::Connection probe;
    probe.setDatabase(m_staged.path());
    probe.setEncryptionKey(DatabaseKey);
    try {
        probe.open();
        if (checkTables(probe, m_backupFile).found())
            return false;
        // Every page, on a thread of its own with a small cache, while the window paints.
        const PageCheckRun pages(m_staged.path(), DatabaseKey, m_backupFile);
        while (!pages.finished()) {
            report(m_backupBytes + std::min(pages.bytesRead(), m_backupBytes));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return !pages.problem().found();
    } catch (const Error &) {
        return false; // another key, or no database at all
    }
}

// The current database to a safety copy under the first free name of the day.
QString DatabaseRestore::writeSafetyCopy(const QDate &today) const
{
    QDir().mkpath(QFileInfo(safetyCopyPath(today)).absolutePath());
    // The backup folder may be new, made here or at log-in: the safety copy's name is
    // only as durable as its folder's.
    syncFolder(programFolder());
    // Its name is synced before velmar.mdb is replaced, so the start-up clean-up of
    // interrupted copies never finds the only copy of the former data under a hidden name.
    StagedCopy copy(databasePath(), safetyCopyPath(today), [this](qint64 copied) { report(2 * m_backupBytes + copied); });
    for (int number = 1;; ++number) {
        const QString name = safetyCopyPath(today, number);
        if (copy.putInPlaceUnlessTaken(name))
            return name;
    }
}

QString DatabaseRestore::replaceDatabase(const QDate &today)
{
    const QString safetyCopy = writeSafetyCopy(today);

    db::Connection &connection = m_connection;
    connection.close();
    try {
        removeStaleJournals();
        m_staged.putInPlace();
    } catch (const Error &) {
        // The former file is still in place, or the restored one if only the folder's
        // sync after the rename failed: either is whole, and the safety copy is kept.
        connection.open();
        throw;
    }
    try {
        connection.open();
    } catch (const Error &) {
        copyFileReplacing(safetyCopy, databasePath());
        connection.open();
        throw;
    }
    return safetyCopy;
}

} // namespace polan
