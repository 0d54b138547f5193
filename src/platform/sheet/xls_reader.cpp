// .xls (BIFF5 and BIFF8) read record by record: the workbook's globals give the
// shared texts, the number format of each cell style and where the first worksheet starts;
// the worksheet's records give the cells, a formula cell its last calculated value.
#include "platform/error.h"
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_formats.h"
#include "platform/sheet/xls_globals.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace polan::sheet {
namespace {
using namespace biff;

constexpr int ColumnCount = 256; // IV, the last column of the format; its rows fit a u16

// Cell records of the formats before BIFF5, which no reader here takes apart.
bool isOldCell(quint16 type)
{
    return type == 0x0002 || type == 0x0003 || type == 0x0004 || type == 0x0005 || type == 0x0206 || type == 0x0406;
}

// A number packed into 30 bits: an integer or the high bits of a double, either of
// them possibly a hundred times the value.
double rkValue(quint32 rk)
{
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// The texts a spreadsheet shows for its error values; empty for a code it has none for.
QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return QString();
    }
}

class SheetReader
{
public:
    SheetReader(const QString &path, const XlsGlobals &globals, MemoryBudget &budget)
        : m_path(path), m_globals(globals), m_cells(path, budget)
    {
    }

    // Takes the sheet's next record; false after its last one.
    bool take(const Record &record);
    SheetGrid grid();

private:
    void cell(const Record &record);
    void formula(RecordReader &reader, int row, int column, int style);
    void put(int row, int column, const QVariant &value);
    QVariant number(double value, int style) const;
    void mergedCells(RecordReader &reader);
    [[noreturn]] void fail(int row, int column, const QString &reason) const;

    QString m_path;
    const XlsGlobals &m_globals;
    GridBuilder m_cells;
    int m_depth = 1;       // a chart inside the sheet brings records between a BOF and an EOF of its own
    int m_pendingRow = -1; // a formula cell whose text comes in the STRING record after it
    int m_pendingColumn = -1;
};

bool SheetReader::take(const Record &record)
{
    if (record.type == Bof) {
        ++m_depth;
        return true;
    }
    if (record.type == Eof) {
        if (--m_depth > 0)
            return true;
        if (m_pendingRow >= 0)
            fail(m_pendingRow, m_pendingColumn, QStringLiteral("公式的文本结果缺失"));
        return false;
    }
    if (m_depth > 1)
        return true;
    RecordReader reader(record, m_globals.encoding);
    switch (record.type) {
    case String:
        if (m_pendingRow >= 0) {
            const QString text = reader.text(2);
            if (!reader.ok())
                fail(m_pendingRow, m_pendingColumn, QStringLiteral("公式的文本结果不完整"));
            put(m_pendingRow, m_pendingColumn, text);
            m_pendingRow = m_pendingColumn = -1;
        }
        break;
    case MergedCells:
        mergedCells(reader);
        break;
    default:
        cell(record);
        break;
    }
    return true;
}

void SheetReader::cell(const Record &record)
{
    const quint16 type = record.type;
    if (type != Number && type != Rk && type != MulRk && type != Label && type != RString && type != LabelSst
        && type != BoolErr && type != Formula && !isOldCell(type))
        return;
    RecordReader reader(record, m_globals.encoding);
    const int row = reader.u16();
    const int column = reader.u16();
    if (m_pendingRow >= 0)
        fail(m_pendingRow, m_pendingColumn, QStringLiteral("公式的文本结果缺失"));
    if (!reader.ok())
        throw Error(unreadableText(m_path, QStringLiteral("工作表“%1”的记录不完整。").arg(m_globals.sheetName)));
    if (isOldCell(type))
        fail(row, column, QStringLiteral("单元格的格式早于EXCEL 5.0"));
    if (type == MulRk) {
        const int count = int(record.data.size() - 6) / 6;
        for (int i = 0; i < count; ++i) {
            const int style = reader.u16();
            put(row, column + i, number(rkValue(reader.u32()), style));
        }
        return;
    }
    const int style = reader.u16();
    switch (type) {
    case Number:
        put(row, column, number(reader.f64(), style));
        break;
    case Rk:
        put(row, column, number(rkValue(reader.u32()), style));
        break;
    case Label:
    case RString:
        put(row, column, reader.text(2));
        break;
    case LabelSst: {
        const quint32 index = reader.u32();
        if (reader.ok() && index >= quint32(m_globals.strings.size()))
            fail(row, column, QStringLiteral("共享文本表中缺少它的文字"));
        put(row, column, reader.ok() ? m_globals.strings.at(int(index)) : QString());
        break;
    }
    case BoolErr: {
        const quint8 value = reader.u8();
        if (reader.u8() == 0) {
            put(row, column, bool(value));
        } else if (const QString error = errorText(value); !error.isEmpty()) {
            put(row, column, QVariant::fromValue(CellError{error}));
        } else {
            fail(row, column, QStringLiteral("错误值无法识别"));
        }
        break;
    }
    default:
        formula(reader, row, column, style);
        break;
    }
    if (!reader.ok())
        fail(row, column, QStringLiteral("记录不完整"));
}

