/*
 * Loads the result of a select into memory as packed rows and keeps a current row with begin and
 * end flags. Edits are buffered while in the Edit or Insert state and written back with INSERT,
 * UPDATE or DELETE against a base table. That table is found from the result's column origins, a
 * declared table or the text after "from". Field reads and writes one column of the current row by
 * index: the buffer while editing, otherwise the packed row. Prepared statements are kept per SQL
 * text and dropped when the connection's handle closes. Callers load the set with open before
 * moving around in it, then call edit or append, set values, and finish with post or cancel.
 */
#include "platform/db/dataset.h"

#include "platform/db/connection.h"
#include "platform/db/lite_call.h"
#include "platform/db/packed_row.h"
#include "platform/db/statement.h"
#include "platform/error.h"

#include <QCollator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace polan::db {
namespace {

// Order matters: BOOL is tested before INT, so "BOOLEAN" is Boolean, and INT before the money
// words, so "BIGINT" is Integer. An empty declared type, as for an expression, gives Text with
// known false, and load then takes the kind from the first non-null value. "VARCHAR(20)" gives
// Text with known true.
FieldKind kindOfDeclType(const QString &declType, bool *known)
{
    const QString t = declType.toUpper();
    *known = true;
    if (t.contains(QLatin1String("BOOL")))
        return FieldKind::Boolean;
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("MONEY"))
        || t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("CURRENCY")))
        return FieldKind::Money;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return FieldKind::Float;
    if (t.contains(QLatin1String("BLOB")))
        return FieldKind::Blob;
    *known = !t.isEmpty();
    return FieldKind::Text;
}

// Dates are kept as yyyy-MM-dd text, in columns declared CHAR(10).
bool isDateDeclType(const QString &declType)
{
    const QString t = declType.simplified().toUpper();
    return t == QLatin1String("CHAR(10)") || t == QLatin1String("DATE");
}

// Used only for columns whose kind the declared type left open. Every other value type, strings
// among them, counts as Text.
FieldKind kindOfValue(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::LongLong:
        return FieldKind::Integer;
    case QMetaType::Double:
        return FieldKind::Float;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    default:
        return FieldKind::Text;
    }
}

// Doubles embedded double quotes, so a"b becomes "a""b" and cannot end the name early.
QString identifier(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

[[noreturn]] void conversionError(const QString &text, const QString &what)
{
    throw Error(QStringLiteral("“%1”不是有效的%2。").arg(text, what));
}

// An amount as a sort key; a value that is no amount sorts as 0, as its number does.
Money moneyKey(const QVariant &v)
{
    // When fromValue throws, a negative number takes the lowest units and any other value takes
    // the highest. For example, text whose number reads as 0 sorts after every amount in ascending
    // order.
    try {
        return Money::fromValue(v);
    } catch (const Error &) {
        return Money::fromUnits(v.toDouble() < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
    }
}

// Columns listed as money units arrive as integer units and are packed as Money. Null values and
// all other columns are packed exactly as the engine gives them.
void packWithMoneyUnits(const Statement &statement, const QVector<bool> &inUnits, packed_row::Writer &writer)
{
    for (int c = 0; c < inUnits.size(); ++c) {
        if (!inUnits[c] || statement.isNull(c)) {
            statement.packValue(writer, c);
            continue;
        }
        // The engine turns integers into a real only where they overflowed (a product or
        // a difference of sums): a figure beyond the money range.
        const QVariant units = statement.value(c);
        if (units.userType() != QMetaType::LongLong)
            throw Error(moneyRangeText());
        writer.money(Money::fromUnits(units.toLongLong()));
    }
}

// Boolean counts as numeric, so locate and sortRows compare it as a number.
bool isNumeric(FieldKind kind)
{
    return kind == FieldKind::Integer || kind == FieldKind::Float || kind == FieldKind::Money || kind == FieldKind::Boolean;
}

} // namespace

// ---- Field -------------------------------------------------------------------------

const QString &Field::name() const { return m_dataSet.m_fields.at(m_index).name; }
FieldKind Field::kind() const { return m_dataSet.m_fields.at(m_index).kind; }
QVariant Field::value() const { return m_dataSet.currentValue(m_index); }
bool Field::isNull() const { return value().isNull(); }

// A double in a Money field is shown through Money so it reads as an amount. Other doubles get 15
// significant digits, so 0.1+0.2 shows as 0.3.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (v.userType() == QMetaType::Double) {
        if (kind() == FieldKind::Money)
            return Money::fromDouble(v.toDouble()).plainText();
        return QString::number(v.toDouble(), 'g', 15);
    }
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toText();
    return v.toString();
}

