#pragma once
// One prepared statement over the loaded engine, finalised when it goes out of scope.
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace polan::db {
namespace packed_row {
class Writer;
}

// The engine stops reading a statement at a NUL and would run only what came before
// it: statement text never holds one (values carry theirs through binding or quoted()).
void refuseNul(const QByteArray &sql);

class Statement
{
public:
    // Prepares the first statement of the size bytes at sql; *tail receives the rest.
    Statement(sqlite3 *db, const char *sql, int size, const char **tail = nullptr);
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool valid() const { return m_stmt != nullptr; }

    void bind(int index, const QVariant &value); // 1-based
    bool next();                                 // true while a row is there
    void runToEnd();
    // Back to the start, for running again with new bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclType(int column) const;
    QString columnTable(int column) const;  // empty when the engine cannot tell
    QString columnOrigin(int column) const; // the base column's own name, or empty
    QVariant value(int column) const;
    bool isNull(int column) const;
    // Appends the current row's values to a packed row, without converting texts.
    void packRow(packed_row::Writer &writer) const;
    // Appends one value of the current row the same way.
    void packValue(packed_row::Writer &writer, int column) const;

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace polan::db
