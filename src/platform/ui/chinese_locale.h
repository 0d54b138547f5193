#pragma once

class QCoreApplication;

namespace polan::ui {

// Qt's own dialogs, buttons and calendar names in Chinese, and Chinese month and
// weekday names, whatever the machine's LANG. Returns whether Qt's translation loaded.
bool useChineseLocale(QCoreApplication &app);
// Dates and times that Qt formats in the system's way (file dialogs' lists) in Chinese;
// call before the application object exists.
void useChineseSystemFormats();

} // namespace polan::ui
