#include "platform/db/connection.h"

#include "platform/db/engine_error.h"
#include "platform/db/engine_settings.h"
#include "platform/db/lite_call.h"
#include "platform/db/money_units.h"
#include "platform/db/statement.h"
#include "platform/db/vector_state.h"
#include "platform/error.h"

#include <QFileInfo>
#include <QHash>
#include <mutex>

namespace polan::db {
namespace {
// The handles whose connection holds its writes; a worker thread's statements may ask.
struct HeldHandles
{
    std::mutex lock;
    QHash<sqlite3 *, Connection *> connections;
};

HeldHandles &heldHandles()
{
    static HeldHandles held;
    return held;
}

void setHeld(sqlite3 *db, Connection *connection)
{
    if (!db)
        return;
    HeldHandles &held = heldHandles();
    const std::lock_guard<std::mutex> guard(held.lock);
    if (connection)
        held.connections.insert(db, connection);
    else
        held.connections.remove(db);
}
} // namespace

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection() { close(); }

void Connection::open()
{
    if (m_db)
        return;
    SQLiteEngineLoader();
    const EngineApi &api = engine();
    if (!m_create && !QFileInfo::exists(m_path))
        throw Error(QStringLiteral("数据库文件不存在：") + m_path);

    const int flags = SQLITE_OPEN_READWRITE | (m_create ? SQLITE_OPEN_CREATE : 0);
    sqlite3 *db = nullptr;
    int rc = api.open_v2(m_path.toUtf8().constData(), &db, flags, nullptr);
    const QString failed = QStringLiteral("打开数据库失败：");
    auto fail = [&](int code) {
        const QString text = db ? EngineErrorText(db) : QStringLiteral("out of memory");
        if (db)
            api.close(db);
        throw EngineError(code, text, failed);
    };
    if (rc != SQLITE_OK)
        fail(rc);
    if (!m_key.isEmpty()) {
        try {
            rc = api.key(db, m_key.constData(), m_key.size());
        } catch (...) {
            api.close(db);
            throw;
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }
    // The key is only checked when the first page is read: probe now.
    sqlite3_stmt *probe = nullptr;
    rc = api.prepare_v2(db, "select count(*) from sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK) {
        clearVectorUpperHalves(); // the key is derived here
        rc = api.step(probe);
    }
    if (probe)
        api.finalize(probe);
    if (rc != SQLITE_ROW)
        fail(rc);
    // The statements of amounts add them by money_units (money.h's moneyUnitsSql).
    rc = registerMoneyUnits<EngineApi, &engine>(db);
    if (rc != SQLITE_OK)
        fail(rc);
    m_db = db;
    m_inTransaction = false;
    execute(QString::fromLatin1(sessionSettings(QFileInfo(m_path).size())));
    applyWriteHold();
}

void Connection::close()
{
    if (!m_db)
        return;
    emit aboutToClose();
    if (m_inTransaction) {
        try {
            rollback();
        } catch (const Error &) {
        }
    }
    closeHandle();
}

void Connection::reopen()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("事务尚未结束，不能重新打开数据库。"));
    if (m_db)
        closeHandle();
    open();
}

void Connection::closeHandle()
{
    emit handleClosing();
    setHeld(m_db, nullptr);
    engine().close(m_db);
    m_db = nullptr;
}

int Connection::execute(const QString &sql)
{
    open();
    const QByteArray text = sql.toUtf8();
    refuseNul(text);
    const char *tail = text.constData();
    const char *const end = tail + text.size();
    int changes = 0;
    while (tail < end) {
        Statement statement(m_db, tail, int(end - tail), &tail);
        if (!statement.valid())
            continue; // blank or comment-only remainder
        statement.runToEnd();
        changes = this->changes();
    }
    return changes;
}

int Connection::changes() const { return m_db ? engine().changes(m_db) : 0; }

void Connection::startTransaction()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("事务已经开始。"));
    execute(QStringLiteral("BEGIN"));
    m_inTransaction = true;
}

void Connection::commit()
{
    execute(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void Connection::rollback()
{
    m_inTransaction = false;
    execute(QStringLiteral("ROLLBACK"));
}

void Connection::holdWrites(WriteVerdict verdict)
{
    m_verdict = std::move(verdict);
    m_hold = WriteHold::Waiting;
    applyWriteHold();
}

void Connection::releaseWrites()
{
    m_verdict = nullptr;
    m_hold = WriteHold::None;
    applyWriteHold();
}

void Connection::applyWriteHold()
{
    if (!m_db)
        return;
    const bool held = m_hold != WriteHold::None;
    setHeld(m_db, held ? this : nullptr);
    execute(held ? QStringLiteral("PRAGMA query_only=1") : QStringLiteral("PRAGMA query_only=0"));
}

bool Connection::awaitWriteVerdict()
{
    if (m_hold == WriteHold::Waiting) {
        // Kept aside: the verdict may release the writes itself, which drops it.
        const WriteVerdict verdict = m_verdict;
        if (verdict()) {
            if (m_hold != WriteHold::None)
                releaseWrites();
        } else {
            m_hold = WriteHold::Refused;
            m_verdict = nullptr;
        }
    }
    return m_hold == WriteHold::None;
}

Connection *Connection::holdingWrites(sqlite3 *db)
{
    HeldHandles &held = heldHandles();
    const std::lock_guard<std::mutex> guard(held.lock);
    return held.connections.value(db, nullptr);
}

TransactionGuard::TransactionGuard(Connection &connection) : m_connection(connection)
{
    if (!m_connection.inTransaction()) {
        m_connection.startTransaction();
        m_began = true;
    }
}

TransactionGuard::~TransactionGuard()
{
    if (m_began && !m_done) {
        try {
            m_connection.rollback();
        } catch (const Error &) {
        }
    }
}

void TransactionGuard::rollback()
{
    if (m_began && !m_done)
        m_connection.rollback();
    m_done = true;
}

void TransactionGuard::commit()
{
    // A failed COMMIT leaves the guard undone, so its destructor rolls back.
    if (m_began)
        m_connection.commit();
    m_done = true;
}

QString quoted(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    if (!text.contains(QChar(0)))
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    // A NUL would end the literal inside the engine: spell each one as char(0).
    text.replace(QChar(0), QLatin1String("'||char(0)||'"));
    return QLatin1String("('") + text + QLatin1String("')");
}

QString containsCondition(const QString &column, const QString &value)
{
    // The engine's like stops reading pattern and text at a NUL, and refuses a pattern
    // over 50,000 bytes ("pattern too complex"); instr compares whole values of any
    // length, and lower() folds case as like does (ASCII letters only). A UTF-16 unit
    // is at most three bytes in the engine's UTF-8, so the limit keeps like's patterns
    // far below the engine's.
    constexpr qsizetype LongestLikeValue = 10000;
    if (value.size() > LongestLikeValue || value.contains(QChar(0)))
        return QStringLiteral("instr(lower(") + column + QStringLiteral("),lower(") + quoted(value) + QStringLiteral("))>0");
    QString pattern = value;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return column + QStringLiteral(" like ") + quoted(QLatin1Char('%') + pattern + QLatin1Char('%'))
           + QStringLiteral(" escape '\\'");
}

} // namespace polan::db
