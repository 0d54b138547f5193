#pragma once
// The save of a flat reference list's entry into the rows of the list the window
// shows: one value column, unique in its table, with pinyin initials in some lists.
#include <QString>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

struct FlatListTable
{
    QString table;
    QString valueColumn;
    bool hasPyjm = false;    // keeps pinyin initials beside the value
    bool listedById = false; // the window lists the rows in the order they were added
};

// The statement of the rows a list's window shows.
QString flatListSql(const FlatListTable &table);

enum class FlatListSave { Saved, Taken };

// Appends the value (adding) or changes the list's current row to it, with the
// initials where the list keeps them. A value another row holds is refused; keeping
// the row's own value is no clash. The test and the write stand or fall together, and a
// failed post leaves nothing pending in the list and raises.
FlatListSave saveFlatListValue(db::Connection &connection, db::DataSet &list, const FlatListTable &table, bool adding,
                               const QString &value, const QString &initials);

} // namespace polan
