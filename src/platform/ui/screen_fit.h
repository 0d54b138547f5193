#pragma once
// Keeps every window on the screen: a window never opens larger than the screen's
// free area, a drop-down list sizes itself to a sensible width whatever its longest
// entry, and its pop-up widens (up to the screen) to show long entries whole; Qt's own
// file dialog widens its places list and columns to what they hold.
class QApplication;
class QObject;

namespace polan::ui {

// Returns the filter doing it, owned by the application (deleting it stops it).
QObject *keepWindowsOnScreen(QApplication &app);

} // namespace polan::ui
