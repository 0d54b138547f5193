/*
 * Forwards the settings-row reads and writes to the data module's connection UniCon1, and writes a
 * flag only when it differs.
 */
#include "app/settings.h"

#include "app/vmdata.h"

namespace polan {

QVariant readSetting(const QString &column) { return readSetting(DM->UniCon1, column); }

bool readSettingFlag(const QString &column) { return readSettingFlag(DM->UniCon1, column); }

void writeSettings(const SettingValues &values) { writeSettings(DM->UniCon1, values); }

void keepSettingFlag(const QString &column, bool value)
{
    if (readSettingFlag(column) != value)
        writeSetting(column, value);
}

} // namespace polan