// A null value gives 0, and a double is rounded half away from zero (2.5 gives 3, -2.5 gives -3).
// Text is trimmed and must be a whole number: " 42 " gives 42, while "4.2" throws.
qint64 Field::asInteger() const
{
    const QVariant v = value();
    switch (v.userType()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Double:
        return std::llround(v.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return v.toLongLong();
    default: {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            conversionError(v.toString(), QStringLiteral("整数值"));
        return i;
    }
    }
}

// For text, an empty string, "0" or "false" (any case) gives false, and "1" or "true" gives true.
// Any other text, such as "yes", throws. Non-text values are true when their number is not zero.
bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.userType() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false"))
            return false;
        if (t == QLatin1String("1") || t == QLatin1String("true"))
            return true;
        conversionError(v.toString(), QStringLiteral("布尔值"));
    }
    return v.toDouble() != 0.0;
}

Money Field::asMoney() const
{
    const QVariant v = value();
    bool ok = false;
    const Money m = Money::fromValue(v, &ok);
    if (!ok)
        conversionError(v.toString(), QStringLiteral("金额"));
    return m;
}

// Throws unless the set is in Edit or Insert. Marks the column as assigned, so post writes only
// the columns that were set.
void Field::setValue(const QVariant &value) { m_dataSet.setBufferValue(m_index, value); }

// ---- DataSet -----------------------------------------------------------------------

DataSet::DataSet(Connection &connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    // Kept statements must be finalised before the engine closes the file.
    connect(&connection, &Connection::handleClosing, this, [this] { forgetPrepared(); });
}

DataSet::~DataSet() = default;

void DataSet::open()
{
    if (!isOpen())
        load();
}

// A pending edit is posted first, so a reload does not silently drop it.
void DataSet::reopen()
{
    if (isOpen())
        checkBrowseMode();
    load();
}

