#pragma once
// How a reference-data window is opened: to manage its data (no choosing offered) or
// to pick a value for the window that opened it. A picking opener says what to do
// with the choice; the picker calls it, then closes.
#include <QString>
#include <QStringList>
#include <functional>

namespace polan {

struct PickResult
{
    QString value;          // the chosen name
    QString contact;        // a counterparty's contact person
    QStringList listValues; // a flat list's every value, in list order
};

struct Pick
{
    std::function<void(const PickResult &)> choose;
    bool active() const { return bool(choose); }
};

} // namespace polan
