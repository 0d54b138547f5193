/*
 * Keeps an idle wheel from changing combo and spin boxes in a scrolling panel. One guard, owned by
 * the panel, filters every such box found at call time and hands unfocused wheel events to the
 * nearest scroll area up the parent chain.
 */
#include "platform/ui/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace polan::ui {

namespace {

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QWidget *>(watched);
        // A focused box keeps the wheel as usual.
        if (event->type() != QEvent::Wheel || box->hasFocus())
            return QObject::eventFilter(watched, event);
        for (QWidget *holder = box->parentWidget(); holder; holder = holder->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(holder)) {
                QApplication::sendEvent(area->viewport(), event);
                break;
            }
        // The event is eaten even when no scroll area holds the box, so the value never moves.
        return true;
    }
};

} // namespace

void leaveWheelToPanel(QWidget *panel)
{
    auto *guard = new WheelGuard(panel);
    QList<QWidget *> boxes;
    for (QComboBox *box : panel->findChildren<QComboBox *>())
        boxes.append(box);
    for (QAbstractSpinBox *box : panel->findChildren<QAbstractSpinBox *>())
        boxes.append(box);
    for (QWidget *box : boxes) {
        // StrongFocus leaves out wheel focus, so a wheel turn cannot focus the box first and then
        // change it.
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(guard);
    }
}

} // namespace polan::ui
