#pragma once
// The hourglass for the lifetime of the guard; nested guards and exceptions never
// leave it stuck.
namespace polan::ui {

class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    static bool active();
};

} // namespace polan::ui
