#pragma once
// The rows of a tree table (id, pid with -1 for roots, a name column), as the category
// trees are built from them.
#include <QString>
#include <QVector>

namespace polan {
namespace db {
class Connection;
}

struct TreeRow
{
    qint64 id;
    qint64 pid; // -1 for a root
    QString name;
};

// Every row of the table in the order of its ids.
QVector<TreeRow> treeRows(db::Connection &connection, const QString &table, const QString &nameColumn);

} // namespace polan
