#pragma once
// The single settings row `baseset` of the program's database (the data module's
// connection); the statements are in app/store/settings_row.
#include "app/store/settings_row.h"

namespace polan {

QVariant readSetting(const QString &column);
bool readSettingFlag(const QString &column);
void writeSettings(const SettingValues &values);
inline void writeSetting(const QString &column, const QVariant &value) { writeSettings({{column, value}}); }
// A switch a window keeps for its next opening is written only when it changed: a
// window closed as it opened writes nothing (ui::Form::runSave says why a refusal of
// the switch after a refused save is not shown twice).
void keepSettingFlag(const QString &column, bool value);

} // namespace polan
