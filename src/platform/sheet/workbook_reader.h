#pragma once
// Reads the first worksheet of an Excel workbook, .xls and .xlsx alike (told apart by
// the file's first bytes, not its name): the first row names the columns, the rows
// below it carry the values.
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace polan::sheet {

using SheetRow = QVector<QVariant>;

struct FirstSheet
{
    QString name;          // the worksheet's name as its tab shows it; may be empty
    QStringList header;    // the first row's cells as text; every row is as wide
    QVector<SheetRow> rows; // the rows below the header, without trailing empty rows
};

// Cells come as double (numbers), QString (texts), bool (booleans) or "yyyy-MM-dd"
// text (numbers formatted as dates); an empty cell is an invalid QVariant.
// Raises polan::Error when the file cannot be read as a workbook, and when the sheet
// has merged cells, whose rows cannot be read one by one.
FirstSheet readFirstSheet(const QString &path);

} // namespace polan::sheet
