#pragma once
// What a window's input controls hold, read control by control: two readings differ
// when anything was typed, picked, ticked, moved or pasted in between.
#include <QHash>
#include <QString>

class QWidget;

namespace polan::ui {

using InputValues = QHash<const QWidget *, QString>;

InputValues inputValues(const QWidget *window);

} // namespace polan::ui
