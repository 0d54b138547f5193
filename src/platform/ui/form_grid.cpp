/*
 * Lays out label/field pairs in a QGridLayout, where pair k of a row uses layout columns 2k and
 * 2k+1. m_row and m_column track the next free slot, so pairs appear in call order.
 */
#include "platform/ui/form_grid.h"

#include <QGridLayout>
#include <QLabel>

namespace polan::ui {

FormGrid::FormGrid(int columns, QWidget *owner)
    : m_grid(owner ? new QGridLayout(owner) : new QGridLayout), m_columns(columns)
{
}

QLabel *FormGrid::add(const QString &caption, QWidget *field, bool required, int span)
{
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (required)
        label->setStyleSheet(QStringLiteral("color: blue"));
    // For example, with 3 pairs per row, m_column at 2 and span 2, 4 > 3 starts a new row.
    if (m_column + span > m_columns) {
        ++m_row;
        m_column = 0;
    }
    m_grid->addWidget(label, m_row, m_column * 2);
    // A field with span 2 takes 3 layout columns: its own and the next pair's label and field
    // columns.
    m_grid->addWidget(field, m_row, m_column * 2 + 1, 1, span * 2 - 1);
    m_column += span;
    return label;
}

void FormGrid::addFullRow(QWidget *widget)
{
    if (m_column > 0) {
        ++m_row;
        m_column = 0;
    }
    // The row advances after the widget, so the next add starts on a fresh row.
    m_grid->addWidget(widget, m_row++, 0, 1, m_columns * 2);
}

} // namespace polan::ui
