#include "app/settings.h"

#include "app/vmdata.h"

namespace polan {
namespace {
db::Table &openSettings()
{
    db::Table &t = DM->UniTable1;
    t.close();
    t.setTableName(QStringLiteral("baseset"));
    t.open();
    return t;
}
} // namespace

QVariant readSetting(const QString &column)
{
    db::Table &t = openSettings();
    const QVariant value = t.field(column).value();
    t.close();
    return value;
}

bool readSettingFlag(const QString &column)
{
    db::Table &t = openSettings();
    const bool value = t.field(column).asBoolean();
    t.close();
    return value;
}

void writeSettings(const QList<QPair<QString, QVariant>> &values)
{
    db::Table &t = openSettings();
    t.edit();
    for (const auto &[column, value] : values)
        t.field(column).setValue(value);
    t.post();
    t.close();
}

} // namespace polan
