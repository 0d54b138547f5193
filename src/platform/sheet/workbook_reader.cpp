#include "platform/sheet/workbook_reader.h"

#include "platform/error.h"
#include "platform/sheet/workbook_formats.h"
#include "platform/shell/file_errors.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace polan::sheet {

const QString WorkbookAdvice = QStringLiteral(
    "请选择用EXCEL保存的.xls或.xlsx工作簿；文件损坏时，可以在EXCEL中打开它另存一份后再导入。");

QString unreadableText(const QString &path, const QString &reason)
{
    return QStringLiteral("文件“%1”不是可读取的EXCEL文件：%2\n%3").arg(path, reason, WorkbookAdvice);
}

QString passwordText(const QString &path)
{
    return QStringLiteral("文件“%1”设有密码，无法读取。请在EXCEL中打开它，取消密码后保存，再导入。").arg(path);
}

namespace {
enum class Format { Xls, Xlsx };

Format formatOf(const QString &path)
{
    // Opened by hand: the system's error number says best why a file cannot be read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Error(QStringLiteral("文件“%1”不是可读取的EXCEL文件：").arg(path) + fileReadReason(errno));
    char bytes[4] = {};
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    const QByteArray magic(bytes, got > 0 ? int(got) : 0);
    if (magic == QByteArray("PK\x03\x04", 4))
        return Format::Xlsx;
    if (magic == QByteArray("\xD0\xCF\x11\xE0", 4)) // the compound file of .xls
        return Format::Xls;
    throw Error(unreadableText(path, QStringLiteral("文件格式不是xls或xlsx。")));
}

bool hasValue(const SheetRow &row)
{
    return std::any_of(row.begin(), row.end(), [](const QVariant &cell) { return cell.isValid(); });
}

SheetGrid readGrid(const QString &path, const ReadProgress &progress)
{
    try {
        return formatOf(path) == Format::Xls ? readXlsGrid(path, progress) : readXlsxGrid(path, progress);
    } catch (const std::bad_alloc &) {
        throw Error(QStringLiteral("内存不足，操作没有完成。"));
    }
}
} // namespace

FirstSheet readFirstSheet(const QString &path) { return *readFirstSheet(path, ReadProgress()); }

std::optional<FirstSheet> readFirstSheet(const QString &path, const ReadProgress &progress)
{
    SheetGrid read;
    try {
        read = readGrid(path, progress);
    } catch (const ReadStopped &) {
        return std::nullopt;
    }
    QVector<SheetRow> &grid = read.rows;
    // Sheets often carry formatted but empty rows below the data.
    while (!grid.isEmpty() && !hasValue(grid.last()))
        grid.removeLast();

    FirstSheet sheet;
    sheet.name = read.name;
    sheet.merged = read.merged;
    sheet.formats = read.formats;
    sheet.date1904 = read.date1904;
    if (grid.isEmpty())
        return sheet;
    for (const QVariant &cell : grid.first())
        sheet.header.append(cell.toString().trimmed());
    sheet.rows = grid.mid(1);
    return sheet;
}

QString cellName(int row, int column)
{
    QString letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters + QString::number(row + 1);
}

} // namespace polan::sheet
