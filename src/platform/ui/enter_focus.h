#pragma once
// Enter moves the focus along a fixed chain of fields. On the last field Enter either
// moves to the button (so a second Enter presses it) or presses it at once.
#include <QVector>
#include <functional>

class QWidget;
class QAbstractButton;

namespace polan::ui {

enum class LastEnter { FocusButton, PressButton };

void chainEnter(const QVector<QWidget *> &fields, QAbstractButton *button, LastEnter last);

// Enter in the field moves the focus to whatever next() names at that moment (nothing
// when it returns null or a disabled widget).
void enterMovesTo(QWidget *field, std::function<QWidget *()> next);

// Runs the handler when the focus moves from the widget (or the editor inside it) to
// another control; a message box, another window or a menu taking it leaves nothing.
void onFocusLeave(QWidget *widget, std::function<void()> handler);

} // namespace polan::ui
