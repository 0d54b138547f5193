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
#include <utility>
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
    PartText(zip_file_t *file, zip_uint64_t size, ProgressMeter *meter) : m_file(file), m_size(size), m_meter(meter) {}
    ~PartText() { zip_fclose(m_file); }
    PartText(const PartText &) = delete;
    PartText &operator=(const PartText &) = delete;

    qsizetype read(char *into, qsizetype size)
    {
        const zip_int64_t read = zip_fread(m_file, into, zip_uint64_t(size));
        if (read < 0 || m_read + zip_uint64_t(read) > m_size || (read == 0 && m_read != m_size))
            return -1;
        m_read += zip_uint64_t(read);
        if (m_meter)
            m_meter->add(read);
        return qsizetype(read);
    }

private:
    zip_file_t *m_file;
    zip_uint64_t m_size;
    zip_uint64_t m_read = 0;
    ProgressMeter *m_meter; // none for the small parts read before the bar's total is known
};

class Package
{
public:
    Package(const QString &path, ProgressMeter &meter)
        : m_path(path), m_fileSize(zip_uint64_t(QFileInfo(path).size())), m_meter(meter)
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

    // The part's text to read piece by piece, counted by the bar unless it is one of the
    // small parts; an absent optional part reads as empty.
    ChildReader children(const QString &name, bool required = true, bool counted = true) const
    {
        zip_stat_t stat;
        if (!find(name, required, stat))
            return ChildReader([](char *, qsizetype) { return qsizetype(0); });
        zip_file_t *file = zip_fopen_index(m_zip, stat.index, 0);
        if (!file)
            fail(QStringLiteral("无法读取%1。").arg(name));
        const auto part = std::make_shared<PartText>(file, stat.size, counted ? &m_meter : nullptr);
        return ChildReader([part](char *into, qsizetype size) { return part->read(into, size); });
    }

    // The bytes the part unpacks to; 0 for an absent optional part.
    qint64 size(const QString &name, bool required = true) const
    {
        zip_stat_t stat;
        return find(name, required, stat) ? qint64(stat.size) : 0;
    }

    const QString &path() const { return m_path; }
    qint64 fileSize() const { return qint64(m_fileSize); }
    [[noreturn]] void fail(const QString &reason) const { throw Error(unreadableText(m_path, reason)); }

    // Refuses the part whose reading stopped: what it holds too long to read, named as
    // whereLong(what) says, or the part as unreadable.
    [[noreturn]] void refuse(const ChildReader &reader, const QString &name,
                             const std::function<QString(const QString &)> &whereLong) const
    {
        if (reader.stoppedTooLong()) {
            throw Error(QStringLiteral("文件“%1”中，%2超过了%3 MB，读取它会占用过多的内存，无法导入。"
                                       "请在EXCEL中缩短其中的内容，或打开它另存一份后再导入。")
                            .arg(m_path, whereLong(constructName(reader.tooLong())))
                            .arg(ChildReader::MaxHeld >> 20));
        }
        fail(QStringLiteral("无法读取%1。").arg(name));
    }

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
    ProgressMeter &m_meter;
    zip_t *m_zip = nullptr;
};

struct FirstSheetPart
{
    QString name; // "xl/worksheets/sheet1.xml"
    QString sheetName;
    bool date1904 = false;
};

// Each child of a small part's root element; a child too long to hold is refused.
void eachChildOf(const Package &package, const QString &name, const char *root,
                 const std::function<void(pugi::xml_node)> &visit)
{
    ChildReader part = package.children(name, true, false);
    if (!part.eachChild(root, visit) || !part.finish())
        package.refuse(part, name, [&](const QString &what) { return name + QStringLiteral("中的") + what; });
}

