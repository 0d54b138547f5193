#pragma once
// What a window's input controls hold, read as one list of texts: two readings differ
// when anything was typed, picked, ticked or pasted in between.
#include <QStringList>

class QWidget;

namespace polan::ui {

QStringList inputValues(const QWidget *window);

} // namespace polan::ui
