#include "platform/sheet/xlsx_writer.h"

#include "platform/error.h"
#include "platform/shell/file_errors.h"
#include "platform/text/typed_date.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QVector>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <future>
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

// Column widths count in digits of the sheet's standard font. A Chinese character is
// as wide as the font is high, a little over two digits of a Latin font at any size;
// Latin letters and signs are taken as a little wider than a digit. Enough room is
// what matters: a date or an amount in a column too narrow shows as "###".
constexpr double WideCharacter = 2.2;
constexpr double NarrowCharacter = 1.1;
constexpr double CellMargin = 1.5;
constexpr double TitleBoldness = 1.1;
constexpr double WidestColumn = 60; // longer texts wrap off the edge, as in any sheet
constexpr double NarrowestColumn = 4;
constexpr double DateWidth = 10;     // yyyy-mm-dd
constexpr double GeneralNumber = 11; // a General cell shows at most 11 characters

double textWidth(const QString &text)
{
    double width = 0;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code >= 0x2E80) // CJK, full-width forms; a surrogate half counts for half an emoji
            width += ch.isSurrogate() ? WideCharacter / 2 : WideCharacter;
        else if (code >= 0x20)
            width += NarrowCharacter;
    }
    return width;
}

int integerDigits(double magnitude)
{
    int digits = 1;
    for (; magnitude >= 10 && digits < 309; magnitude /= 10)
        ++digits;
    return digits;
}

// The characters a number shows: with `decimals` places in a fixed format, or as the
// General format writes it (whole numbers in full up to 11 digits).
double numberWidth(double value, int decimals)
{
    const double sign = value < 0 ? 1 : 0;
    const double magnitude = std::fabs(value);
    if (decimals >= 0)
        return sign + integerDigits(magnitude + 0.5 * std::pow(10.0, -decimals)) + (decimals ? decimals + 1 : 0);
    if (magnitude == std::floor(magnitude) && magnitude < 1e11)
        return sign + integerDigits(magnitude);
    return GeneralNumber;
}

// The places of a fixed format such as "0.00"; -1 for General.
int decimalsOf(const QString &numberFormat)
{
    if (numberFormat.isEmpty())
        return -1;
    const int point = int(numberFormat.indexOf(QLatin1Char('.')));
    return point < 0 ? 0 : int(numberFormat.size()) - point - 1;
}

// A text that itself looks like the escape of a control character (_x0001_) keeps its
// underscore escaped, or a reader would turn it into that character.
QString protectEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    return QString(text).replace(escapeLike, QStringLiteral("_x005F_"));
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
    lxw_format *boldFormat = nullptr;
    QVector<double> widths; // the widest value of each column so far

    void widen(int column, double width)
    {
        if (column >= widths.size())
            widths.resize(column + 1, NarrowestColumn);
        double &widest = widths[column];
        widest = std::max(widest, std::min(width + CellMargin, WidestColumn));
    }

    void applyWidths()
    {
        for (int column = 0; column < widths.size(); ++column)
            check(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), widths[column], nullptr));
    }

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

    lxw_format *bold()
    {
        if (!boldFormat) {
            boldFormat = workbook_add_format(workbook);
            format_set_bold(boldFormat);
        }
        return boldFormat;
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
        throw Error(QStringLiteral("无法创建文件“%1”：").arg(QDir::toNativeSeparators(path)) + fileErrorReason(systemError));
    }
}

XlsxWriter::~XlsxWriter()
{
    if (!d->workbook)
        return;
    workbook_close(d->workbook); // the library frees the workbook only here
    QFile::remove(d->path);
}

void XlsxWriter::writeText(int row, int column, const QString &text) { writeText(row, column, text, false); }

void XlsxWriter::writeText(int row, int column, const QString &text, bool title)
{
    d->enterRow(row);
    d->widen(column, textWidth(text) * (title ? TitleBoldness : 1));
    lxw_format *format = title ? d->bold() : nullptr;
    // The library takes a C string, which would end at a NUL and lose the rest of the
    // text; a cell cannot show a NUL anyway, so only the NUL itself is left out.
    const QByteArray bytes = protectEscapes(text.contains(QChar(0)) ? QString(text).remove(QChar(0)) : text).toUtf8();
    const lxw_error error = worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(column), bytes.constData(), format);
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
    d->widen(column, numberWidth(value, decimalsOf(numberFormat)));
    d->check(worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(column), value, d->format(numberFormat)));
}

void XlsxWriter::writeDate(int row, int column, const QDate &date)
{
    // Up to 1900-02-28 the serial and the day a spreadsheet shows for it differ by one.
    if (date < QDate(1900, 3, 1)) {
        writeText(row, column, storedDateText(date));
        return;
    }
    d->enterRow(row);
    d->widen(column, DateWidth);
    lxw_datetime day = {};
    day.year = date.year();
    day.month = date.month();
    day.day = date.day();
    d->check(worksheet_write_datetime(d->sheet, lxw_row_t(row), lxw_col_t(column), &day,
                                      d->format(QStringLiteral("yyyy-mm-dd"))));
}

void XlsxWriter::writeTitleRow(const QStringList &titles)
{
    for (int column = 0; column < titles.size(); ++column)
        writeText(0, column, titles.at(column), true);
    worksheet_freeze_panes(d->sheet, 1, 0);
}

namespace {
struct Closed
{
    lxw_error error = LXW_NO_ERROR;
    int systemError = 0;
};

Closed closeWorkbook(lxw_workbook *workbook)
{
    errno = 0;
    const lxw_error error = workbook_close(workbook);
    return {error, errno}; // errno is the closing thread's own
}

// How often the caller hears from a packing that goes on.
constexpr std::chrono::milliseconds KeepGoingEvery(20);
} // namespace

bool XlsxWriter::close(const std::function<bool()> &keepGoing)
{
    d->applyWidths();
    lxw_workbook *workbook = d->workbook;
    d->workbook = nullptr;
    Closed closed;
    bool going = true;
    if (keepGoing) {
        std::future<Closed> packing = std::async(std::launch::async, closeWorkbook, workbook);
        do {
            going = keepGoing() && going; // heard to the end: a window keeps being painted
        } while (packing.wait_for(KeepGoingEvery) != std::future_status::ready);
        closed = packing.get();
    } else {
        closed = closeWorkbook(workbook);
    }
    if (closed.error != LXW_NO_ERROR || !going)
        QFile::remove(d->path);
    d->check(closed.error, closed.systemError);
    return going;
}

} // namespace polan::sheet
