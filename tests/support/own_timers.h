#pragma once
// After log-in the main window ticks a clock and, a second later, opens the reminder
// when the register asks for it. A test that is not about them stops them once the
// window is shown: on a busy machine the reminder would otherwise open in place of the
// window the test waits for.
#include <QTimer>
#include <QWidget>

namespace polan::test {

inline void stopOwnTimers(QWidget *window)
{
    for (QTimer *timer : window->findChildren<QTimer *>())
        timer->stop();
}

} // namespace polan::test
