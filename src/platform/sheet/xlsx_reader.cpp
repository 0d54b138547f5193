// .xlsx through libzip and pugixml: workbook.xml names the first sheet, its
// relationship the part that holds it; texts may live in sharedStrings.xml and the
// date formats in styles.xml.
#include "platform/error.h"
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_formats.h"
#include "platform/sheet/xlsx_parts.h"

#include <QFile>
#include <QHash>
#include <zip.h>

namespace polan::sheet {
namespace {
using namespace xlsx;

class Package
{
public:
    explicit Package(const QString &path) : m_path(path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip) {
            zip_error_t reason;
            zip_error_init_with_code(&reason, error);
            const QString text = QString::fromUtf8(zip_error_strerror(&reason));
            zip_error_fini(&reason);
            throw Error(unreadableText(path, text));
        }
    }
    ~Package() { zip_discard(m_zip); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    // An absent optional part leaves the document empty.
    pugi::xml_document part(const QString &name, bool required = true) const
    {
        pugi::xml_document document;
        const QByteArray data = bytes(name, required);
        if (!data.isNull() && !document.load_buffer(data.constData(), size_t(data.size())))
            fail(QStringLiteral("无法读取%1。").arg(name));
        return document;
    }

    // The part's text; null when an optional part is absent.
    QByteArray bytes(const QString &name, bool required = true) const
    {
        zip_stat_t stat;
        const QByteArray entry = name.toUtf8();
        if (zip_stat(m_zip, entry.constData(), 0, &stat) != 0) {
            if (required)
                fail(QStringLiteral("缺少%1。").arg(name));
            return QByteArray();
        }
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(m_zip, stat.index, 0);
        const zip_int64_t read = file ? zip_fread(file, data.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        if (read != zip_int64_t(stat.size))
            fail(QStringLiteral("无法读取%1。").arg(name));
        return data;
    }

    // Each child of the part's first element named parentLocal, one at a time; returns
    // the part's text.
    QByteArray eachChild(const QString &name, bool required, const char *parentLocal,
                         const std::function<void(pugi::xml_node)> &visit) const
    {
        const QByteArray data = bytes(name, required);
        if (!data.isNull() && !forEachChild(data, parentLocal, visit))
            fail(QStringLiteral("无法读取%1。").arg(name));
        return data;
    }

    [[noreturn]] void fail(const QString &reason) const { throw Error(unreadableText(m_path, reason)); }

private:
    QString m_path;
    zip_t *m_zip = nullptr;
};

struct FirstSheetPart
{
    QString name; // "xl/worksheets/sheet1.xml"
    QString sheetName;
    bool date1904 = false;
};

FirstSheetPart firstSheetPart(const Package &package)
{
    const pugi::xml_document workbook = package.part(QStringLiteral("xl/workbook.xml"));
    const pugi::xml_node root = childNamed(workbook, "workbook");
    FirstSheetPart result;
    result.date1904 = childNamed(root, "workbookPr").attribute("date1904").as_bool();
    QString relation;
    const pugi::xml_node sheet = childNamed(childNamed(root, "sheets"), "sheet");
    result.sheetName = QString::fromUtf8(sheet.attribute("name").value());
    for (pugi::xml_attribute attribute : sheet.attributes()) {
        if (QString::fromUtf8(attribute.name()).endsWith(QLatin1String(":id")))
            relation = QString::fromUtf8(attribute.value());
    }
    if (relation.isEmpty())
        package.fail(QStringLiteral("工作簿中没有工作表。"));

    const pugi::xml_document relations = package.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    for (pugi::xml_node rel : childNamed(relations, "Relationships").children()) {
        if (QString::fromUtf8(rel.attribute("Id").value()) != relation)
            continue;
        const QString target = QString::fromUtf8(rel.attribute("Target").value());
        result.name = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        return result;
    }
    package.fail(QStringLiteral("找不到第一个工作表。"));
}

QStringList sharedStrings(const Package &package)
{
    QStringList strings;
    package.eachChild(QStringLiteral("xl/sharedStrings.xml"), false, "sst", [&](pugi::xml_node item) {
        if (localName(item.name()) == QLatin1String("si"))
            strings.append(textOf(item));
    });
    return strings;
}

// "BC12" -> column 54 (0-based); -1 without letters.
int columnOf(const QString &reference)
{
    int column = 0;
    int letters = 0;
    for (QChar ch : reference) {
        if (!ch.isLetter())
            break;
        column = column * 26 + (ch.toUpper().unicode() - 'A' + 1);
        ++letters;
    }
    return letters ? column - 1 : -1;
}

// "B5" -> row 4, column 1; false unless it names a column and a row.
bool cellOf(const QString &reference, int &row, int &column)
{
    column = columnOf(reference);
    qsizetype letters = 0;
    while (letters < reference.size() && reference.at(letters).isLetter())
        ++letters;
    bool ok = false;
    row = reference.mid(letters).toInt(&ok) - 1;
    return column >= 0 && ok && row >= 0;
}

// The ranges of <mergeCells>, which follows the cells: looked for from its name on,
// so the cells are not scanned twice.
QVector<CellRange> mergedRanges(const QByteArray &xml)
{
    QVector<CellRange> ranges;
    const qsizetype at = xml.indexOf("mergeCells");
    if (at < 0)
        return ranges;
    const qsizetype from = xml.lastIndexOf('<', at);
    const QByteArray tail = QByteArray::fromRawData(xml.constData() + from, xml.size() - from);
    forEachChild(tail, "mergeCells", [&](pugi::xml_node merge) {
        const QStringList corners = QString::fromUtf8(merge.attribute("ref").value()).split(QLatin1Char(':'));
        CellRange range;
        if (cellOf(corners.first(), range.firstRow, range.firstColumn)
            && cellOf(corners.last(), range.lastRow, range.lastColumn))
            ranges.append(range);
    });
    return ranges;
}

class CellReader
{
public:
    CellReader(const Package &package, bool date1904)
        : m_strings(sharedStrings(package)),
          m_dateStyles(dateStyles(package.part(QStringLiteral("xl/styles.xml"), false))), m_date1904(date1904)
    {
    }

    QVariant value(pugi::xml_node cell) const
    {
        const QString type = QString::fromUtf8(cell.attribute("t").value());
        if (type == QLatin1String("inlineStr"))
            return textOf(childNamed(cell, "is"));
        const pugi::xml_node v = childNamed(cell, "v");
        if (!v)
            return QVariant();
        const QString text = QString::fromUtf8(v.text().get());
        if (type == QLatin1String("s")) {
            const int index = text.toInt();
            return index >= 0 && index < m_strings.size() ? QVariant(m_strings.at(index)) : QVariant();
        }
        if (type == QLatin1String("str"))
            return decodedEscapes(text);
        if (type == QLatin1String("b"))
            return text == QLatin1String("1");
        if (type == QLatin1String("d")) // ISO date and time
            return text.left(10);
        if (type == QLatin1String("e"))
            return QVariant();
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            return QVariant();
        if (m_dateStyles.contains(cell.attribute("s").as_int()))
            return serialDate(number, m_date1904);
        return number;
    }

private:
    QStringList m_strings;
    QSet<int> m_dateStyles;
    bool m_date1904;
};
} // namespace

SheetGrid readXlsxGrid(const QString &path)
{
    const Package package(path);
    const FirstSheetPart part = firstSheetPart(package);
    const CellReader cells(package, part.date1904);
    SheetGrid result;
    result.name = part.sheetName;
    QVector<SheetRow> &grid = result.rows;
    const QByteArray xml = package.eachChild(part.name, true, "sheetData", [&](pugi::xml_node row) {
        if (localName(row.name()) != QLatin1String("row"))
            return;
        const int rowIndex = row.attribute("r").as_int(int(grid.size()) + 1) - 1;
        if (rowIndex < grid.size() || rowIndex > 1048575)
            package.fail(QStringLiteral("工作表的行次序有误。"));
        grid.resize(rowIndex + 1);
        SheetRow &values = grid[rowIndex];
        for (pugi::xml_node cell : row.children()) {
            if (localName(cell.name()) != QLatin1String("c"))
                continue;
            int column = columnOf(QString::fromUtf8(cell.attribute("r").value()));
            if (column < 0)
                column = int(values.size());
            if (column > 16383)
                package.fail(QStringLiteral("工作表的列超出范围。"));
            if (column >= values.size())
                values.resize(column + 1);
            values[column] = cells.value(cell);
        }
    });
    result.merged = mergedRanges(xml);
    return result;
}

} // namespace polan::sheet
