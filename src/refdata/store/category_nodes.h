#pragma once
// Statements of the three classifications held as trees (contract categories,
// projects, counterparty categories): a node is a row with id, pid (-1 for the root),
// a name unique in its table and pinyin initials, and is found by its name.
#include <QString>

namespace polan {
namespace db {
class Connection;
}

struct CategoryTable
{
    QString table; // id, pid, the name column, pyjm
    QString nameColumn;
    // A rename also renames the node in this column of that table, in the same transaction.
    QString carrierTable;
    QString carrierColumn;
};

int categoryRowCount(db::Connection &connection, const CategoryTable &tree);
// The stored initials of the node of that name.
QString categoryInitials(db::Connection &connection, const CategoryTable &tree, const QString &name);
// Whether a node of that name is stored, anywhere in the tree.
bool categoryNameTaken(db::Connection &connection, const CategoryTable &tree, const QString &name);
// Adds the node under the parent with one more than the highest id (1 in an empty table).
void addCategoryNode(db::Connection &connection, const CategoryTable &tree, qint64 parentId, const QString &name,
                     const QString &initials);
// Renames the node and whatever carries its name together or not at all.
void renameCategoryNode(db::Connection &connection, const CategoryTable &tree, const QString &oldName,
                        const QString &name, const QString &initials);
void deleteCategoryNode(db::Connection &connection, const CategoryTable &tree, const QString &name);

} // namespace polan