// The last calculated value: a number, or with 0xFFFF in the top bytes a text (in the
// STRING record that follows), a boolean, an error or an empty text.
void SheetReader::formula(RecordReader &reader, int row, int column, int style)
{
    quint8 result[8];
    for (quint8 &byte : result)
        byte = reader.u8();
    if (!reader.ok())
        return;
    if (result[6] != 0xFF || result[7] != 0xFF) {
        const quint64 bits = qFromLittleEndian<quint64>(result);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        put(row, column, number(value, style));
        return;
    }
    switch (result[0]) {
    case 0:
        m_pendingRow = row;
        m_pendingColumn = column;
        break;
    case 1:
        put(row, column, bool(result[2]));
        break;
    case 2:
        if (errorText(result[2]).isEmpty())
            fail(row, column, QStringLiteral("公式的错误值无法识别"));
        put(row, column, QVariant::fromValue(CellError{errorText(result[2])}));
        break;
    case 3:
        put(row, column, QString());
        break;
    default:
        fail(row, column, QStringLiteral("公式的结果类型无法识别"));
    }
}

SheetGrid SheetReader::grid()
{
    SheetGrid result = std::move(m_cells.grid());
    result.name = m_globals.sheetName;
    result.formats = m_globals.styles.formats();
    result.date1904 = m_globals.date1904;
    return result;
}

void SheetReader::put(int row, int column, const QVariant &value)
{
    if (column >= ColumnCount)
        fail(row, column, QStringLiteral("列超出了xls格式的%1列").arg(ColumnCount));
    if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble()))
        fail(row, column, QStringLiteral("数值不是有效的数字"));
    m_cells.put(row, column, value);
}

QVariant SheetReader::number(double value, int style) const
{
    if (!std::isfinite(value))
        return value; // refused where it is put, naming the cell
    return m_globals.styles.cell(value, style);
}

void SheetReader::mergedCells(RecordReader &reader)
{
    const int count = reader.u16();
    for (int i = 0; i < count && reader.ok(); ++i) {
        CellRange range;
        range.firstRow = reader.u16();
        range.lastRow = reader.u16();
        range.firstColumn = reader.u16();
        range.lastColumn = reader.u16();
        if (reader.ok())
            m_cells.merge(range);
    }
}

void SheetReader::fail(int row, int column, const QString &reason) const
{
    throw Error(QStringLiteral("文件“%1”中工作表“%2”的单元格%3无法读取（%4）。请在EXCEL中把它另存为.xlsx格式后再导入。")
                    .arg(m_path, m_globals.sheetName, cellName(row, column), reason));
}
} // namespace

SheetGrid readXlsGrid(const QString &path, const ReadProgress &progress)
{
    RecordStream stream(path);
    ProgressMeter meter(progress);
    stream.watch(meter);
    MemoryBudget budget(path, QFileInfo(path).size());
    const XlsGlobals globals = readXlsGlobals(stream, budget);
    Record record;
    if (!globals.hasSheet)
        stream.fail(QStringLiteral("工作簿中没有工作表。"));
    if (!stream.seek(globals.sheetStart) || !stream.next(record) || record.type != Bof)
        stream.fail(QStringLiteral("找不到第一个工作表。"));
    SheetReader sheet(path, globals, budget);
    while (stream.next(record)) {
        if (!sheet.take(record))
            return sheet.grid();
    }
    stream.fail(QStringLiteral("工作表“%1”不完整。").arg(globals.sheetName));
}

} // namespace polan::sheet
