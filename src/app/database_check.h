#pragma once
// Whether a database file is the program's and whole: it must hold every table of the
// program, and each of its pages must read back sound (the engine's quick check).
// Start-up, the backup and the restore ask it before they trust a file.
#include <QObject>
#include <QString>
#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace polan {
namespace db {
class Connection;
}

struct DatabaseProblem
{
    QString what;   // what is wrong, for the user; empty when nothing is
    QString detail; // the engine's own words, when it gave any

    bool found() const { return !what.isEmpty(); }
    // what, then the detail line.
    QString text() const;
};

// Checks the database open on the connection; shownName is the file as the user knows
// it. Raises an Error for faults that are not the file's (a disk error, say).
DatabaseProblem checkDatabase(db::Connection &connection, const QString &shownName);
// The two halves: the tables (a glance at the schema) and every page (reads the file).
DatabaseProblem checkTables(db::Connection &connection, const QString &shownName);
DatabaseProblem checkPages(db::Connection &connection, const QString &shownName);

// The page check of a file on a connection of its own with a small cache, on a thread
// of its own, for work that follows it as it goes and may stop waiting for it (the
// backup): a check no longer waited for runs to its end by itself, unread, and the
// program's end waits for it. The engine cannot stop it midway.
class PageCheckRun
{
public:
    PageCheckRun(const QString &path, const QByteArray &key, const QString &shownName);
    ~PageCheckRun();
    PageCheckRun(const PageCheckRun &) = delete;
    PageCheckRun &operator=(const PageCheckRun &) = delete;

    bool finished() const;
    // Bytes of the file read so far; the check reads each page about once.
    qint64 bytesRead() const;
    // Once finished: what the check found; raises the Error that stopped it.
    DatabaseProblem problem() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::thread m_worker;
};

// How to put a backup in place of a file the program cannot use, once it has ended.
QString restoreAdvice();

// What start-up shows when it cannot use the file: the problem, that the program ends,
// how to restore a backup and the engine's words.
QString startupRefusal(const DatabaseProblem &problem);

// Files up to this size have every page checked before the log-in; a larger file is
// checked beside the start (PageCheck).
inline constexpr qint64 PageCheckBeforeLogInBytes = 4 * 1024 * 1024;

// The page check of the file open on a connection, run on a worker thread with a
// connection of its own, so the program reads on while it runs. It begins when the
// program first waits for the user after it is made, or when a write asks for it.
// The program's connection holds back every write until the check has passed
// (db::Connection::holdWrites), so nothing is written to a file that fails it.
class PageCheck : public QObject
{
    Q_OBJECT
public:
    // Holds the connection's writes and begins checking its file, opened with key;
    // shownName is the file as the user knows it.
    PageCheck(db::Connection &connection, const QByteArray &key, const QString &shownName, QObject *parent = nullptr);
    ~PageCheck() override; // waits for the worker

    // Waits for the check, beginning it if need be. When it passed, the connection's writes go ahead; when it
    // failed, refused is announced (once) and writes stay refused. Returns the text of
    // the refusal, empty when the file passed.
    QString settle();
    bool refusedFile() const { return m_settled && !m_refusal.isEmpty(); }
    // The check has ended and its verdict is on its way to this thread, where it is
    // settled once the connection is free.
    bool ended() const { return m_ended; }

signals:
    // The file failed: the text start-up shows (startupRefusal, or an error's own text).
    void refused(const QString &text);

private:
    // Starts the worker unless it runs or ran.
    void begin();

    db::Connection &m_connection;
    const QString m_path;
    const QByteArray m_key;
    const QString m_shownName;
    std::shared_future<QString> m_result;
    std::thread m_worker;
    std::atomic<bool> m_ended{false};
    bool m_settled = false;
    QString m_refusal;
};

} // namespace polan
