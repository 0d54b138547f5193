#pragma once
// Handing files and links to the desktop, and starting desktop programs. Both go
// through replaceable seams so tests never start anything.
#include <QString>
#include <QStringList>
#include <functional>

namespace polan::shell {

// Opens a file path or an address with the desktop's program for it. A file goes to
// xdg-open, and only when the desktop names a program for its type (xdg-mime) that is
// installed: false otherwise, and when the opener cannot be started.
bool openWithDesktop(const QString &pathOrAddress);
// Starts the first of the programs that is installed; false when none starts.
bool startFirstAvailable(const QStringList &programs);

using OpenHandler = std::function<bool(const QString &)>;
using StartHandler = std::function<bool(const QString &program)>;
void setOpenHandler(OpenHandler handler);   // empty restores the desktop
void setStartHandler(StartHandler handler); // called with each candidate in turn

} // namespace polan::shell
