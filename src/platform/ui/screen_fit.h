#pragma once
// Keeps every window on the screen: a window never opens larger than the screen's
// free area, a drop-down list sizes itself to a sensible width whatever its longest
// entry, and its pop-up widens (up to the screen) to show long entries whole; Qt's own
// file dialog widens its places list and columns to what they hold.
class QApplication;
class QObject;
class QSize;
class QWidget;

namespace polan::ui {

// Returns the filter doing it, owned by the application (deleting it stops it).
QObject *keepWindowsOnScreen(QApplication &app);

// Gives a large window the size it wants where that fits the screen's free area with
// room for its frame; on a smaller screen it opens maximized, which the window system
// fits frame and all (the frame is not known before the first show).
void sizeLargeWindow(QWidget *window, const QSize &wanted);

} // namespace polan::ui
