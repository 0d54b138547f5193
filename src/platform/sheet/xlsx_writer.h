#pragma once
// A new .xlsx workbook with one worksheet, written cell by cell and saved by close().
// Rows and columns count from 0. Each column is made as wide as its widest value
// written (title included, up to a cap), in the sheet's own width unit: the width of a
// digit of its standard font.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDate;

namespace polan::sheet {

class XlsxWriter
{
public:
    enum class Memory {
        WholeSheet, // cells in any order, all held until close()
        RowByRow,   // rows in ascending order, each handed to a temporary file once the
                    // next begins: memory stays flat however many rows there are
    };

    // Raises polan::Error when the workbook cannot be started.
    explicit XlsxWriter(const QString &path, Memory memory = Memory::WholeSheet);
    // Without close() the half-made file is removed.
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // Each raises polan::Error when the cell cannot be written; row by row that includes
    // a cell of a row before the current one, which the file could no longer take.
    void writeText(int row, int column, const QString &text);
    // The titles in bold in the first row, which stays in view while the rows scroll.
    void writeTitleRow(const QStringList &titles);
    // numberFormat is a spreadsheet number format such as "0.00"; empty for General.
    void writeNumber(int row, int column, double value, const QString &numberFormat = QString());
    // A date cell shown as yyyy-mm-dd. Spreadsheets count days from 1900 and take the
    // year for a leap year: a date before 1900-03-01 is written as its text.
    void writeDate(int row, int column, const QDate &date);
    // Writes the file; raises polan::Error when that fails. Packing a long sheet into the
    // file takes a while: meanwhile keepGoing, when given, is called again and again on
    // the calling thread (at least once) while the packing runs on a thread of its own;
    // once it has returned false, close() goes on calling it until the packing ends, then
    // removes the file and returns false.
    bool close(const std::function<bool()> &keepGoing = {});

private:
    void writeText(int row, int column, const QString &text, bool title);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace polan::sheet
