#include "app/database_check.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/engine_error.h"
#include "platform/db/long_work.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace polan {
namespace {
// Every table of the delivered database.
const char *const ProgramTables[] = {
    "pactinfo",  "sfkjl",  "htzxqk", "htwyqk",  "htspqk",   "htbgqk",    "tongzhi",   "htfl",
    "xmgl",      "dwfl",   "wldwzl", "htztset", "htxsset",  "htzxfsset", "jsfsset",   "moneytypeset",
    "departset", "zrrset", "ywyset", "ybqh",    "operator", "baseset",   "fieldshow", "zdsz",
};

QStringList missingTables(db::Connection &connection)
{
    QStringList present;
    db::Query query(connection);
    query.setSql(QStringLiteral("select lower(name) from sqlite_master where type='table'"));
    query.open();
    for (query.first(); !query.eof(); query.next())
        present.append(query.field(0).asString());
    QStringList missing;
    for (const char *table : ProgramTables) {
        if (!present.contains(QLatin1String(table)))
            missing.append(QLatin1String(table));
    }
    return missing;
}

// The quick check's findings; empty when it says "ok".
QStringList damagedPages(db::Connection &connection)
{
    db::Query query(connection);
    query.setSql(QStringLiteral("pragma quick_check(5)"));
    query.open();
    QStringList findings;
    for (query.first(); !query.eof(); query.next())
        findings.append(query.field(0).asString());
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    return findings;
}

QString damagedText(const QString &shownName)
{
    return QStringLiteral("数据库文件“") + shownName
           + QStringLiteral("”已损坏：其中有数据页无法完整读出，继续使用会丢失数据。");
}

// Runs a check; the engine saying the file is damaged while it reads is a finding too.
DatabaseProblem damageFound(const QString &shownName, const std::function<DatabaseProblem()> &check)
{
    try {
        return check();
    } catch (const db::EngineError &e) {
        if (!db::isDamagedFileCode(e.code()))
            throw;
        return {damagedText(shownName), e.engineText()};
    }
}

// The page check on a connection of its own, for a worker thread; leaves the program's
// connection and its cache alone.
DatabaseProblem checkPagesOnOwnConnection(const QString &path, const QByteArray &key, const QString &shownName)
{
    db::Connection own;
    own.setDatabase(path);
    own.setEncryptionKey(key);
    return damageFound(shownName, [&] {
        // One pass over every page: the engine's small cache does, a cache sized to
        // the file would only hold it all in memory until the check ends.
        own.execute(QStringLiteral("PRAGMA cache_size=-2048"));
        return checkPages(own, shownName);
    });
}

// The refusal start-up shows, empty when the file passed.
QString checkPagesApart(const QString &path, const QByteArray &key, const QString &shownName)
{
    try {
        const DatabaseProblem problem = checkPagesOnOwnConnection(path, key, shownName);
        return problem.found() ? startupRefusal(problem) : QString();
    } catch (const Error &e) {
        return e.text();
    }
}

// What a thread has read through read calls, from the system's count for it.
qint64 threadReadBytes(int thread)
{
    QFile io(QStringLiteral("/proc/self/task/%1/io").arg(thread));
    if (thread == 0 || !io.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = io.readLine(); !line.isEmpty(); line = io.readLine()) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return 0;
}
} // namespace

QString DatabaseProblem::text() const
{
    return detail.isEmpty() ? what : what + QStringLiteral("\n详细信息：") + detail;
}

DatabaseProblem checkDatabase(db::Connection &connection, const QString &shownName)
{
    const DatabaseProblem tables = checkTables(connection, shownName);
    return tables.found() ? tables : checkPages(connection, shownName);
}

DatabaseProblem checkTables(db::Connection &connection, const QString &shownName)
{
    return damageFound(shownName, [&]() -> DatabaseProblem {
        const QStringList missing = missingTables(connection);
        if (missing.size() == int(std::size(ProgramTables))) {
            if (QFileInfo(connection.database()).size() == 0)
                return {QStringLiteral("数据库文件“") + shownName + QStringLiteral("”是空的（0 字节），其中没有任何数据。"),
                        {}};
            return {QStringLiteral("文件“") + shownName + QStringLiteral("”中没有本软件的数据表，它不是本软件的数据库文件。"),
                    {}};
        }
        if (!missing.isEmpty())
            return {QStringLiteral("数据库文件“") + shownName + QStringLiteral("”缺少本软件的数据表，已被改坏。"),
                    QStringLiteral("缺少的数据表：") + missing.join(QStringLiteral("、"))};
        return {};
    });
}