// Rows are read into local vectors and swapped in only at the end, so a query that fails leaves
// the previous rows, fields and current row untouched.
void DataSet::load()
{
    m_connection.open();
    // Kept prepared: a detail query opens again for every contract the user steps to.
    const QString sql = selectText();
    Statement &statement = prepared(sql);
    // Reset however the reading ends, so the kept statement holds no read of the file.
    const auto rewind = qScopeGuard([&statement] { statement.reset(); });
    // Parameters are bound by position, starting at 1.
    const QVector<QVariant> values = selectValues();
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i + 1, values[i]);
    const Described &description = described(sql, statement);
    const int columns = int(description.fields.size());
    if (columns == 0)
        throw Error(QStringLiteral("该语句没有返回结果集。"));
    // Copied, because later inserts into m_described may move the cached entry.
    QVector<FieldInfo> fields = description.fields;
    QVector<bool> kindKnown = description.kindKnown;
    const QStringList unitColumns = moneyUnitColumns();
    QVector<bool> inUnits(columns, false);
    for (int c = 0; c < columns; ++c) {
        // Named money-unit columns are always Money, whatever their declared or inferred kind.
        if (unitColumns.contains(fields[c].name, Qt::CaseInsensitive)) {
            inUnits[c] = kindKnown[c] = true;
            fields[c].kind = FieldKind::Money;
        }
    }
    QVector<Row> rows;
    auto store = std::make_unique<packed_row::RowStore>();
    packed_row::Writer writer;
    while (statement.next()) {
        for (int c = 0; c < columns; ++c) {
            if (!kindKnown[c] && !statement.isNull(c)) {
                fields[c].kind = kindOfValue(statement.value(c));
                kindKnown[c] = true;
            }
        }
        writer.clear();
        if (unitColumns.isEmpty())
            statement.packRow(writer);
        else
            packWithMoneyUnits(statement, inUnits, writer);
        // The key starts at -1 and is filled in only once resolveBaseTable has found the key
        // field.
        rows.append(Row{store->keep(writer), -1});
    }

    if (announcing())
        emit aboutToReset();
    // Records whether the rows were replaced during a signal hold; releaseRowSignals reads it to
    // set m_endingHold.
    m_reloadedWhileHeld = m_held > 0;
    m_fields = fields;
    m_fieldIndexes.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString key = m_fields[i].name.toLower();
        // Names are stored lowercased, and the first column with a name wins when a join repeats
        // it.
        if (!m_fieldIndexes.contains(key))
            m_fieldIndexes.insert(key, i);
    }
    // An empty column pattern never equals the next insert's pattern, so postInsert rebuilds its
    // text for the new fields.
    m_insertColumns.clear();
    m_insertStatement.reset();
    m_rows = std::move(rows);
    m_rowStore = std::move(store); // after the rows that viewed the former one
    m_baseResolved = false;
    m_baseTable.clear();
    m_keyField = -1;
    resolveBaseTable();
    if (m_keyField >= 0) {
        for (Row &row : m_rows)
            row.key = packed_row::value(row.packed, m_keyField).toLongLong();
    }
    m_state = DataSetState::Browse;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    if (announcing())
        emit didReset();
    emit stateChanged();
    if (announcing())
        emit currentRowChanged(m_current);
}

// Leaves the set Inactive with no rows, fields or buffer. The kept statements stay prepared.
void DataSet::close()
{
    if (!isOpen())
        return;
    if (announcing())
        emit aboutToReset();
    m_reloadedWhileHeld = m_held > 0;
    m_rows.clear();
    m_rowStore.reset();
    m_fields.clear();
    m_fieldIndexes.clear();
    m_buffer.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_state = DataSetState::Inactive;
    if (announcing())
        emit didReset();
    emit stateChanged();
    if (announcing())
        emit currentRowChanged(m_current);
}

// Holds nest: only the first emits aboutToReset, and only the matching last release emits didReset
// and currentRowChanged. For example, hold, hold, release, release gives one of each.
void DataSet::holdRowSignals()
{
    if (m_held++ == 0)
        emit aboutToReset();
}

void DataSet::releaseRowSignals()
{
    // A release without a hold is ignored.
    if (m_held == 0 || --m_held > 0)
        return;
    m_endingHold = !m_reloadedWhileHeld;
    m_reloadedWhileHeld = false;
    emit didReset();
    m_endingHold = false;
    emit currentRowChanged(m_current);
}

Statement &DataSet::prepared(const QString &sql)
{
    // operator[] inserts an empty slot for a new text before the size check, so the count includes
    // it.
    std::shared_ptr<Statement> &kept = m_prepared[sql];
    if (kept) {
        kept->reset();
    } else {
        if (m_prepared.size() > 16) { // texts that vary: keep only the newest
            // Clearing invalidates the kept reference, so the call starts over on an empty map and
            // prepares the text afresh.
            forgetPrepared();
            return prepared(sql);
        }
        kept = std::make_shared<Statement>(m_connection.handle(), sql);
    }
    return *kept;
}

// The slot is a member that holds the same statement as m_prepared. forgetPrepared resets it,
// which is why it is read back from the map after prepared() returns.
Statement &DataSet::atHand(std::shared_ptr<Statement> &slot, const QString &sql)
{
    if (slot) {
        slot->reset();
        return *slot;
    }
    prepared(sql); // may drop every kept statement, slot among them
    slot = m_prepared.value(sql);
    return *slot;
}

