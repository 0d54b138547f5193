#pragma once
// The single settings row `baseset`, read and written field by field on a table object
// of its own.
#include <QList>
#include <QPair>
#include <QVariant>

namespace polan {
namespace db {
class Connection;
}

using SettingValues = QList<QPair<QString, QVariant>>;

QVariant readSetting(db::Connection &connection, const QString &column);
bool readSettingFlag(db::Connection &connection, const QString &column);
// Writes the columns in one statement.
void writeSettings(db::Connection &connection, const SettingValues &values);

} // namespace polan
