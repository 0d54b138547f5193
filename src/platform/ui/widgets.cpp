#include "platform/ui/widgets.h"

#include <QHBoxLayout>

namespace polan::ui {

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace polan::ui
