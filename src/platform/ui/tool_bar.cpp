#include "platform/ui/tool_bar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace polan::ui {
namespace {

// A button the bar has no room for waits hidden behind its "»", where its accelerator
// reaches nothing; the window's shortcut stands in for it while it is hidden, and only
// then, so the two never make the key ambiguous.
class HiddenButtonAccelerator : public QObject
{
public:
    HiddenButtonAccelerator(QToolButton *button, QToolBar *bar)
        : QObject(button), m_button(button), m_shortcut(new QShortcut(QKeySequence::mnemonic(button->text()), bar))
    {
        m_shortcut->setEnabled(!button->isVisible());
        connect(m_shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            m_shortcut->setEnabled(!m_button->isVisible());
        return false;
    }

private:
    QToolButton *m_button;
    QShortcut *m_shortcut;
};

} // namespace

QToolBar *makeToolBar(QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

QToolButton *addToolButton(QToolBar *bar, QAnyStringView objectName, const QString &caption, const QIcon &icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(button);
    if (!QKeySequence::mnemonic(caption).isEmpty())
        new HiddenButtonAccelerator(button, bar);
    // Queued: it runs after the window's own handler, and any modal window it opened, are done.
    QObject::connect(
        button, &QToolButton::clicked, bar, [bar] { forgetHover(bar); }, Qt::QueuedConnection);
    return button;
}

QToolButton *addToolButton(QToolBar *bar, QAnyStringView objectName, const QString &caption, QStyle::StandardPixmap icon)
{
    return addToolButton(bar, objectName, caption, bar->style()->standardIcon(icon));
}

void forgetHover(QToolBar *bar)
{
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (!button->underMouse() || button->rect().contains(button->mapFromGlobal(QCursor::pos())))
            continue;
        button->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        button->update();
    }
}

} // namespace polan::ui
