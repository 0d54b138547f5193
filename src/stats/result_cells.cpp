/*
 * Formats result cells for display. A non-null value in a money field is shown as db::shownAmount
 * renders it. Every cell of a row that the isRedRow callback accepts gets red text.
 */
#include "stats/result_cells.h"

#include "platform/db/dataset.h"
#include "platform/db/money.h"

namespace polan::stats {

// m_rows is kept by reference, so the data set must outlive this delegate.
ResultCells::ResultCells(const db::DataSet &rows, QStringList moneyFields, std::function<bool(int row)> isRedRow,
                         QObject *parent)
    : GridCells(parent), m_rows(rows), m_moneyFields(std::move(moneyFields)), m_isRedRow(std::move(isRedRow))
{
}

void ResultCells::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    GridCells::initStyleOption(option, index);
    // The model's columns are the result's fields, whatever order the user dragged them to.
    const QString field = m_rows.fieldInfo(index.column()).name;
    const QVariant value = index.data(Qt::EditRole);
    // Field names match case-insensitively, so a field named in a different case from its column
    // still counts as money.
    if (!value.isNull() && m_moneyFields.contains(field, Qt::CaseInsensitive))
        option->text = db::shownAmount(value);
    if (m_isRedRow(index.row()))
        option->palette.setColor(QPalette::Text, Qt::red);
}

} // namespace polan::stats
