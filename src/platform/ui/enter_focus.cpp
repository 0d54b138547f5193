#include "platform/ui/enter_focus.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace polan::ui {
namespace {

class EnterFilter : public QObject
{
public:
    EnterFilter(QWidget *field, QWidget *target, bool press)
        : QObject(field), m_target(target), m_press(press) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (!m_target)
            return true;
        if (m_press) {
            if (auto *button = qobject_cast<QAbstractButton *>(m_target.data()))
                button->click();
        } else {
            m_target->setFocus(Qt::TabFocusReason);
        }
        return true;
    }

private:
    QPointer<QWidget> m_target;
    bool m_press;
};

class EnterTo : public QObject
{
public:
    EnterTo(QWidget *field, std::function<QWidget *()> next) : QObject(field), m_next(std::move(next)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        QWidget *target = m_next();
        if (target && target->isEnabled())
            target->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    std::function<QWidget *()> m_next;
};

class FocusLeave : public QObject
{
public:
    FocusLeave(QWidget *widget, std::function<void()> handler) : QObject(widget), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A message box shown by the handler takes the focus too; don't run again.
        if (event->type() == QEvent::FocusOut && !m_running) {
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

// The widget the keyboard really types into: the line edit of an editable drop-down.
QWidget *keyTarget(QWidget *widget)
{
    if (QWidget *proxy = widget->focusProxy())
        return proxy;
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
        return combo->lineEdit();
    return widget;
}

} // namespace

void enterMovesTo(QWidget *field, std::function<QWidget *()> next)
{
    keyTarget(field)->installEventFilter(new EnterTo(field, std::move(next)));
}

void onFocusLeave(QWidget *widget, std::function<void()> handler)
{
    keyTarget(widget)->installEventFilter(new FocusLeave(widget, std::move(handler)));
}

void chainEnter(const QVector<QWidget *> &fields, QAbstractButton *button, LastEnter last)
{
    for (int i = 0; i < fields.size(); ++i) {
        const bool isLast = i + 1 == fields.size();
        QWidget *target = isLast ? static_cast<QWidget *>(button) : fields[i + 1];
        keyTarget(fields[i])->installEventFilter(
            new EnterFilter(fields[i], target, isLast && last == LastEnter::PressButton));
    }
}

} // namespace polan::ui
