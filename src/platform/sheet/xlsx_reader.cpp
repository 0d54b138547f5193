// .xlsx through libzip and pugixml: workbook.xml names the first sheet, its
// relationship the part that holds it; texts may live in sharedStrings.xml and the
// number formats in styles.xml.
#include "platform/error.h"
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_formats.h"
#include "platform/sheet/xlsx_parts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <zip.h>

namespace polan::sheet {
namespace {
using namespace xlsx;

constexpr zip_uint64_t MaxPackingRatio = 1100;

// An open part of the package, read piece by piece; it unpacks to the size the package
// states for it or counts as unreadable.
class PartText
{
public:
    PartText(zip_file_t *file, zip_uint64_t size) : m_file(file), m_size(size) {}
    ~PartText() { zip_fclose(m_file); }
    PartText(const PartText &) = delete;
    PartText &operator=(const PartText &) = delete;

    qsizetype read(char *into, qsizetype size)
    {
        const zip_int64_t read = zip_fread(m_file, into, zip_uint64_t(size));
        if (read < 0 || m_read + zip_uint64_t(read) > m_size || (read == 0 && m_read != m_size))
            return -1;
        m_read += zip_uint64_t(read);
        return qsizetype(read);
    }

private:
    zip_file_t *m_file;
    zip_uint64_t m_size;
    zip_uint64_t m_read = 0;
};

class Package
{
public:
    explicit Package(const QString &path) : m_path(path), m_fileSize(zip_uint64_t(QFileInfo(path).size()))
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip) {
            zip_error_t reason;
            zip_error_init_with_code(&reason, error);
            const QString detail = QString::fromUtf8(zip_error_strerror(&reason));
            zip_error_fini(&reason);
            // libzip says in English what it found; the user first learns what it means.
            throw Error(unreadableText(path, QStringLiteral("文件不完整或已损坏，无法按xlsx格式打开（%1）。").arg(detail)));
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
        if (!find(name, required, stat))
            return QByteArray();
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(m_zip, stat.index, 0);
        const zip_int64_t read = file ? zip_fread(file, data.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        if (read != zip_int64_t(stat.size))
            fail(QStringLiteral("无法读取%1。").arg(name));
        return data;
    }

    // The part's text to read piece by piece; an absent optional part reads as empty.
    ChildReader children(const QString &name, bool required = true) const
    {
        zip_stat_t stat;
        if (!find(name, required, stat))
            return ChildReader([](char *, qsizetype) { return qsizetype(0); });
        zip_file_t *file = zip_fopen_index(m_zip, stat.index, 0);
        if (!file)
            fail(QStringLiteral("无法读取%1。").arg(name));
        const auto part = std::make_shared<PartText>(file, stat.size);
        return ChildReader([part](char *into, qsizetype size) { return part->read(into, size); });
    }

    [[noreturn]] void fail(const QString &reason) const { throw Error(unreadableText(m_path, reason)); }

private:
    // The part's entry; false when an optional part is absent.
    bool find(const QString &name, bool required, zip_stat_t &stat) const
    {
        const QByteArray entry = name.toUtf8();
        if (zip_stat(m_zip, entry.constData(), 0, &stat) != 0) {
            if (required)
                fail(QStringLiteral("缺少%1。").arg(name));
            return false;
        }
        // Deflate packs text at most about a thousand to one: a part that claims more
        // than the whole file could unpack to would take memory it can never fill.
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > m_fileSize * MaxPackingRatio + 4096)
            fail(QStringLiteral("%1的大小与文件不符。").arg(name));
        return true;
    }

