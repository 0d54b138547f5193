/*
 * Builds a right-aligned button row, and puts the cursor back in a box with its text selected so
 * the next keystroke replaces it.
 */
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace polan::ui {

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}

void retypeIn(QLineEdit *box)
{
    box->setFocus();
    box->selectAll();
}

} // namespace polan::ui
