#pragma once
// A new .xlsx workbook with one worksheet, written cell by cell and saved by close().
// Rows and columns count from 0.
#include <QString>
#include <memory>

namespace polan::sheet {

class XlsxWriter
{
public:
    // Raises polan::Error when the workbook cannot be started.
    explicit XlsxWriter(const QString &path);
    // Without close() the half-made file is removed.
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    void writeText(int row, int column, const QString &text);
    // numberFormat is a spreadsheet number format such as "0.00"; empty for General.
    void writeNumber(int row, int column, double value, const QString &numberFormat = QString());
    void setColumnWidth(int column, int pixels);
    // Writes the file; raises polan::Error when that fails.
    void close();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace polan::sheet
