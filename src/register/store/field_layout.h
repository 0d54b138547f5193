#pragma once
// The contract grid's columns as the user set them, kept in table fieldshow: which are
// shown, their captions, widths and order. Rows are matched by field, never by caption:
// a custom caption may equal another column's.
#include <QString>
#include <QStringList>
#include <QVector>

namespace polan {
namespace db {
class Connection;
}

struct FieldShowRow
{
    QString field;
    QString caption;
    bool shown = true;
    int width = 0; // 0 or less: none stored
};

// Every row in display order; hidden rows keep the position they last had, so
// positions may tie, and id breaks the tie in design order.
QVector<FieldShowRow> fieldShowRows(db::Connection &connection);
// The shown or the hidden rows, in design order.
QVector<FieldShowRow> fieldShowRows(db::Connection &connection, bool shown);

// Stores which fields are shown and which hidden, in one transaction.
void storeFieldVisibility(db::Connection &connection, const QStringList &shown, const QStringList &hidden);

struct ColumnPlacement
{
    QString field;
    int width = 0;
    int position = 0;
};

// Stores the width and display position of each column in one transaction.
void storeColumnPlacements(db::Connection &connection, const QVector<ColumnPlacement> &columns);

} // namespace polan
