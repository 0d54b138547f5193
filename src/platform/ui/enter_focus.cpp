#include "platform/ui/enter_focus.h"

#include <QAbstractButton>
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

} // namespace

void chainEnter(const QVector<QWidget *> &fields, QAbstractButton *button, LastEnter last)
{
    for (int i = 0; i < fields.size(); ++i) {
        const bool isLast = i + 1 == fields.size();
        QWidget *target = isLast ? static_cast<QWidget *>(button) : fields[i + 1];
        fields[i]->installEventFilter(
            new EnterFilter(fields[i], target, isLast && last == LastEnter::PressButton));
    }
}

} // namespace polan::ui
