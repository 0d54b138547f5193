/*
 * Guards share one depth count: the first guard to open sets the wait cursor and the last to close
 * restores it.
 */
#include "platform/ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace polan::ui {
namespace {
int depth = 0;
}

BusyCursor::BusyCursor()
{
    // Without a QApplication only the count moves, and active() still reports it.
    if (depth++ == 0 && qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    if (--depth == 0 && qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

bool BusyCursor::active() { return depth > 0; }

} // namespace polan::ui
