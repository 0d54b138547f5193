#pragma once
// Enter moves the focus along a fixed chain of fields. On the last field Enter either
// moves to the button (so a second Enter presses it) or presses it at once.
#include <QVector>

class QWidget;
class QAbstractButton;

namespace polan::ui {

enum class LastEnter { FocusButton, PressButton };

void chainEnter(const QVector<QWidget *> &fields, QAbstractButton *button, LastEnter last);

} // namespace polan::ui
