#pragma once
// The program's manual in a window of its own: a text browser over the HTML file,
// its links followed inside (web addresses go to the desktop's browser). One window
// serves every request and comes forward when asked again.
#include <QString>

class QWidget;

namespace polan::ui {

// Shows the manual at path; false (and a message) when the file is missing.
bool showHelp(const QString &path);
// The open help window, if any.
QWidget *helpWindow();

} // namespace polan::ui