FirstSheetPart firstSheetPart(const Package &package)
{
    FirstSheetPart result;
    QString relation;
    bool sheetsRead = false;
    eachChildOf(package, QStringLiteral("xl/workbook.xml"), "workbook", [&](pugi::xml_node child) {
        const QString name = localName(child.name());
        if (name == QLatin1String("workbookPr"))
            result.date1904 = child.attribute("date1904").as_bool();
        if (name != QLatin1String("sheets") || std::exchange(sheetsRead, true))
            return;
        const pugi::xml_node sheet = childNamed(child, "sheet");
        result.sheetName = QString::fromUtf8(sheet.attribute("name").value());
        for (pugi::xml_attribute attribute : sheet.attributes()) {
            if (QString::fromUtf8(attribute.name()).endsWith(QLatin1String(":id")))
                relation = QString::fromUtf8(attribute.value());
        }
    });
    if (relation.isEmpty())
        package.fail(QStringLiteral("工作簿中没有工作表。"));

    eachChildOf(package, QStringLiteral("xl/_rels/workbook.xml.rels"), "Relationships", [&](pugi::xml_node rel) {
        if (!result.name.isEmpty() || QString::fromUtf8(rel.attribute("Id").value()) != relation)
            return;
        const QString target = QString::fromUtf8(rel.attribute("Target").value());
        result.name = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    });
    if (result.name.isEmpty())
        package.fail(QStringLiteral("找不到第一个工作表。"));
    return result;
}

const QString SharedStringsPart = QStringLiteral("xl/sharedStrings.xml");

// The shared texts. An empty one is only counted, so a table of many empty texts takes
// no room for them.
class SharedStrings
{
public:
    SharedStrings(const Package &package, MemoryBudget &budget);
    // The text at index; false past the table.
    bool at(qint64 index, QString &text) const
    {
        if (index < 0 || index >= m_count)
            return false;
        const auto found = std::lower_bound(m_positions.cbegin(), m_positions.cend(), index);
        text = found != m_positions.cend() && *found == index ? m_texts.at(found - m_positions.cbegin()) : QString();
        return true;
    }

private:
    qint64 m_count = 0;
    QVector<qint64> m_positions; // the index of each text that is not empty
    QStringList m_texts;
};