// Field descriptions are cached per SQL text next to the statements, and cleared with them.
const DataSet::Described &DataSet::described(const QString &sql, const Statement &statement)
{
    auto found = m_described.constFind(sql);
    if (found != m_described.constEnd())
        return *found;
    const int columns = statement.columnCount();
    Described description{QVector<FieldInfo>(columns), QVector<bool>(columns)};
    for (int c = 0; c < columns; ++c) {
        bool known = false;
        FieldInfo &field = description.fields[c];
        field.name = statement.columnName(c);
        const QString declType = statement.columnDeclType(c);
        field.kind = kindOfDeclType(declType, &known);
        field.dates = isDateDeclType(declType);
        field.originTable = statement.columnTable(c);
        field.originColumn = statement.columnOrigin(c);
        description.kindKnown[c] = known;
    }
    return *m_described.insert(sql, description);
}

// The insert and reload slots are dropped as well, so no statement outlives the handle it was
// prepared on.
void DataSet::forgetPrepared()
{
    m_insertStatement.reset();
    m_reloadStatement.reset();
    m_prepared.clear();
    m_described.clear();
}

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// Moving away from an edited row posts it. If the post throws, the move does not happen.
void DataSet::checkBrowseMode()
{
    if (!isOpen())
        throw Error(QStringLiteral("数据集没有打开。"));
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
}

void DataSet::moveTo(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    if (announcing())
        emit currentRowChanged(m_current);
}

void DataSet::first()
{
    checkBrowseMode();
    m_bof = true;
    m_eof = m_rows.isEmpty();
    moveTo(m_rows.isEmpty() ? -1 : 0);
}

void DataSet::next()
{
    checkBrowseMode();
    m_bof = false;
    // At the last row the position stays and only the end flag is set.
    if (m_current + 1 >= m_rows.size()) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
}

void DataSet::prior()
{
    checkBrowseMode();
    m_eof = false;
    // At the first row the position stays and only the begin flag is set.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
}

void DataSet::last()
{
    checkBrowseMode();
    m_eof = true;
    m_bof = m_rows.isEmpty();
    // With no rows this moves to -1.
    moveTo(m_rows.size() - 1);
}

void DataSet::setCurrentRow(int row)
{
    checkBrowseMode();
    // A row out of range is ignored without an error.
    if (row < 0 || row >= m_rows.size())
        return;
    m_bof = m_eof = false;
    moveTo(row);
}

bool DataSet::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    checkBrowseMode();
    const int index = fieldIndex(fieldName);
    if (index < 0)
        field(fieldName); // raises the unknown-field error
    const int type = value.userType();
    // The fast path applies only to exact searches of the key field. A value such as "42" or 42 is
    // compared with each row's kept key. When that value is a whole number and matches no row,
    // false is returned without scanning.
    if (index == m_keyField && !options.partialKey
        && (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::QString)) {
        // The key is kept beside each row: no row needs unpacking.
        bool whole = false;
        const qint64 key = value.toLongLong(&whole);
        if (whole) {
            for (int r = 0; r < m_rows.size(); ++r) {
                if (m_rows[r].key == key) {
                    m_bof = m_eof = false;
                    moveTo(r);
                    return true;
                }
            }
            return false;
        }
    }
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString wanted = value.toString();
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant v = packed_row::value(m_rows[r].packed, index);
        bool match;
        // Numeric fields compare as numbers, so "10.50" finds 10.5. Text that is not a number
        // matches nothing.
        if (isNumeric(m_fields[index].kind) && !v.isNull() && !options.partialKey) {
            bool ok = false;
            const double d = wanted.toDouble(&ok);
            match = ok && v.toDouble() == d;
        } else {
            const QString text = v.toString();
            // With partialKey the row matches when its text starts with the wanted text. When
            // nothing matches, the current row and flags stay as they were.
            match = options.partialKey ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
        }
        if (match) {
            m_bof = m_eof = false;
            moveTo(r);
            return true;
        }
    }
    return false;
}

