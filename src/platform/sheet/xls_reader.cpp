// .xls (BIFF) through FreeXL, which already turns date-formatted numbers into text.
#include "platform/error.h"
#include "platform/sheet/workbook_formats.h"

#include <QFile>
#include <freexl.h>

namespace polan::sheet {
namespace {
class XlsHandle
{
public:
    explicit XlsHandle(const QString &path) : m_path(path)
    {
        check(freexl_open(QFile::encodeName(path).constData(), &m_handle));
    }
    ~XlsHandle() { freexl_close(m_handle); } // also after a failed open
    XlsHandle(const XlsHandle &) = delete;
    XlsHandle &operator=(const XlsHandle &) = delete;

    void check(int result) const
    {
        if (result == FREEXL_OK)
            return;
        const QString reason = result == FREEXL_FILE_NOT_FOUND ? QStringLiteral("文件不存在。")
                                                              : QStringLiteral("FreeXL错误%1。").arg(result);
        throw Error(unreadableText(m_path, reason));
    }
    const void *get() const { return m_handle; }

private:
    QString m_path;
    const void *m_handle = nullptr;
};

QVariant cellValue(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATETIME: // "yyyy-mm-dd hh:mm:ss": the day is what a date column keeps
        return QString::fromUtf8(cell.value.text_value).left(10);
    default:
        return QVariant();
    }
}
} // namespace

QVector<SheetRow> readXlsGrid(const QString &path)
{
    XlsHandle xls(path);
    unsigned int password = 0;
    xls.check(freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &password));
    if (password == FREEXL_BIFF_OBFUSCATED)
        throw Error(unreadableText(path, QStringLiteral("文件设有密码。")));
    xls.check(freexl_select_active_worksheet(xls.get(), 0));
    unsigned int rows = 0;
    unsigned short columns = 0;
    xls.check(freexl_worksheet_dimensions(xls.get(), &rows, &columns));

    const SheetRow emptyRow(columns);
    QVector<SheetRow> grid(qsizetype(rows), emptyRow);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            xls.check(freexl_get_cell_value(xls.get(), r, c, &cell));
            grid[int(r)][c] = cellValue(cell);
        }
    }
    return grid;
}

} // namespace polan::sheet