DatabaseProblem checkPages(db::Connection &connection, const QString &shownName)
{
    return damageFound(shownName, [&]() -> DatabaseProblem {
        const QStringList findings = damagedPages(connection);
        if (!findings.isEmpty())
            return {damagedText(shownName), findings.join(QStringLiteral("；"))};
        return {};
    });
}

struct PageCheckRun::State
{
    std::atomic<int> thread{0};
    std::atomic<bool> finished{false};
    DatabaseProblem problem;
    QString error;
};

namespace {
// Checks no longer waited for, joined before the program's end unloads the engine they
// run in.
struct AbandonedChecks
{
    std::mutex lock;
    std::vector<std::thread> threads;
    ~AbandonedChecks()
    {
        for (std::thread &thread : threads)
            thread.join();
    }
};

AbandonedChecks &abandonedChecks()
{
    static AbandonedChecks checks;
    return checks;
}
} // namespace

PageCheckRun::PageCheckRun(const QString &path, const QByteArray &key, const QString &shownName)
    : m_state(std::make_shared<State>())
{
    abandonedChecks(); // made after the engine was loaded, so it ends before the engine unloads
    m_worker = std::thread([state = m_state, path, key, shownName] {
        state->thread = int(::gettid());
        try {
            state->problem = checkPagesOnOwnConnection(path, key, shownName);
        } catch (const Error &e) {
            state->error = e.text();
        }
        state->finished = true;
    });
}

PageCheckRun::~PageCheckRun()
{
    if (finished()) {
        m_worker.join();
        return;
    }
    AbandonedChecks &checks = abandonedChecks();
    const std::lock_guard<std::mutex> guard(checks.lock);
    checks.threads.push_back(std::move(m_worker));
}

bool PageCheckRun::finished() const { return m_state->finished; }

qint64 PageCheckRun::bytesRead() const { return threadReadBytes(m_state->thread); }

DatabaseProblem PageCheckRun::problem() const
{
    if (!m_state->error.isEmpty())
        throw Error(m_state->error);
    return m_state->problem;
}

QString restoreAdvice()
{
    return QStringLiteral("如有备份，可以用它恢复数据：把备份文件夹（默认是“")
           + QDir::toNativeSeparators(programFolder() + QStringLiteral("backup"))
           + QStringLiteral("”）中最近的备份文件（velmar年月日.bak）复制到程序文件夹“")
           + QDir::toNativeSeparators(programFolder())
           + QStringLiteral("”，改名为 velmar.mdb 替换这个文件，再重新启动软件；"
                            "软件启动后也可以用“数据维护→数据恢复”换用其他备份。");
}

QString startupRefusal(const DatabaseProblem &problem)
{
    return problem.what + QStringLiteral("\n软件不能使用这个文件，将会退出。\n") + restoreAdvice()
           + (problem.detail.isEmpty() ? QString() : QStringLiteral("\n详细信息：") + problem.detail);
}

PageCheck::PageCheck(db::Connection &connection, const QByteArray &key, const QString &shownName, QObject *parent)
    : QObject(parent), m_connection(connection), m_path(connection.database()), m_key(key), m_shownName(shownName)
{
    m_connection.holdWrites([this] { return settle().isEmpty(); });
    // Begun when the program first waits, at the log-in window while the password is
    // typed, and not beside the register's load: two threads deciphering pages in one
    // process wait on each other in the cipher library's locks, and the load took up to
    // half as long again beside the check.
    QMetaObject::invokeMethod(
        this, [this] { begin(); }, Qt::QueuedConnection);
}

PageCheck::~PageCheck()
{
    if (m_worker.joinable())
        m_worker.join();
}

void PageCheck::begin()
{
    if (m_worker.joinable())
        return;
    std::promise<QString> promise;
    m_result = promise.get_future().share();
    m_worker = std::thread([this, promise = std::move(promise)]() mutable {
        promise.set_value(checkPagesApart(m_path, m_key, m_shownName));
        // Settles on the program's thread once it is idle and the connection free (not
        // inside a long statement's events), if no write asked first.
        QMetaObject::invokeMethod(
            this, [this] { db::whenFree(m_connection, this, [this] { ui::guarded([this] { settle(); }); }); },
            Qt::QueuedConnection);
        m_ended = true;
    });
}

QString PageCheck::settle()
{
    if (m_settled)
        return m_refusal;
    begin();
    if (m_result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const ui::BusyCursor busy;
        m_result.wait();
    }
    m_refusal = m_result.get();
    m_settled = true;
    if (m_refusal.isEmpty())
        m_connection.releaseWrites();
    else
        emit refused(m_refusal);
    return m_refusal;
}

} // namespace polan