int DataSet::fieldIndex(const QString &name) const
{
    // Keys are lowercase, so the exact lookup hits only names asked in lowercase. Other spellings
    // take the second, lowercased lookup.
    const auto found = m_fieldIndexes.constFind(name); // names are mostly asked as spelt
    if (found != m_fieldIndexes.constEnd())
        return *found;
    return m_fieldIndexes.value(name.toLower(), -1);
}

Field DataSet::field(const QString &name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("没有找到字段“%1”。").arg(name));
    return Field(*this, index);
}

QVariant DataSet::value(int row, int column) const { return packed_row::value(m_rows.at(row).packed, column); }

QVector<QVariant> DataSet::rowValues(int row) const
{
    return packed_row::unpack(m_rows.at(row).packed, m_fields.size());
}

QVariant DataSet::currentValue(int index) const
{
    // While editing, fields read the buffer, so values set but not yet posted are visible. With no
    // current row the value is null.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.at(index);
    if (m_current < 0)
        return QVariant();
    return packed_row::value(m_rows.at(m_current).packed, index);
}

void DataSet::setBufferValue(int index, const QVariant &value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw Error(QStringLiteral("数据集不在编辑或新增状态，不能修改字段“%1”。").arg(m_fields.at(index).name));
    m_buffer[index] = value;
    m_assigned[index] = true;
}

void DataSet::append()
{
    checkBrowseMode();
    // Filled in place: rows appended one after another reuse the same buffers.
    m_buffer.fill(QVariant(), m_fields.size());
    m_assigned.fill(false, m_fields.size());
    setState(DataSetState::Insert);
}

void DataSet::edit()
{
    // Calling it again while editing keeps the buffer and its assignments.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    checkBrowseMode();
    if (m_current < 0)
        throw Error(QStringLiteral("没有可以修改的记录。"));
    m_buffer = packed_row::unpack(m_rows[m_current].packed, m_fields.size());
    m_assigned = QVector<bool>(m_fields.size(), false);
    setState(DataSetState::Edit);
}

void DataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // The row keeps its loaded values. currentRowChanged is emitted so views show them again.
    m_buffer.clear();
    setState(DataSetState::Browse);
    if (announcing())
        emit currentRowChanged(m_current);
}

// Does nothing outside Edit or Insert.
void DataSet::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    try {
        if (m_state == DataSetState::Insert)
            postInsert();
        else
            postEdit();
    } catch (...) {
        // A failed write leaves the loaded rows exactly as they were.
        m_buffer.clear();
        setState(DataSetState::Browse);
        throw;
    }
    m_buffer.clear();
    setState(DataSetState::Browse);
}

// The base table is, in order: declaredTable(), then the origin table of a column whose origin is
// "id" (the last such column wins, otherwise the first column with an origin), then the first
// plain name after "from". For "select c.* from contracts c join …" that name is contracts.
void DataSet::resolveBaseTable()
{
    m_baseTable = declaredTable();
    if (m_baseTable.isEmpty()) {
        for (const FieldInfo &f : std::as_const(m_fields)) {
            if (!f.originTable.isEmpty()
                && (m_baseTable.isEmpty() || f.originColumn.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0))
                m_baseTable = f.originTable;
        }
    }
    if (m_baseTable.isEmpty()) {
        static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                             QRegularExpression::CaseInsensitiveOption);
        m_baseTable = from.match(selectText()).captured(1);
    }
    m_baseColumn = QVector<QString>(m_fields.size());
    m_reloadStatement.reset();
    m_reloadText.clear();
    m_keyField = -1;
    if (m_baseTable.isEmpty())
        return;
    m_reloadText = QStringLiteral("SELECT * FROM %1 WHERE rowid=?").arg(identifier(m_baseTable));

    const bool origins = EngineHasColumnOrigins();
    QSet<QString> tableColumns;
    if (!origins) {
        Statement info(m_connection.handle(), QStringLiteral("PRAGMA table_info(%1)").arg(identifier(m_baseTable)));
        while (info.next())
            tableColumns.insert(info.value(1).toString().toLower());
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldInfo &f = m_fields[i];
        if (origins) {
            if (f.originTable.compare(m_baseTable, Qt::CaseInsensitive) == 0)
                m_baseColumn[i] = f.originColumn;
        } else if (tableColumns.contains(f.name.toLower())) {
            m_baseColumn[i] = f.name;
        }
        // The first field from the base table's "id" column becomes the key field, and its values
        // are later matched against rowid.
        if (m_keyField < 0 && m_baseColumn[i].compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            m_keyField = i;
    }
}

