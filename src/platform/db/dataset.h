#pragma once
// Query and table objects: the result of a statement loaded whole (so its record
// count is known as soon as it is open), a current row, fields by name, and
// append / edit / post / delete / cancel written back to the base table by key.
// Nothing reaches the loaded rows unless the statement that writes it succeeded.
#include "platform/db/money.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace polan::db {

class Connection;
class DataSet;
class Statement;
namespace packed_row {
class RowStore;
class Writer;
} // namespace packed_row

enum class FieldKind { Text, Integer, Float, Money, Boolean, Blob };
enum class DataSetState { Inactive, Browse, Edit, Insert };

struct FieldInfo
{
    QString name;
    FieldKind kind = FieldKind::Text;
    QString originTable;  // base table of the column, when the engine can tell
    QString originColumn; // the column's own name there
    bool dates = false;   // a text column of dates yyyy-MM-dd: declared CHAR(10) or DATE
};

// A field of the current row (or of the edit buffer while editing).
class Field
{
public:
    Field(DataSet &dataSet, int index) : m_dataSet(dataSet), m_index(index) {}

    const QString &name() const;
    FieldKind kind() const;
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    qint64 asInteger() const;
    bool asBoolean() const;
    Money asMoney() const;

    void setValue(const QVariant &value);

private:
    DataSet &m_dataSet;
    int m_index;
};

struct LocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false; // the field's text starts with the value
};

class DataSet : public QObject
{
    Q_OBJECT
public:
    explicit DataSet(Connection &connection, QObject *parent = nullptr);
    ~DataSet() override;

    Connection &connection() const { return m_connection; }

    void open();
    // Reads the rows again (opens a closed data set); until all of them are read the
    // loaded rows stay, so a failed or stopped read leaves them as they were.
    void reopen();
    void close();
    bool isOpen() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    int recordCount() const { return m_rows.size(); }

    // Navigation; a pending edit is posted first.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int currentRow() const { return m_current; } // -1 when there is none
    void setCurrentRow(int row);
    bool locate(const QString &fieldName, const QVariant &value, LocateOptions options = {});

    int fieldCount() const { return m_fields.size(); }
    const FieldInfo &fieldInfo(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString &name) const; // -1 when there is no such field
    Field field(const QString &name);          // raises for an unknown name
    Field field(int index) { return Field(*this, index); }
    QVariant value(int row, int column) const; // any loaded row, for views
    // Every value of a loaded row at once, for walking all columns of many rows.
    QVector<QVariant> rowValues(int row) const;

    void append();
    void edit();
    void post();
    void cancel();
    void remove(); // deletes the current row
    // Deletes the loaded rows at these positions (any order, each once), then takes them
    // out of the loaded rows in one pass; views follow once, as after a reset. The current
    // row stays, or the row after it takes its place. Nothing leaves the loaded rows
    // unless every deletion succeeded.
    void removeRows(const QList<int> &rows);

    // Sorts the loaded rows in memory: "col", "col DESC", or several, comma-separated.
    void sortRows(const QString &orderBy);

    // Bulk work (an import, deleting or changing many rows) holds back the row
    // signals; when the last hold ends, views follow once, as after a reset, and the
    // current row is announced. Holds nest.
    void holdRowSignals();
    void releaseRowSignals();
    bool rowSignalsHeld() const { return m_held > 0; }
    // True while the reset that ends a hold is announced and the rows were not
    // reloaded during it: the same result as before, so a view keeps its sort marker.
    bool endingHold() const { return m_endingHold; }

signals:
    void aboutToReset();
    void didReset();
    void aboutToInsertRow(int row);
    void rowInserted(int row);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged();

protected:
    virtual QString selectText() const = 0;
    // Values bound to the select text's placeholders, in order.
    virtual QVector<QVariant> selectValues() const { return {}; }
    // Result columns the select text gives as money in whole ten-thousandths (sums made
    // with moneyUnitsSumSql): they load as exact Money values of kind Money.
    virtual QStringList moneyUnitColumns() const { return {}; }
    virtual QString declaredTable() const { return {}; }

private:
    friend class Field;
    struct Row
    {
        QByteArray packed;
        qint64 key = -1; // the base row's rowid, -1 when the result did not carry it
    };

