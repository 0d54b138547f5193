#include "app/store/import_sheet.h"

#include "platform/error.h"
#include "platform/text/entry_text.h"

#include <QLocale>
#include <algorithm>

namespace polan {
namespace {
// A number cell as people wrote it, never in exponent form: a bank account keeps all
// its digits (exact up to 2^53, beyond that the digits the cell holds, padded with
// zeros), a fraction its places in the shortest form that reads back as the same number.
QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // not "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Rows are read one by one, so a merged cell would give its value to one row only.
void refuseMergedCells(const sheet::FirstSheet &sheet)
{
    if (sheet.merged.isEmpty())
        return;
    const sheet::CellRange &range = sheet.merged.first();
    const QString cells = sheet::cellName(range.firstRow, range.firstColumn) + u':'
                          + sheet::cellName(range.lastRow, range.lastColumn);
    throw Error(QStringLiteral("工作表“%1”中的单元格%2是合并单元格，无法逐行导入。"
                               "请取消合并，在每个单元格中填写各自的值后再导入。")
                    .arg(sheet.name, cells));
}
} // namespace

ImportSheet::ImportSheet(sheet::FirstSheet sheet, const QStringList &headers) : m_rows(std::move(sheet.rows))
{
    refuseMergedCells(sheet);
    for (int i = 0; i < sheet.header.size(); ++i) {
        if (!m_columns.contains(sheet.header.at(i)))
            m_columns.insert(sheet.header.at(i), i);
    }
    for (const QString &header : headers) {
        if (m_columns.contains(header))
            continue;
        const QString read = sheet.name.isEmpty() ? QStringLiteral("第一个工作表")
                                                  : QStringLiteral("第一个工作表“%1”").arg(sheet.name);
        throw Error(QStringLiteral("外部EXCEL数据文件的第一行中没有“%1”列！\n读取的是%2。"
                                   "要导入的数据须放在工作簿的第一个工作表中，第一行为列名。")
                        .arg(header, read));
    }
}

QString ImportSheet::fault(int row) const
{
    const QVector<QVariant> &cells = m_rows.at(row);
    const bool empty = std::all_of(cells.begin(), cells.end(), [](const QVariant &cell) {
        return !cell.isValid() || (cell.typeId() == QMetaType::QString && cell.toString().trimmed().isEmpty());
    });
    if (empty)
        return QStringLiteral("行是空行，它下面还有数据。请删除这个空行后再导入！");
    return rowFault(row);
}

QString ImportSheet::cellShown(int row, const QString &header) const
{
    // The header is the sheet's first row, so the first data row is row 2.
    const QString cell = sheet::cellName(row + 1, m_columns.value(header));
    const QString value = text(row, header);
    if (value.isEmpty())
        return QStringLiteral("单元格%1是空的。").arg(cell);
    return QStringLiteral("单元格%1的内容是“%2”。").arg(cell, value);
}

bool ImportSheet::hasValue(int row, const QString &header) const
{
    return m_rows.at(row).value(m_columns.value(header)).isValid();
}

QString ImportSheet::text(int row, const QString &header) const
{
    const QVariant cell = m_rows.at(row).value(m_columns.value(header));
    if (cell.typeId() == QMetaType::Double)
        return numberText(cell.toDouble());
    return trimmedEntry(cell.toString());
}

} // namespace polan