SharedStrings::SharedStrings(const Package &package, MemoryBudget &budget)
{
    ChildReader text = package.children(SharedStringsPart, false);
    const bool read = text.eachChild("sst", [&](pugi::xml_node item) {
        if (!isNamed(item, "si"))
            return;
        const QString shown = textOf(item);
        const qint64 cost = shown.isEmpty() ? 0 : MemoryBudget::textCost(shown);
        if (!budget.take(qint64(sizeof(qint64)) + cost))
            budget.refuse(QStringLiteral("共享文本表中的第%1个文本").arg(m_count + 1));
        if (!shown.isEmpty()) {
            m_positions.append(m_count);
            m_texts.append(shown);
        }
        ++m_count;
    });
    if (!read || !text.finish()) {
        package.refuse(text, SharedStringsPart, [this](const QString &what) {
            return what == QStringLiteral("元素<si>")
                       ? QStringLiteral("共享文本表中的第%1个文本").arg(m_count + 1)
                       : QStringLiteral("共享文本表中第%1个文本之后的%2").arg(m_count).arg(what);
        });
    }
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

// The ranges of <mergeCells>, which follows the cells, into grid.
void readMergedRanges(const Package &package, ChildReader &sheet, const QString &part, GridBuilder &grid)
{
    const bool read = sheet.eachChild("mergeCells", [&](pugi::xml_node merge) {
        const QStringList corners = QString::fromUtf8(merge.attribute("ref").value()).split(QLatin1Char(':'));
        CellRange range;
        if (cellOf(corners.first(), range.firstRow, range.firstColumn)
            && cellOf(corners.last(), range.lastRow, range.lastColumn))
            grid.merge(range);
    });
    if (!read)
        package.refuse(sheet, part,
                       [](const QString &what) { return QStringLiteral("第一个工作表的单元格之后的") + what; });
}

StyleFormats styleFormats(const Package &package)
{
    // Read twice, as <numFmts> or <cellXfs> may be missing: no tree of a large part is held.
    const QString name = QStringLiteral("xl/styles.xml");
    StyleFormats formats;
    switch (readStyleFormats(package.children(name, false, false), package.children(name, false, false), formats)) {
    case StylesRead::Read:
        break;
    case StylesRead::Unreadable:
        package.fail(QStringLiteral("无法读取%1。").arg(name));
    case StylesRead::TooMany:
        package.fail(QStringLiteral("%1中的单元格格式超过了%2个。").arg(name).arg(MostCellStyles));
    }
    return formats;
}

class CellReader
{
public:
    CellReader(const Package &package, const QString &sheetName, MemoryBudget &budget)
        : m_package(package), m_sheetName(sheetName), m_strings(package, budget), m_formats(styleFormats(package))
    {
    }

    // The value of the cell at row and column; a value that cannot be what the sheet
    // shows is refused naming the cell.
    QVariant value(pugi::xml_node cell, int row, int column) const
    {
        const QString type = QString::fromUtf8(cell.attribute("t").value());
        if (type == QLatin1String("inlineStr"))
            return textOf(childNamed(cell, "is"));
        const pugi::xml_node v = childNamed(cell, "v");
        if (!v)
            return QVariant();
        const QString text = elementText(v);
        if (type == QLatin1String("s")) {
            bool ok = false;
            QString shared;
            if (!m_strings.at(text.toLongLong(&ok), shared) || !ok)
                refuse(row, column, QStringLiteral("它的共享文本“%1”不在共享文本表中").arg(text.left(32)));
            return shared;
        }
        if (type == QLatin1String("str"))
            return decodedEscapes(text);
        if (type == QLatin1String("b"))
            return text == QLatin1String("1");
        if (type == QLatin1String("d")) // ISO date and time
            return text.left(10);
        if (type == QLatin1String("e"))
            return QVariant::fromValue(CellError{text});
        if (text.trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            refuse(row, column, QStringLiteral("数值“%1”不是有效的数字").arg(text.left(32)));
        return m_formats.cell(number, cell.attribute("s").as_int());
    }

    const QStringList &formats() const { return m_formats.formats(); }

private:
    [[noreturn]] void refuse(int row, int column, const QString &reason) const
    {
        throw Error(QStringLiteral("文件“%1”中工作表“%2”的单元格%3无法读取（%4）。"
                                   "请在EXCEL中重新录入这个单元格，或打开文件另存一份后再导入。")
                        .arg(m_package.path(), m_sheetName, cellName(row, column), reason));
    }

    const Package &m_package;
    QString m_sheetName;
    SharedStrings m_strings;
    StyleFormats m_formats;
};

// Where the reading of the sheet stopped at a construct too long to hold.
QString longInSheet(const QString &what, std::string_view opening, int nextRow)
{
    if (what == QStringLiteral("元素<row>")) {
        const QString number = attributeIn(opening, "r");
        return QStringLiteral("第一个工作表的第%1行").arg(number.isEmpty() ? QString::number(nextRow + 1) : number.left(10));
    }
    if (nextRow == 0)
        return QStringLiteral("第一个工作表第1行之前的") + what;
    return QStringLiteral("第一个工作表第%1行之后的%2").arg(nextRow).arg(what);
}
} // namespace

SheetGrid readXlsxGrid(const QString &path, const ReadProgress &progress)
{
    ProgressMeter meter(progress);
    const Package package(path, meter);
    const FirstSheetPart part = firstSheetPart(package);
    // The bar follows the texts and the sheet, the parts that take the time.
    meter.setTotal(package.size(SharedStringsPart, false) + package.size(part.name));
    MemoryBudget budget(path, package.fileSize());
    const CellReader cells(package, part.sheetName, budget);
    GridBuilder grid(path, budget);
    int nextRow = 0;
    ChildReader sheet = package.children(part.name);
    const bool read = sheet.eachChild("sheetData", [&](pugi::xml_node row) {
        if (!isNamed(row, "row"))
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
            if (!isNamed(cell, "c"))
                continue;
            int column = nextColumn;
            const QString reference = QString::fromUtf8(cell.attribute("r").value());
            int referencedRow = 0;
            if (!reference.isEmpty() && !cellOf(reference, referencedRow, column))
                package.fail(QStringLiteral("单元格引用“%1”超出了工作表的范围。").arg(reference.left(32)));
            if (column >= ColumnCount)
                package.fail(QStringLiteral("工作表的列超出范围。"));
            nextColumn = column + 1;
            grid.put(rowIndex, column, cells.value(cell, rowIndex, column));
        }
    });
    if (!read) {
        package.refuse(sheet, part.name, [&](const QString &what) { return longInSheet(what, sheet.tooLong(), nextRow); });
    }
    readMergedRanges(package, sheet, part.name, grid);
    SheetGrid result = std::move(grid.grid());
    result.name = part.sheetName;
    result.formats = cells.formats();
    result.date1904 = part.date1904;
    if (!sheet.finish())
        package.fail(QStringLiteral("无法读取%1。").arg(part.name));
    return result;
}

} // namespace polan::sheet