    void load();
    QVariant currentValue(int index) const;
    void setBufferValue(int index, const QVariant &value);
    void checkBrowseMode();
    void moveTo(int row);
    void resolveBaseTable();
    QString keyCondition(const Row &row, QVector<QVariant> &binds) const;
    void postInsert();
    void postEdit();
    // The row as stored after a write, packed: the fields the base row fills read back
    // from it by key (defaults, triggers), the others as the edit buffer holds them.
    void packStored(packed_row::Writer &row, qint64 key);
    Statement &reloadStatement();
    void setState(DataSetState state);
    // A statement kept prepared across rows (reset, bindings to be set again).
    Statement &prepared(const QString &sql);
    // A kept statement run for every row written, held in slot so that rows written one
    // after another neither build nor look up its text; sql is read only to prepare it.
    Statement &atHand(std::shared_ptr<Statement> &slot, const QString &sql);
    // The result columns of a kept select as its declarations give them, read once per text.
    struct Described
    {
        QVector<FieldInfo> fields;
        QVector<bool> kindKnown; // false: the declaration leaves the kind to the first value
    };
    const Described &described(const QString &sql, const Statement &statement);
    void forgetPrepared();
    bool announcing() const { return m_held == 0; }

    Connection &m_connection;
    QVector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndexes; // lower-case name -> first field of that name
    QVector<Row> m_rows;
    std::unique_ptr<packed_row::RowStore> m_rowStore; // the loaded rows' bytes
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    QVector<QVariant> m_buffer; // the row being edited or inserted
    QVector<bool> m_assigned;   // fields set since append or edit
    QString m_baseTable;
    QVector<QString> m_baseColumn; // per field: the base column written back, or empty
    QString m_reloadText;          // reads a written row back by its key
    std::shared_ptr<Statement> m_reloadStatement;
    QVector<int> m_reloadSource; // per field: the column of the base row that fills it, or -1
    int m_keyField = -1;
    bool m_baseResolved = false;
    QVector<bool> m_insertColumns; // the fields the kept INSERT text writes
    QString m_insertText;
    std::shared_ptr<Statement> m_insertStatement;
    int m_held = 0;
    bool m_endingHold = false;
    bool m_reloadedWhileHeld = false;
    QHash<QString, std::shared_ptr<Statement>> m_prepared;
    QHash<QString, Described> m_described; // of the selects in m_prepared
};

// Holds a data set's row signals for the life of the object.
class RowSignalHold
{
public:
    explicit RowSignalHold(DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.holdRowSignals(); }
    ~RowSignalHold() { m_dataSet.releaseRowSignals(); }
    RowSignalHold(const RowSignalHold &) = delete;
    RowSignalHold &operator=(const RowSignalHold &) = delete;

private:
    DataSet &m_dataSet;
};

// A statement's result. SQL is kept as lines, like the text of a query component.
class Query : public DataSet
{
    Q_OBJECT
public:
    using DataSet::DataSet;

    void clearSql()
    {
        m_sql.clear();
        m_values.clear();
        m_moneyUnitColumns.clear();
    }
    void addSql(const QString &line) { m_sql.append(line); }
    void setSql(const QString &text)
    {
        clearSql();
        m_sql = QStringList{text};
    }
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }
    // Values for the text's ? placeholders when it is opened, in order (a text opened
    // again with other values keeps its prepared statement); a new text drops them.
    void setValues(const QVector<QVariant> &values) { m_values = values; }
    // The columns of the text that hold money in ten-thousandths (see moneyUnitsSumSql);
    // a new text drops them.
    void setMoneyUnitColumns(const QStringList &names) { m_moneyUnitColumns = names; }
    QStringList moneyUnitColumns() const override { return m_moneyUnitColumns; }

    // Runs the text as a command; returns the rows it changed.
    int execSql();

protected:
    QString selectText() const override { return sqlText(); }
    QVector<QVariant> selectValues() const override { return m_values; }

private:
    QStringList m_sql;
    QVector<QVariant> m_values;
    QStringList m_moneyUnitColumns;
};

// All rows of one table, opened by the table's name.
class Table : public DataSet
{
    Q_OBJECT
public:
    using DataSet::DataSet;

    void setTableName(const QString &name) { m_table = name; }

protected:
    QString selectText() const override;
    QString declaredTable() const override { return m_table; }

private:
    QString m_table;
};

} // namespace polan::db
