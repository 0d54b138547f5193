#pragma once
// Workbooks for the import tests: a header row and data rows given by header, written
// as .xlsx into a temporary folder of their own.
#include "platform/sheet/xlsx_writer.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

namespace polan::test {

using SheetRow = QMap<QString, QVariant>; // header -> text or number; absent headers stay empty

class ImportWorkbooks
{
public:
    // Numbers (double) become number cells, anything else valid a text cell.
    QString write(const QStringList &headers, const QVector<SheetRow> &rows)
    {
        const QString path = m_dir.filePath(QStringLiteral("import%1.xlsx").arg(++m_files));
        sheet::XlsxWriter writer(path);
        for (int column = 0; column < headers.size(); ++column) {
            writer.writeText(0, column, headers[column]);
            for (int row = 0; row < rows.size(); ++row) {
                const QVariant value = rows[row].value(headers[column]);
                if (value.typeId() == QMetaType::Double)
                    writer.writeNumber(row + 1, column, value.toDouble());
                else if (value.isValid())
                    writer.writeText(row + 1, column, value.toString());
            }
        }
        writer.close();
        return path;
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

} // namespace polan::test
