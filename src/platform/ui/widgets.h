#pragma once
// Small helpers for building windows in code: controls carry their names so that
// tests and the rest of the program find them.
#include <QAnyStringView>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace polan::ui {

template <typename T> T *named(T *widget, QAnyStringView name)
{
    widget->setObjectName(name.toString());
    return widget;
}

// The row of buttons a dialog ends with: the buttons in order, at the right.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons);

} // namespace polan::ui