QString DataSet::keyCondition(const Row &row, QVector<QVariant> &binds) const
{
    // A row that has a key is addressed by rowid.
    if (row.key >= 0) {
        binds.append(row.key);
        return QStringLiteral("rowid=?");
    }
    // The result carried no key: find the row by all the values it was loaded with.
    const QVector<QVariant> values = packed_row::unpack(row.packed, m_fields.size());
    // IS lets NULL match NULL, and LIMIT 1 limits the change to the first of several identical
    // rows. If no field has a base column, the row cannot be addressed and an error is thrown.
    QStringList parts;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_baseColumn[i].isEmpty())
            continue;
        parts.append(identifier(m_baseColumn[i]) + QStringLiteral(" IS ?"));
        binds.append(values[i]);
    }
    if (parts.isEmpty())
        throw Error(QStringLiteral("无法确定要修改的记录。"));
    return QStringLiteral("rowid=(SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
        .arg(identifier(m_baseTable), parts.join(QStringLiteral(" AND ")));
}

namespace {
// Binds from position 1 and returns the changes the connection reports for this run.
int run(Statement &statement, sqlite3 *db, const QVector<QVariant> &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        statement.bind(i + 1, binds[i]);
    statement.runToEnd();
    return engine().changes(db);
}
} // namespace

void DataSet::postInsert()
{
    if (m_baseTable.isEmpty())
        throw Error(QStringLiteral("无法确定要写入的数据表。"));
    m_connection.open();
    // Only assigned fields with a base column are written. The others take the table's defaults,
    // and with none at all the insert uses DEFAULT VALUES.
    QVector<bool> written(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        written[i] = m_assigned[i] && !m_baseColumn[i].isEmpty();
    // A new text is built only when the pattern of written columns changes. Rows that set the same
    // fields reuse one prepared insert.
    if (written != m_insertColumns) { // rows appended alike share one text
        QStringList columns;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (written[i])
                columns.append(identifier(m_baseColumn[i]));
        }
        m_insertText = QStringLiteral("INSERT INTO %1 ").arg(identifier(m_baseTable));
        if (columns.isEmpty())
            m_insertText += QStringLiteral("DEFAULT VALUES");
        else
            m_insertText += QStringLiteral("(%1) VALUES (%2)")
                                .arg(columns.join(QLatin1Char(',')),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        m_insertColumns = written;
        m_insertStatement.reset();
    }
    Statement &insert = atHand(m_insertStatement, m_insertText);
    int place = 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (written[i])
            insert.bind(++place, m_buffer[i]);
    }
    insert.runToEnd();
    // The new row is read back by its rowid, so values the table filled in appear in the set.
    const qint64 key = engine().last_insert_rowid(m_connection.handle());
    packed_row::Writer stored;
    packStored(stored, key);

    const int row = m_rows.size();
    if (announcing())
        emit aboutToInsertRow(row);
    // The row goes at the end whatever the sort order, and it becomes the current row.
    m_rows.append(Row{m_rowStore->keep(stored), key});
    if (announcing())
        emit rowInserted(row);
    m_current = row;
    m_bof = m_eof = false;
    if (announcing())
        emit currentRowChanged(m_current);
}

Statement &DataSet::reloadStatement()
{
    const bool fresh = !m_reloadStatement;
    Statement &statement = atHand(m_reloadStatement, m_reloadText);
    if (fresh) {
        // Each field is matched by name to a column of SELECT *, and -1 means the table has no
        // such column. This is worked out once, when the statement is prepared.
        m_reloadSource = QVector<int>(m_fields.size(), -1);
        for (int c = 0; c < statement.columnCount(); ++c) {
            const QString column = statement.columnName(c);
            for (int i = 0; i < m_fields.size(); ++i) {
                if (m_baseColumn[i].compare(column, Qt::CaseInsensitive) == 0)
                    m_reloadSource[i] = c;
            }
        }
    }
    return statement;
}

