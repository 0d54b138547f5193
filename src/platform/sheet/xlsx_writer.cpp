#include "platform/sheet/xlsx_writer.h"

#include "platform/error.h"

#include <QFile>
#include <QHash>
#include <xlsxwriter.h>

namespace polan::sheet {

struct XlsxWriter::Private
{
    QString path;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    QHash<QString, lxw_format *> formats; // by number format; the workbook owns them

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw Error(QStringLiteral("写入文件“%1”失败：%2").arg(path, QString::fromUtf8(lxw_strerror(error))));
    }
};

XlsxWriter::XlsxWriter(const QString &path) : d(std::make_unique<Private>())
{
    d->path = path;
    d->workbook = workbook_new(QFile::encodeName(path).constData());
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
    d->check(worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr));
}

void XlsxWriter::writeNumber(int row, int column, double value, const QString &numberFormat)
{
    lxw_format *format = nullptr;
    if (!numberFormat.isEmpty()) {
        format = d->formats.value(numberFormat);
        if (!format) {
            format = workbook_add_format(d->workbook);
            format_set_num_format(format, numberFormat.toUtf8().constData());
            d->formats.insert(numberFormat, format);
        }
    }
    d->check(worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(column), value, format));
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
