/*
 * Each call opens the baseset table afresh through SettingsRow and reads or sets fields of the row
 * the table stands on. No table object is kept between calls.
 */
#include "app/store/settings_row.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {
namespace {
struct SettingsRow
{
    explicit SettingsRow(db::Connection &connection) : table(connection)
    {
        table.setTableName(QStringLiteral("baseset"));
        table.open();
    }
    db::Table table;
};
} // namespace

QVariant readSetting(db::Connection &connection, const QString &column)
{
    return SettingsRow(connection).table.field(column).value();
}

bool readSettingFlag(db::Connection &connection, const QString &column)
{
    return SettingsRow(connection).table.field(column).asBoolean();
}

void writeSettings(db::Connection &connection, const SettingValues &values)
{
    SettingsRow row(connection);
    // All values are set between one edit and one post, so they are written together or not at
    // all.
    row.table.edit();
    for (const auto &[column, value] : values)
        row.table.field(column).setValue(value);
    row.table.post();
}

} // namespace polan
