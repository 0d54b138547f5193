#pragma once
// Small helpers for building windows in code: controls carry their names so that
// tests and the rest of the program find them.
#include <QAnyStringView>
#include <QDate>
#include <QDateEdit>

namespace polan::ui {

template <typename T> T *named(T *widget, QAnyStringView name)
{
    widget->setObjectName(name.toString());
    return widget;
}

// A date picker that always holds a date, today at first, shown as yyyy-MM-dd.
inline QDateEdit *datePicker(QAnyStringView name)
{
    auto *edit = named(new QDateEdit(QDate::currentDate()), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

} // namespace polan::ui
