#pragma once
// The program's one database connection: opens an existing encrypted file
// read-write (never creates it), applies the key right after opening and probes
// the file at once, so a wrong key or a damaged file fails here and not later.
#include <QObject>
#include <QString>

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
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }

    // Runs every statement of the text; returns the rows changed by the last one.
    int execute(const QString &sql);

    bool inTransaction() const { return m_inTransaction; }
    void startTransaction();
    void commit();
    void rollback();

signals:
    void aboutToClose();

private:
    QString m_path;
    QByteArray m_key;
    bool m_create = false;
    sqlite3 *m_db = nullptr;
    bool m_inTransaction = false;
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
// ('%', '_' and the escape character itself), so a search finds exactly what was typed.
QString containsCondition(const QString &column, const QString &value);

} // namespace polan::db
