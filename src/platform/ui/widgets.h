#pragma once
// Small helpers for building windows in code: controls carry their names so that
// tests and the rest of the program find them.
#include <QAnyStringView>

namespace polan::ui {

template <typename T> T *named(T *widget, QAnyStringView name)
{
    widget->setObjectName(name.toString());
    return widget;
}

} // namespace polan::ui
