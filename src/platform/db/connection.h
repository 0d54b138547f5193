#pragma once
// The program's one database connection: opens an existing encrypted file
// read-write (never creates it), applies the key right after opening and probes
// the file at once, so a wrong key or a damaged file fails here and not later.
#include <QObject>
#include <QString>
#include <functional>

struct sqlite3;

namespace polan::db {

class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    void setDatabase(const QString &path) { m_path = path; }
    QString database() const { return m_path; }
    void setEncryptionKey(const QByteArray &key) { m_key = key; }
    // Only the build tool that makes the delivered file may create one.
    void setCreateIfMissing(bool create) { m_create = create; }

    void open();
    void close();
    // Closes the handle and opens the file again, keeping what the data sets hold: for
    // a file put in place that holds the same rows (a rebuilt one).
    void reopen();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }

    // Runs every statement of the text; returns the rows changed by the last one.
    int execute(const QString &sql);
    // The rows changed by the last insert, update or delete that ran on it.
    int changes() const;

    bool inTransaction() const { return m_inTransaction; }
    void startTransaction();
    void commit();
    void rollback();

    // While a check of the file runs beside the program, nothing may be written to it:
    // the engine refuses every write (query only), and the first write that is refused
    // asks the verdict, which waits for the check. It returns true when writes may go
    // ahead (the write then runs) and false when the file must stay as it is, having told
    // the user why (the write and every later one fail with an AnnouncedError, which the
    // exception dialog does not show again). Reads go on meanwhile. The hold outlives a close.
    using WriteVerdict = std::function<bool()>;
    void holdWrites(WriteVerdict verdict);
    // Writes go ahead again.
    void releaseWrites();
    bool writesHeld() const { return m_hold != WriteHold::None; }
    // For a write the engine refused: true when it may be tried again.
    bool awaitWriteVerdict();
    // The connection that holds the writes of an engine handle, if any.
    static Connection *holdingWrites(sqlite3 *db);

signals:
    void aboutToClose();
    // The handle goes, at a close or a reopen: statements kept on it must be finalised.
    void handleClosing();

private:
    enum class WriteHold { None, Waiting, Refused };
    void applyWriteHold();
    void closeHandle();

    QString m_path;
    QByteArray m_key;
    bool m_create = false;
    sqlite3 *m_db = nullptr;
    bool m_inTransaction = false;
    WriteHold m_hold = WriteHold::None;
    WriteVerdict m_verdict;
};

// Begins a transaction unless one is open; commits or rolls back only what it began.
// Destroyed without commit() it rolls back, so an exception undoes the work.
class TransactionGuard
{
public:
    explicit TransactionGuard(Connection &connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();
    // Rolls back now what it began, instead of at its end.
    void rollback();
    bool began() const { return m_began; }

private:
    Connection &m_connection;
    bool m_began = false;
    bool m_done = false;
};

// Doubles single quotes and wraps the value in quotes: the one way a user's value
// enters SQL text.
QString quoted(const QString &value);

// column like '%value%' with the pattern characters of the value taken literally
// ('%', '_' and the escape character itself), so a search finds exactly what was typed;
// a value holding a NUL, or too long for a pattern, is looked for with instr instead.
QString containsCondition(const QString &column, const QString &value);

} // namespace polan::db
