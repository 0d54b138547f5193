/*
 * Wraps each event delivery in guarded; when delivery throws, handled stays false, reporting the
 * event unhandled.
 */
#include "platform/ui/guarded_application.h"

#include "platform/ui/message.h"

namespace polan::ui {

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace polan::ui