void DataSet::packStored(packed_row::Writer &row, qint64 key)
{
    Statement &statement = reloadStatement();
    const auto rewind = qScopeGuard([&statement] { statement.reset(); }); // ends its read of the file
    statement.bind(1, key);
    const bool found = statement.next();
    // When the row cannot be read back, or a field has no source column, the buffer's value is
    // stored instead.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (found && m_reloadSource[i] >= 0)
            statement.packValue(row, m_reloadSource[i]);
        else
            row.value(m_buffer[i]);
    }
}

void DataSet::postEdit()
{
    QStringList sets;
    QVector<QVariant> binds;
    // The SET values are bound first, and keyCondition appends its own values after them, in the
    // order the text places the placeholders.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_assigned[i] && !m_baseColumn[i].isEmpty()) {
            sets.append(identifier(m_baseColumn[i]) + QStringLiteral("=?"));
            binds.append(m_buffer[i]);
        }
    }
    Row &row = m_rows[m_current];
    if (!sets.isEmpty()) {
        m_connection.open();
        const QString where = keyCondition(row, binds);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(identifier(m_baseTable), sets.join(QLatin1Char(',')), where);
        // Zero changed rows means the row is gone. post() still returns the set to Browse.
        if (run(prepared(sql), m_connection.handle(), binds) == 0)
            throw Error(QStringLiteral("要修改的记录已经不存在。"));
    }
    // A keyed row that was written is read back from the table. Otherwise the buffer is packed as
    // it stands, and with no assignments no SQL runs.
    if (row.key >= 0 && !sets.isEmpty()) {
        packed_row::Writer stored;
        packStored(stored, row.key);
        row.packed = stored.row();
    } else {
        row.packed = packed_row::pack(m_buffer);
    }
    if (announcing())
        emit rowChanged(m_current);
}

void DataSet::remove()
{
    checkBrowseMode();
    if (m_current < 0)
        throw Error(QStringLiteral("没有可以删除的记录。"));
    if (m_baseTable.isEmpty())
        throw Error(QStringLiteral("无法确定要删除的数据表。"));
    QVector<QVariant> binds;
    const QString where = keyCondition(m_rows[m_current], binds);
    // The number of deleted rows is not checked here.
    run(prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(identifier(m_baseTable), where)), m_connection.handle(), binds);
    const int row = m_current;
    if (announcing())
        emit aboutToRemoveRow(row);
    m_rows.remove(row);
    if (announcing())
        emit rowRemoved(row);
    // The current index stays where it was, so the next row becomes current. If the last row was
    // removed, the new last row becomes current.
    if (m_rows.isEmpty()) {
        m_current = -1;
        m_eof = m_bof = true;
    } else if (m_current >= m_rows.size()) {
        m_current = m_rows.size() - 1;
    }
    if (announcing())
        emit currentRowChanged(m_current);
}

void DataSet::removeRows(const QList<int> &rows)
{
    checkBrowseMode();
    if (m_baseTable.isEmpty())
        throw Error(QStringLiteral("无法确定要删除的数据表。"));
    // Every row is deleted from the file before any row leaves memory. Row numbers are indexes
    // into the rows as they stand, and a number given twice is harmless.
    QVector<bool> gone(m_rows.size());
    for (int row : rows) {
        QVector<QVariant> binds;
        const QString where = keyCondition(m_rows.at(row), binds);
        run(prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(identifier(m_baseTable), where)),
            m_connection.handle(), binds);
        gone[row] = true;
    }
    // Views get a single reset for the whole removal instead of one signal per row.
    const RowSignalHold held(*this);
    int kept = 0;
    int current = -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        // The new current row is the first surviving row at or after the old one. For example,
        // with rows 0 to 4, current row 2 and rows {1,2} removed, the old row 3 becomes current at
        // index 1. With no survivor there, the last kept row is current, or -1 when none is left.
        if (m_current >= 0 && r >= m_current && current < 0 && !gone[r])
            current = kept;
        if (!gone[r])
            m_rows[kept++] = std::move(m_rows[r]);
    }
    m_rows.resize(kept);
    m_current = m_current < 0 || current >= 0 ? current : kept - 1;
    if (m_rows.isEmpty())
        m_eof = m_bof = true;
}

