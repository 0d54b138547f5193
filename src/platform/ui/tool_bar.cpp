#include "platform/ui/tool_bar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>

namespace polan::ui {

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
