#include "app/store/import_sheet.h"

#include "platform/error.h"
#include "platform/text/entry_text.h"

#include <cmath>

namespace polan {
namespace {
// A number cell as people wrote it: a telephone number 13800000000 stays all digits
// (not 1.38e+10), a fraction keeps its places.
QString numberText(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}
} // namespace

ImportSheet::ImportSheet(const QStringList &firstRow, QVector<QVector<QVariant>> rows, const QStringList &headers)
    : m_rows(std::move(rows))
{
    for (int i = 0; i < firstRow.size(); ++i) {
        if (!m_columns.contains(firstRow.at(i)))
            m_columns.insert(firstRow.at(i), i);
    }
    for (const QString &header : headers) {
        if (!m_columns.contains(header))
            throw Error(QStringLiteral("外部EXCEL数据文件的第一行中没有“%1”列！").arg(header));
    }
}

bool ImportSheet::hasValue(int row, const QString &header) const
{
    return m_rows.at(row).at(m_columns.value(header)).isValid();
}

QString ImportSheet::text(int row, const QString &header) const
{
    const QVariant cell = m_rows.at(row).at(m_columns.value(header));
    if (cell.typeId() == QMetaType::Double)
        return numberText(cell.toDouble());
    return trimmedEntry(cell.toString());
}

} // namespace polan
