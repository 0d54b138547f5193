#pragma once
// Reads the first worksheet of an Excel workbook, .xls and .xlsx alike (told apart by
// the file's first bytes, not its name): the first row names the columns, the rows
// below it carry the values.
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace polan::sheet {

// A row holds its cells up to its last one that is not empty: read a cell with
// row.value(column), which gives an invalid QVariant (an empty cell) past the row's end.
using SheetRow = QVector<QVariant>;

// An error value a formula or the user left in a cell (#N/A, #DIV/0! ...), as the sheet shows it.
struct CellError
{
    QString shown;
};

// A number cell whose number format is not General: the sheet shows the number through
// its format (number_formats.h shows it, or reads it as a date).
struct FormattedNumber
{
    double value = 0;
    int format = 0; // the format's place in the sheet's formats
};

// A block of cells, rows and columns counted from 0 at the sheet's first row and
// column (the header row is row 0), last ones included.
struct CellRange
{
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    bool operator==(const CellRange &other) const
    {
        return firstRow == other.firstRow && lastRow == other.lastRow && firstColumn == other.firstColumn
               && lastColumn == other.lastColumn;
    }
};

struct FirstSheet
{
    QString name;              // the worksheet's name as its tab shows it
    QStringList header;        // the first row's cells as text, up to its last one that is not empty
    QVector<SheetRow> rows;    // the rows below the header, without trailing empty rows
    QVector<CellRange> merged; // the merged cells, in the order the file lists them
    QStringList formats; // the codes of the numbers' formats (built-in ones as the code they stand for; empty when unknown)
    bool date1904 = false; // the workbook counts its days from 1904
};

// Cells come as double (numbers in the General or the text format), FormattedNumber
// (numbers in any other format, held small: its format by place), QString (texts), bool
// (booleans) or CellError (error values); an empty cell is an invalid QVariant. Formula cells give the value the
// spreadsheet program last calculated.
// Raises polan::Error when the file cannot be read as a workbook, has a password, lies
// outside its format's rows and columns, or has a cell so far from the others that the
// sheet would take far more memory than its cells hold; also when memory runs out, a
// single row, text or comment is too long to hold, or what the sheet keeps would take
// far more memory than a file of its size holds.
FirstSheet readFirstSheet(const QString &path);

// Told how far the reading is, as bytes of the sheet read (done of total); returning
// false stops it.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;
// The same, reporting as it reads; empty when progress said stop.
std::optional<FirstSheet> readFirstSheet(const QString &path, const ReadProgress &progress);

// A cell's name as a spreadsheet shows it: row 2, column 27 -> "AB3".
QString cellName(int row, int column);

} // namespace polan::sheet

Q_DECLARE_METATYPE(polan::sheet::CellError)
Q_DECLARE_METATYPE(polan::sheet::FormattedNumber)
