/*
 * Wraps one prepared engine statement: the constructors prepare it through the loaded engine's
 * function table, next steps it, and value, packRow and packValue read the current row. Each entry
 * that starts engine work first asks ProgressWatch::refuseWhileReporting, so a statement begun
 * from a progress callback on the same connection fails with the busy error and does not re-enter
 * the engine. Failures go through fail, which first lets a stopped watch raise its own exception
 * or the interrupted error. A write refused as read-only while the connection holds writes waits
 * for the file's verdict and is run once more.
 */
#include "platform/db/statement.h"

#include "platform/db/connection.h"
#include "platform/db/engine_error.h"
#include "platform/db/lite_call.h"
#include "platform/db/money.h"
#include "platform/db/packed_row.h"
#include "platform/db/progress_watch.h"
#include "platform/db/vector_state.h"
#include "platform/error.h"

namespace polan::db {

void refuseNul(const QByteArray &sql)
{
    if (sql.contains('\0'))
        throw Error(QStringLiteral("SQL语句中含有空字符（NUL），未执行。"));
}

Statement::Statement(sqlite3 *db, const char *sql, int size, const char **tail) : m_db(db)
{
    ProgressWatch::refuseWhileReporting(db);
    // The caller's tail lets a script be walked statement by statement; text with no statement in
    // it leaves m_stmt null, which valid() reports.
    if (engine().prepare_v2(db, sql, size, &m_stmt, tail) != SQLITE_OK)
        fail();
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    ProgressWatch::refuseWhileReporting(db);
    const QByteArray text = sql.toUtf8();
    refuseNul(text);
    // Only the first statement is prepared, and the rest of the text is dropped; the length passed
    // counts the terminating NUL that QByteArray keeps after its data.
    if (engine().prepare_v2(db, text.constData(), text.size() + 1, &m_stmt, nullptr) != SQLITE_OK)
        fail();
    // Empty text, or text holding only comments, prepares without error but gives no statement.
    if (!m_stmt)
        throw Error(QStringLiteral("SQL语句为空。"));
}

Statement::~Statement()
{
    if (m_stmt)
        engine().finalize(m_stmt);
}

void Statement::fail() const
{
    // Checked first, so a stop made by a watch reaches the caller as the callback's exception or
    // the interrupted error rather than the engine's generic one.
    ProgressWatch::raiseIfStopped(m_db);
    throwEngineError(m_db);
}

void Statement::bind(int index, const QVariant &value)
{
    const EngineApi &api = engine();
    int rc = SQLITE_OK;
    // Tested before the type, so a null QVariant of any type binds NULL.
    if (value.isNull()) {
        rc = api.bind_null(m_stmt, index);
    } else if (value.userType() == qMetaTypeId<Money>()) {
        rc = api.bind_double(m_stmt, index, value.value<Money>().toDouble());
    } else {
        switch (value.userType()) {
        case QMetaType::Bool:
            rc = api.bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Every integer width goes through a 64-bit value.
            rc = api.bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = api.bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes, because this local array is freed
            // when the case ends.
            rc = api.bind_blob(m_stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Every other type binds as the UTF-8 form of its string value; a date, for instance,
            // binds as its text.
            const QByteArray text = value.toString().toUtf8();
            rc = api.bind_text(m_stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

bool Statement::next()
{
    ProgressWatch::refuseWhileReporting(m_db);
    // Cleared right before the engine runs, since the engine's own vector work follows.
    clearVectorUpperHalves();
    int rc = engine().step(m_stmt);
    if (rc == SQLITE_READONLY) {
        // A write while the connection holds its writes waits for the file's check.
        if (Connection *held = Connection::holdingWrites(m_db)) {
            // The verdict has told the user why the file is refused.
            if (!held->awaitWriteVerdict())
                throw AnnouncedError(QStringLiteral("数据库文件没有通过检查，修改没有写入。"));
            // The refused step left the statement needing a reset before it can be stepped again.
            engine().reset(m_stmt);
            rc = engine().step(m_stmt);
        }
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail never returns, so no value is needed after it.
    fail();
}

void Statement::runToEnd()
{
    // Each next may throw; the rows are thrown away.
    while (next()) {}
}

void Statement::reset() { engine().reset(m_stmt); }

int Statement::columnCount() const { return engine().column_count(m_stmt); }

QString Statement::columnName(int column) const { return QString::fromUtf8(engine().column_name(m_stmt, column)); }

QString Statement::columnDeclType(int column) const
{
    return QString::fromUtf8(engine().column_decltype(m_stmt, column));
}

QString Statement::columnTable(int column) const
{
    // The column-origin calls are used only when the loaded engine has them; otherwise the name is
    // empty.
    if (!EngineHasColumnOrigins())
        return {};
    return QString::fromUtf8(engine().column_table_name(m_stmt, column));
}

QString Statement::columnOrigin(int column) const
{
    if (!EngineHasColumnOrigins())
        return {};
    return QString::fromUtf8(engine().column_origin_name(m_stmt, column));
}

QVariant Statement::value(int column) const
{
    const EngineApi &api = engine();
    // The type is the engine's storage class for this row, not the declared one, so one column may
    // give different QVariant types on different rows.
    switch (api.column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(api.column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(api.column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(api.column_text(m_stmt, column));
        // Copied into a QString, so the value stays valid after the next step.
        return QVariant(QString::fromUtf8(text, api.column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(api.column_blob(m_stmt, column));
        return QVariant(QByteArray(data, api.column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}

bool Statement::isNull(int column) const { return engine().column_type(m_stmt, column) == SQLITE_NULL; }

namespace {
void packColumn(const EngineApi &api, sqlite3_stmt *stmt, packed_row::Writer &writer, int column)
{
    // Texts go in as the engine's raw UTF-8 bytes, with no QString made; the pointer is fetched
    // before its byte count, so the count is for that form.
    switch (api.column_type(stmt, column)) {
    case SQLITE_INTEGER:
        writer.integer(api.column_int64(stmt, column));
        break;
    case SQLITE_FLOAT:
        writer.real(api.column_double(stmt, column));
        break;
    case SQLITE_TEXT:
        writer.text(reinterpret_cast<const char *>(api.column_text(stmt, column)), api.column_bytes(stmt, column));
        break;
    case SQLITE_BLOB:
        writer.blob(static_cast<const char *>(api.column_blob(stmt, column)), api.column_bytes(stmt, column));
        break;
    default:
        writer.null();
    }
}
} // namespace

void Statement::packRow(packed_row::Writer &writer) const
{
    const EngineApi &api = engine();
    // Asked once per row, not once per column.
    const int columns = api.column_count(m_stmt);
    for (int c = 0; c < columns; ++c)
        packColumn(api, m_stmt, writer, c);
}

void Statement::packValue(packed_row::Writer &writer, int column) const
{
    packColumn(engine(), m_stmt, writer, column);
}

} // namespace polan::db
