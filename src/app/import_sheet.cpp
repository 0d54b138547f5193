/*
 * Maps each header text of the sheet to its column index and refuses, by throwing, a sheet lacking
 * any required header. Cells are then read by row and header name.
 */
#include "app/import_sheet.h"

#include "platform/error.h"

namespace polan {

ImportSheet::ImportSheet(sheet::FirstSheet sheet, const QStringList &headers) : m_sheet(std::move(sheet))
{
    for (int i = 0; i < m_sheet.header.size(); ++i) {
        // When a header repeats, its first column wins.
        if (!m_columns.contains(m_sheet.header.at(i)))
            m_columns.insert(m_sheet.header.at(i), i);
    }
    for (const QString &header : headers) {
        if (!m_columns.contains(header))
            throw Error(QStringLiteral("外部EXCEL数据文件的第一行中没有“%1”列！").arg(header));
    }
}

bool ImportSheet::hasValue(int row, const QString &header) const
{
    return m_sheet.rows.at(row).at(m_columns.value(header)).isValid();
}

QString ImportSheet::text(int row, const QString &header) const
{
    return m_sheet.rows.at(row).at(m_columns.value(header)).toString().trimmed();
}

} // namespace polan
