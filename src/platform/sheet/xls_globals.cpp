#include "platform/sheet/xls_globals.h"

#include "platform/error.h"
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_formats.h"

#include <QHash>
#include <algorithm>

namespace polan::sheet {
using namespace biff;
namespace {
QByteArray charsetOf(quint16 codePage)
{
    switch (codePage) {
    case 367:
        return "ASCII";
    case 1200:
        return "UTF-16LE";
    case 10000:
    case 0x8000:
        return "MACINTOSH";
    case 0x8001:
        return "CP1252";
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

// The shared texts of BIFF8; a text cut off where the record ends is left out, so a
// cell that refers to it is refused rather than read short. An empty text shares one
// empty string, but still costs its place in the list.
QStringList sharedStrings(RecordReader &reader, MemoryBudget &budget)
{
    reader.skip(4);
    const quint32 count = reader.u32();
    QStringList strings;
    while (quint32(strings.size()) < count && !reader.atEnd()) {
        const QString text = reader.text(2);
        if (!reader.ok())
            break;
        const qint64 cost = qint64(sizeof(QString)) + (text.isEmpty() ? 0 : MemoryBudget::textCost(text));
        if (!budget.take(cost))
            budget.refuse(QStringLiteral("共享文本表中的第%1个文本").arg(strings.size() + 1));
        strings.append(text.isEmpty() ? QString() : text);
    }
    return strings;
}

void readVersion(RecordStream &stream, XlsGlobals &globals)
{
    Record record;
    if (!stream.next(record) || record.type != Bof)
        stream.fail(QStringLiteral("文件中没有工作簿。"));
    RecordReader reader(record, globals.encoding);
    const quint16 version = reader.u16();
    if (version != 0x0600 && version != 0x0500)
        stream.fail(QStringLiteral("不支持EXCEL 5.0之前的xls格式。"));
    globals.encoding.biff8 = version == 0x0600;
}

} // namespace

XlsGlobals readXlsGlobals(RecordStream &stream, MemoryBudget &budget)
{
    XlsGlobals globals;
    readVersion(stream, globals);
    QHash<int, QString> formats; // the workbook's own, by number
    QVector<int> styleFormats;
    Record record;
    while (stream.next(record) && record.type != Eof) {
        RecordReader reader(record, globals.encoding);
        switch (record.type) {
        case FilePass:
            throw Error(passwordText(stream.path()));
        case CodePage:
            globals.encoding.charset = charsetOf(reader.u16());
            break;
        case DateMode:
            globals.date1904 = reader.u16() == 1;
            break;
        case Format: {
            const int id = reader.u16();
            formats.insert(id, reader.text(globals.encoding.biff8 ? 2 : 1));
            break;
        }
        case Xf:
            reader.skip(2);
            styleFormats.append(reader.u16());
            break;
        case BoundSheet: {
            const quint32 start = reader.u32();
            reader.skip(1);
            const bool worksheet = reader.u8() == 0;
            const QString name = reader.text(1);
            if (worksheet && reader.ok() && !globals.hasSheet) {
                globals.hasSheet = true;
                globals.sheetStart = start;
                globals.sheetName = name;
            }
            break;
        }
        case Sst:
            globals.strings = sharedStrings(reader, budget);
            break;
        default:
            break;
        }
    }
    for (int format : std::as_const(styleFormats))
        globals.styles.addStyle(format, formats);
    return globals;
}

} // namespace polan::sheet
