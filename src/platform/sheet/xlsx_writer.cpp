#include "platform/sheet/xlsx_writer.h"

#include "platform/error.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <xlsxwriter.h>

namespace polan::sheet {

struct XlsxWriter::Private
{
    QString path;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    bool rowByRow = false;
    int currentRow = 0;
    QHash<QString, lxw_format *> formats; // by number format; the workbook owns them

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw Error(QStringLiteral("写入文件“%1”失败：%2").arg(path, QString::fromUtf8(lxw_strerror(error))));
    }

    // The library drops a cell behind the current row without a word: refuse it instead.
    void enterRow(int row)
    {
        if (rowByRow && row < currentRow)
            throw Error(QStringLiteral("写入文件“%1”失败：第%2行已经写完。").arg(path).arg(row + 1));
        currentRow = row;
    }

    lxw_format *format(const QString &numberFormat)
    {
        if (numberFormat.isEmpty())
            return nullptr;
        lxw_format *&format = formats[numberFormat];
        if (!format) {
            format = workbook_add_format(workbook);
            format_set_num_format(format, numberFormat.toUtf8().constData());
        }
        return format;
    }
};

XlsxWriter::XlsxWriter(const QString &path, Memory memory) : d(std::make_unique<Private>())
{
    d->path = path;
    d->rowByRow = memory == Memory::RowByRow;
    lxw_workbook_options options = {};
    options.constant_memory = d->rowByRow ? LXW_TRUE : LXW_FALSE;
    d->workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (d->workbook)
        d->sheet = workbook_add_worksheet(d->workbook, nullptr);
    if (!d->sheet) {
        if (d->workbook)
            workbook_close(d->workbook);
        throw Error(QStringLiteral("无法创建文件“%1”。").arg(path));
    }
}

XlsxWriter::~XlsxWriter()
{
    if (!d->workbook)
        return;
    workbook_close(d->workbook); // the library frees the workbook only here
    QFile::remove(d->path);
}

void XlsxWriter::writeText(int row, int column, const QString &text)
{
    d->enterRow(row);
    d->check(worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr));
}

void XlsxWriter::writeNumber(int row, int column, double value, const QString &numberFormat)
{
    d->enterRow(row);
    d->check(worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(column), value, d->format(numberFormat)));
}

void XlsxWriter::writeDate(int row, int column, const QDate &date)
{
    if (date.year() < 1900) {
        writeText(row, column, date.toString(QStringLiteral("yyyy-MM-dd")));
        return;
    }
    d->enterRow(row);
    lxw_datetime day = {};
    day.year = date.year();
    day.month = date.month();
    day.day = date.day();
    d->check(worksheet_write_datetime(d->sheet, lxw_row_t(row), lxw_col_t(column), &day,
                                      d->format(QStringLiteral("yyyy-mm-dd"))));
}

void XlsxWriter::setColumnWidth(int column, int pixels)
{
    d->check(worksheet_set_column_pixels(d->sheet, lxw_col_t(column), lxw_col_t(column), pixels, nullptr));
}

void XlsxWriter::close()
{
    lxw_workbook *workbook = d->workbook;
    d->workbook = nullptr;
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        QFile::remove(d->path);
    d->check(error);
}

} // namespace polan::sheet
