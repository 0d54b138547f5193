#include "platform/ui/enter_focus.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace polan::ui {
namespace {

// Runs an action for Enter in the field and swallows the key.
class EnterFilter : public QObject
{
public:
    EnterFilter(QWidget *field, std::function<void()> action) : QObject(field), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

bool movesOn(Qt::FocusReason reason) { return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason; }

class FocusLeave : public QObject
{
public:
    FocusLeave(QWidget *widget, std::function<void()> handler) : QObject(widget), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only a move to another control leaves the field: not a message box (the
        // handler's own, or a question on closing the window), another window or a
        // menu taking the focus. And a box shown by the handler doesn't run it again.
        if (event->type() == QEvent::FocusOut && !m_running && movesOn(static_cast<QFocusEvent *>(event)->reason())) {
            m_running = true;
            m_handler();
            m_running = false;
        }
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_running = false;
};

// The widgets that see the keys and focus changes typed into a field: its focus proxy
// (a date box's edit), or the drop-down itself and the edit box inside it, since an
// editable drop-down gets the keys first and hands them on without filters.
QVector<QWidget *> keyTargets(QWidget *widget)
{
    if (QWidget *proxy = widget->focusProxy())
        return {proxy};
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
        return {combo, combo->lineEdit()};
    return {widget};
}

void onEnter(QWidget *field, const std::function<void()> &action)
{
    for (QWidget *target : keyTargets(field))
        target->installEventFilter(new EnterFilter(field, action));
}

} // namespace

void enterMovesTo(QWidget *field, std::function<QWidget *()> next)
{
    onEnter(field, [next = std::move(next)] {
        QWidget *target = next();
        if (target && target->isEnabled())
            target->setFocus(Qt::TabFocusReason);
    });
}

void onFocusLeave(QWidget *widget, std::function<void()> handler)
{
    // The first target is the one that holds the focus.
    keyTargets(widget).first()->installEventFilter(new FocusLeave(widget, std::move(handler)));
}

void chainEnter(const QVector<QWidget *> &fields, QAbstractButton *button, LastEnter last)
{
    for (int i = 0; i + 1 < fields.size(); ++i)
        enterMovesTo(fields[i], [next = QPointer<QWidget>(fields[i + 1])] { return next.data(); });
    if (fields.isEmpty())
        return;
    QPointer<QAbstractButton> target(button);
    if (last == LastEnter::PressButton)
        onEnter(fields.last(), [target] {
            if (target && target->isEnabled())
                target->click();
        });
    else
        enterMovesTo(fields.last(), [target] { return target.data(); });
}

} // namespace polan::ui