    QString m_path;
    zip_uint64_t m_fileSize;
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
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    ChildReader text = package.children(name, false);
    const bool read = text.eachChild("sst", [&](pugi::xml_node item) {
        if (localName(item.name()) == QLatin1String("si"))
            strings.append(textOf(item));
    });
    if (!read || !text.finish())
        package.fail(QStringLiteral("无法读取%1。").arg(name));
    return strings;
}

// The sheet's last column (XFD) and row.
constexpr int ColumnCount = 16384;
constexpr int RowCount = 1048576;

// "BC12" -> row 11, column 54 (0-based); false unless it names a cell inside the sheet.
bool cellOf(QStringView reference, int &row, int &column)
{
    column = 0;
    qsizetype at = 0;
    for (; at < reference.size() && at <= 3; ++at) { // XFD has three letters
        const char16_t ch = QChar::toUpper(reference.at(at).unicode());
        if (ch < u'A' || ch > u'Z')
            break;
        column = column * 26 + (ch - u'A' + 1);
    }
    const QStringView digits = reference.mid(at);
    if (at == 0 || column > ColumnCount || digits.isEmpty() || digits.size() > 7
        || !std::all_of(digits.begin(), digits.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return false;
    row = digits.toInt() - 1;
    --column;
    return row >= 0 && row < RowCount;
}

// The ranges of <mergeCells>, which follows the cells.
QVector<CellRange> mergedRanges(ChildReader &sheet)
{
    QVector<CellRange> ranges;
    sheet.eachChild("mergeCells", [&](pugi::xml_node merge) {
        const QStringList corners = QString::fromUtf8(merge.attribute("ref").value()).split(QLatin1Char(':'));
        CellRange range;
        if (cellOf(corners.first(), range.firstRow, range.firstColumn)
            && cellOf(corners.last(), range.lastRow, range.lastColumn))
            ranges.append(range);
    });
    return ranges;
}

StyleFormats styleFormats(const Package &package)
{
    // Read twice, as <numFmts> or <cellXfs> may be missing: no tree of a large part is held.
    const QString name = QStringLiteral("xl/styles.xml");
    StyleFormats formats;
    if (!readStyleFormats(package.children(name, false), package.children(name, false), formats))
        package.fail(QStringLiteral("无法读取%1。").arg(name));
    return formats;
}

class CellReader
{
public:
    explicit CellReader(const Package &package) : m_strings(sharedStrings(package)), m_formats(styleFormats(package)) {}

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
            return QVariant::fromValue(CellError{text});
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return QVariant();
        return m_formats.cell(number, cell.attribute("s").as_int());
    }

    const QStringList &formats() const { return m_formats.formats(); }

private:
    QStringList m_strings;
    StyleFormats m_formats;
};
} // namespace

SheetGrid readXlsxGrid(const QString &path)
{
    const Package package(path);
    const FirstSheetPart part = firstSheetPart(package);
    const CellReader cells(package);
    GridBuilder grid(path);
    int nextRow = 0;
    ChildReader sheet = package.children(part.name);
    const bool read = sheet.eachChild("sheetData", [&](pugi::xml_node row) {
        if (localName(row.name()) != QLatin1String("row"))
            return;
        const long long rowNumber = row.attribute("r").as_llong(nextRow + 1);
        if (rowNumber > RowCount)
            package.fail(QStringLiteral("工作表的行超出范围。"));
        if (rowNumber <= nextRow)
            package.fail(QStringLiteral("工作表的行次序有误。"));
        const int rowIndex = int(rowNumber - 1);
        nextRow = rowIndex + 1;
        int nextColumn = 0;
        for (pugi::xml_node cell : row.children()) {
            if (localName(cell.name()) != QLatin1String("c"))
                continue;
            int column = nextColumn;
            const QString reference = QString::fromUtf8(cell.attribute("r").value());
            int referencedRow = 0;
            if (!reference.isEmpty() && !cellOf(reference, referencedRow, column))
                package.fail(QStringLiteral("单元格引用“%1”超出了工作表的范围。").arg(reference.left(32)));
            if (column >= ColumnCount)
                package.fail(QStringLiteral("工作表的列超出范围。"));
            nextColumn = column + 1;
            grid.put(rowIndex, column, cells.value(cell));
        }
    });
    if (!read)
        package.fail(QStringLiteral("无法读取%1。").arg(part.name));
    SheetGrid result = std::move(grid.grid());
    result.name = part.sheetName;
    result.merged = mergedRanges(sheet);
    result.formats = cells.formats();
    result.date1904 = part.date1904;
    if (!sheet.finish())
        package.fail(QStringLiteral("无法读取%1。").arg(part.name));
    return result;
}

} // namespace polan::sheet