// orderBy reads like "name desc, amount". The first word of each part names a field, and only a
// second word DESC reverses it. An unknown field throws before anything moves, and with fewer than
// two rows nothing changes.
void DataSet::sortRows(const QString &orderBy)
{
    checkBrowseMode();
    struct Key
    {
        int field;
        bool descending;
    };
    QVector<Key> keys;
    for (const QString &part : orderBy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        const int index = fieldIndex(words.value(0));
        if (index < 0)
            field(words.value(0));
        keys.append(Key{index, words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    if (keys.isEmpty() || m_rows.size() < 2)
        return;

    // Keys are computed once per row: texts through the Chinese collator (pinyin
    // order for Chinese), numbers numerically, empty values first.
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    struct Cell
    {
        bool null = true;
        double number = 0;
        qint64 units = 0; // amounts compare exactly, beyond what a double tells apart
        // Starts as the key of an empty text, so every Cell holds a usable key.
        QCollatorSortKey text{QCollator().sortKey(QString())};
    };
    const int n = m_rows.size();
    QVector<QVector<Cell>> cells(keys.size(), QVector<Cell>(n));
    for (int k = 0; k < keys.size(); ++k) {
        const bool numeric = isNumeric(m_fields[keys[k].field].kind);
        for (int r = 0; r < n; ++r) {
            const QVariant v = packed_row::value(m_rows[r].packed, keys[k].field);
            Cell &cell = cells[k][r];
            // For text fields an empty string counts as empty, like null. Numeric fields take text
            // that is no number as 0.
            cell.null = v.isNull() || (!numeric && v.toString().isEmpty());
            if (cell.null)
                continue;
            if (m_fields[keys[k].field].kind == FieldKind::Money)
                cell.units = moneyKey(v).units();
            if (numeric)
                cell.number = v.toDouble();
            else
                cell.text = collator.sortKey(v.toString());
        }
    }
    QVector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps tied rows in their loaded order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys.size(); ++k) {
            const Cell &x = cells[k][a];
            const Cell &y = cells[k][b];
            int c;
            // Empty values sort first when ascending and last when descending, because the result
            // of the comparison is flipped.
            if (x.null || y.null)
                c = x.null == y.null ? 0 : (x.null ? -1 : 1);
            else if (m_fields[keys[k].field].kind == FieldKind::Money)
                c = x.units < y.units ? -1 : (y.units < x.units ? 1 : 0);
            else if (isNumeric(m_fields[keys[k].field].kind))
                c = x.number < y.number ? -1 : (y.number < x.number ? 1 : 0);
            else
                c = x.text.compare(y.text);
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });

    if (announcing())
        emit aboutToReset();
    QVector<Row> sorted;
    sorted.reserve(n);
    int current = -1;
    for (int i = 0; i < n; ++i) {
        sorted.append(std::move(m_rows[order[i]]));
        // The current row is followed to its new index.
        if (order[i] == m_current)
            current = i;
    }
    m_rows = std::move(sorted);
    m_current = current;
    if (announcing())
        emit didReset();
    if (announcing())
        emit currentRowChanged(m_current);
}

// ---- Query and Table ---------------------------------------------------------------

int Query::execSql() { return connection().execute(sqlText()); }

// The table name goes into the text as given, without quoting.
QString Table::selectText() const
{
    if (m_table.isEmpty())
        throw Error(QStringLiteral("没有指定数据表名。"));
    return QStringLiteral("select * from ") + m_table;
}

} // namespace polan::db
