#pragma once
// A wheel turned while the pointer rests on a value box of a scrolling panel is meant
// for the panel: over a combo or spin box that the user has not clicked into, it
// scrolls what holds the box and leaves the value alone.
class QWidget;

namespace polan::ui {

// Every combo and spin box inside panel, now there: taken into focus only by a click
// or Tab, and turned by the wheel only while it has the focus.
void leaveWheelToPanel(QWidget *panel);

} // namespace polan::ui
