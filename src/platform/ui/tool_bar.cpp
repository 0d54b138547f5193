#include "platform/ui/tool_bar.h"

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

QToolButton *addToolButton(QToolBar *bar, QAnyStringView objectName, const QString &caption,
                           QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(button);
    return button;
}

} // namespace polan::ui
