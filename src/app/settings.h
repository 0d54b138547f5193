#pragma once
// The single settings row `baseset`, read and written field by field through the
// data module's table object.
#include <QVariant>

namespace polan {

namespace db {
class Field;
}

// Opens the settings row, reads one column, closes it again.
QVariant readSetting(const QString &column);
bool readSettingFlag(const QString &column);
// Opens the settings row, writes the columns, posts, closes it again.
void writeSettings(const QList<QPair<QString, QVariant>> &values);
inline void writeSetting(const QString &column, const QVariant &value) { writeSettings({{column, value}}); }

} // namespace polan
