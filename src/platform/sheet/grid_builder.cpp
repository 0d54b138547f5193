#include "platform/error.h"
#include "platform/sheet/workbook_formats.h"

#include <algorithm>

namespace polan::sheet {
namespace {
// Every sheet may spend this many empty cells (32 MB of QVariants); past it, each cell
// with a value may bring this many more.
constexpr qint64 FreeSlots = qint64(1) << 20;
constexpr qint64 SlotsPerCell = 32;

// What a cell kept costs: its value, and its text where the cell alone holds it; a
// text of the shared-text table is paid for there.
qint64 cellCost(const QVariant &value)
{
    const auto *text = value.typeId() == QMetaType::QString ? static_cast<const QString *>(value.constData()) : nullptr;
    return qint64(sizeof(QVariant)) + (text && text->isDetached() ? MemoryBudget::textCost(*text) : 0);
}
} // namespace

void GridBuilder::put(int row, int column, const QVariant &value)
{
    if (!value.isValid())
        return; // an empty cell takes no room
    QVector<SheetRow> &rows = m_grid.rows;
    if (row >= rows.size() || column >= rows.at(row).size()) {
        const qint64 added = std::max<qint64>(0, row + 1 - rows.size())
                             + (column + 1 - (row < rows.size() ? rows.at(row).size() : 0));
        if (m_slots + added > FreeSlots + SlotsPerCell * (m_cells + 1)) {
            throw Error(QStringLiteral("文件“%1”的第一个工作表中，单元格%2离其他数据太远，读取它会占用过多的内存。"
                                       "请在EXCEL中删除工作表中多余的单元格后再导入。")
                            .arg(m_path, cellName(row, column)));
        }
        m_slots += added;
        if (row >= rows.size())
            rows.resize(row + 1);
        rows[row].resize(column + 1);
    }
    QVariant &cell = rows[row][column];
    if (!cell.isValid()) {
        if (!m_budget.take(cellCost(value)))
            m_budget.refuse(QStringLiteral("第一个工作表的单元格%1").arg(cellName(row, column)));
        ++m_cells;
    }
    cell = value;
}

void GridBuilder::merge(const CellRange &range)
{
    if (!m_budget.take(qint64(sizeof(CellRange))))
        m_budget.refuse(QStringLiteral("第一个工作表的第%1个合并单元格").arg(m_grid.merged.size() + 1));
    m_grid.merged.append(range);
}

} // namespace polan::sheet
