#include "app/store/import_sheet.h"

#include "platform/error.h"
#include "platform/sheet/number_formats.h"
#include "platform/text/entry_text.h"

#include <algorithm>
#include <cmath>

namespace polan {
namespace {
bool isBlank(const QVariant &cell)
{
    return !cell.isValid() || (cell.typeId() == QMetaType::QString && trimmedEntry(cell.toString()).isEmpty());
}

bool isBlankRow(const QVector<QVariant> &cells) { return std::all_of(cells.begin(), cells.end(), isBlank); }

const sheet::FormattedNumber *formattedNumber(const QVariant &cell)
{
    return cell.metaType() == QMetaType::fromType<sheet::FormattedNumber>()
               ? static_cast<const sheet::FormattedNumber *>(cell.constData())
               : nullptr;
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

QString importedText(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::Double:
        return sheet::generalText(cell.toDouble());
    case QMetaType::Bool:
        return cell.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); // as the sheet shows it
    default:
        return trimmedEntry(cell.toString());
    }
}

bool lostTypedDigits(double value)
{
    // Checked on the 15 significant digits the sheet shows: a fraction computed as
    // 0.30000000000000004 shows and stores as 0.3; a whole number past them has lost some.
    return std::fabs(QString::number(value, 'g', 15).toDouble()) >= 1e15;
}

ImportSheet::ImportSheet(sheet::FirstSheet sheet, const QVector<ImportColumn> &columns)
    : m_rows(std::move(sheet.rows)), m_formats(std::move(sheet.formats)), m_date1904(sheet.date1904)
{
    refuseMergedCells(sheet);
    // Rows that hold only blanks or empty formula results below the data are no rows.
    while (!m_rows.isEmpty() && isBlankRow(m_rows.last()))
        m_rows.removeLast();
    for (const ImportColumn &column : columns) {
        const int found = int(sheet.header.indexOf(column.header));
        if (found < 0) {
            const QString read = sheet.name.isEmpty() ? QStringLiteral("第一个工作表")
                                                      : QStringLiteral("第一个工作表“%1”").arg(sheet.name);
            throw Error(QStringLiteral("外部EXCEL数据文件的第一行中没有“%1”列！\n读取的是%2。"
                                       "要导入的数据须放在工作簿的第一个工作表中，第一行为列名。")
                            .arg(column.header, read));
        }
        m_sheetColumns.append(found);
        m_textColumns.append(column.text);
    }
}

QString ImportSheet::fault(int row) const
{
    if (isBlankRow(m_rows.at(row)))
        return QStringLiteral("行是空行，它下面还有数据。请删除这个空行后再导入！");
    for (int column = 0; column < m_sheetColumns.size(); ++column) {
        const QString fault = cellFault(row, column);
        if (!fault.isEmpty())
            return fault;
    }
    return rowFault(row);
}

// A cell whose value would not be stored as the sheet shows it.
QString ImportSheet::cellFault(int row, int column) const
{
    const QVariant &value = cell(row, column);
    if (value.metaType() == QMetaType::fromType<sheet::CellError>())
        return QStringLiteral("行的单元格%1是错误值%2，不能导入！请在EXCEL中改正这个单元格后再导入。")
            .arg(cellName(row, column), value.value<sheet::CellError>().shown);
    if (m_textColumns.at(column)) {
        const QString fault = numberFault(value);
        if (!fault.isEmpty())
            return fault.arg(cellName(row, column));
    }
    // A lone half of a surrogate pair would be stored as another character.
    if (value.typeId() == QMetaType::QString && !value.toString().isValidUtf16())
        return QStringLiteral("行的单元格%1中有无法保存的字符，不能导入！请在EXCEL中删除或重新录入这个字符后再导入。")
            .arg(cellName(row, column));
    return QString();
}

// What keeps a number cell of a text column from being stored as the sheet shows it,
// with %1 for the cell's name; empty when nothing does.
QString ImportSheet::numberFault(const QVariant &value) const
{
    const sheet::FormattedNumber *formatted = formattedNumber(value);
    const QString format = formatted ? m_formats.value(formatted->format) : QString();
    if (formatted && !sheet::shownText(formatted->value, format, m_date1904))
        return QStringLiteral("行的单元格%1是数字，EXCEL按数字格式“%2”显示它，无法照样导入！"
                              "请把这一列设置为文本格式，重新录入后再导入。")
            .arg(QStringLiteral("%1"), format.left(64));
    const bool number = value.typeId() == QMetaType::Double || (formatted && !sheet::isDateFormatCode(format));
    if (number && lostTypedDigits(formatted ? formatted->value : value.toDouble()))
        return QStringLiteral("行的单元格%1是超过15位的数字，EXCEL只保留数字的前15位，录入的号码已经改变，不能导入！"
                              "请把这一列设置为文本格式，重新录入后再导入。");
    return QString();
}

QString ImportSheet::text(int row, int column) const
{
    const QVariant &value = cell(row, column);
    const sheet::FormattedNumber *formatted = formattedNumber(value);
    if (!formatted)
        return importedText(value);
    const QString format = m_formats.value(formatted->format);
    if (m_textColumns.at(column)) // a fault of the cell when it cannot be shown so
        return trimmedEntry(sheet::shownText(formatted->value, format, m_date1904).value_or(QString()));
    return importedText(sheet::plainValue(formatted->value, format, m_date1904));
}

const QVariant &ImportSheet::cell(int row, int column) const
{
    static const QVariant none;
    const QVector<QVariant> &cells = m_rows.at(row);
    const int at = m_sheetColumns.at(column);
    return at < cells.size() ? cells.at(at) : none; // a row may end before the header does
}

// The header is the sheet's first row, so the first data row is row 2.
QString ImportSheet::cellName(int row, int column) const { return sheet::cellName(row + 1, m_sheetColumns.at(column)); }

QString ImportSheet::cellShown(int row, int column) const
{
    const QString value = text(row, column);
    if (value.isEmpty())
        return QStringLiteral("单元格%1是空的。").arg(cellName(row, column));
    return QStringLiteral("单元格%1的内容是“%2”。").arg(cellName(row, column), value);
}

} // namespace polan
