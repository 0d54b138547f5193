/*
 * Adds a trailing icon action inside the edit and relays each trigger as buttonClicked.
 */
#include "platform/ui/button_edit.h"

#include <QAction>
#include <QStyle>

namespace polan::ui {

ButtonEdit::ButtonEdit(QWidget *parent) : QLineEdit(parent)
{
    QAction *button = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    // This name lets the action be found by findChild<QAction *>.
    button->setObjectName(QStringLiteral("pickButton"));
    connect(button, &QAction::triggered, this, &ButtonEdit::buttonClicked);
}

} // namespace polan::ui
