#include "platform/sheet/xlsx_writer.h"

#include "platform/error.h"
#include "platform/shell/file_errors.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <cerrno>
#include <xlsxwriter.h>

namespace polan::sheet {
namespace {

// The library's failures in words a user can act on, its own text as a detail line. A
// failure to create or write a file says best through the system's error number.
QString failureReason(lxw_error error, int systemError)
{
    QString advice;
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            return fileErrorReason(systemError);
        advice = QStringLiteral("无法写入文件或它的临时文件。请确认文件夹可以写入、磁盘空间足够后再试。");
        break;
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        advice = QStringLiteral("内存不足。请关闭其他程序后再试。");
        break;
    default:
        advice = QStringLiteral("文件没有写成。");
        break;
    }
    return advice + QStringLiteral("\n详细信息：") + QString::fromUtf8(lxw_strerror(error));
}

} // namespace

struct XlsxWriter::Private
{
    QString path;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    bool rowByRow = false;
    int currentRow = 0;
    QHash<QString, lxw_format *> formats; // by number format; the workbook owns them

    void check(lxw_error error, int systemError = 0) const
    {
        if (error != LXW_NO_ERROR)
            throw Error(QStringLiteral("写入文件“%1”失败：").arg(QDir::toNativeSeparators(path))
                        + failureReason(error, systemError));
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
    errno = 0;
    lxw_workbook_options options = {};
    options.constant_memory = d->rowByRow ? LXW_TRUE : LXW_FALSE;
    d->workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (d->workbook)
        d->sheet = workbook_add_worksheet(d->workbook, nullptr);
    if (!d->sheet) {
        const int systemError = errno;
        if (d->workbook)
            workbook_close(d->workbook);
        throw Error(QStringLiteral("无法创建文件“%1”：").arg(QDir::toNativeSeparators(path))
                    + fileErrorReason(systemError));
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
    // The library takes a C string, which would end at a NUL and lose the rest of the
    // text; a cell cannot show a NUL anyway, so only the NUL itself is left out.
    const QByteArray bytes = (text.contains(QChar(0)) ? QString(text).remove(QChar(0)) : text).toUtf8();
    const lxw_error error = worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(column), bytes.constData(), nullptr);
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw Error(QStringLiteral("第%1行第%2列的文字超过了 Excel 一个单元格最多 32767 个字符的限制，"
                                   "无法写入文件“%3”。请缩短这段文字，或者不导出这一列后再试。")
                        .arg(row + 1)
                        .arg(column + 1)
                        .arg(QDir::toNativeSeparators(d->path)));
    d->check(error);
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
    errno = 0;
    const lxw_error error = workbook_close(workbook);
    const int systemError = errno;
    if (error != LXW_NO_ERROR)
        QFile::remove(d->path);
    d->check(error, systemError);
}

} // namespace polan::sheet
