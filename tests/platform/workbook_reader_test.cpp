/*
 * Tests sheet::readFirstSheet, which reads the first sheet of an .xlsx or .xls file into a
 * FirstSheet: its name, a header taken from its first row, the later rows as lists of QVariant
 * cells, its merged ranges, its number-format codes and its calendar. Most .xlsx inputs are built
 * part by part with libzip through writePackage, starting from package() and replacing single
 * parts, while .xls inputs come from fixture files, and one encrypted compound file is written
 * with libgsf. Each refusal is an Error whose text names the file and the reason, including bounds
 * on sizes, references and the memory a file may cost. An overload with a progress callback
 * returns an empty optional once the callback returns false.
 */
#include "platform/error.h"
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_formats.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_parts.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/sheet_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>
#include <zip.h>

using namespace polan;
using sheet::FirstSheet;
using sheet::SheetRow;

namespace {

// The invalid QVariant the reader gives for a cell with nothing in it.
const QVariant Empty;
QVariant text(const char *utf8) { return QString::fromUtf8(utf8); }
// A CellError holds only the text the spreadsheet shows, so each case names its error by that
// text.
QVariant error(const char *shown) { return QVariant::fromValue(sheet::CellError{QString::fromUtf8(shown)}); }

// A row with its error cells as texts that tell them apart: CellError has no ==.
QStringList shown(const SheetRow &row)
{
    // Each cell becomes its type name and value, as "double:3.5", so a number 2 and a text "2"
    // come out different.
    QStringList cells;
    for (const QVariant &cell : row) {
        if (cell.typeId() == qMetaTypeId<sheet::CellError>())
            cells.append(QStringLiteral("错误值") + cell.value<sheet::CellError>().shown);
        else
            cells.append(QStringLiteral("%1:%2").arg(QLatin1String(cell.typeName())).arg(cell.toString()));
    }
    return cells;
}

// POLAN_FIXTURES_DIR must expand to a string literal, as it is joined to "/" at compile time.
QString fixture(const char *name) { return QStringLiteral(POLAN_FIXTURES_DIR "/") + QLatin1String(name); }

// An .xlsx package written part by part, for what the project's writer never
// produces: inline strings, booleans, namespace prefixes, the 1904 calendar.
void writePackage(const QString &path, const QMap<QString, QByteArray> &parts)
{
    int error = 0;
    // ZIP_TRUNCATE lets a test write the same path again, as the styles test and the merged-cells
    // test do.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        // A freep of 0 leaves the buffer with the caller, and libzip reads it only at zip_close,
        // so parts must stay alive until then; the map passed in does.
        zip_source_t *source = zip_source_buffer(zip, part.value().constData(), zip_uint64_t(part.value().size()), 0);
        ASSERT_GE(zip_file_add(zip, part.key().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written out only here; a failing close fails the test.
    ASSERT_EQ(zip_close(zip), 0);
}

// The two relationships come in the reverse of the workbook's order and mix an absolute target
// with one relative to xl/, so the reader must resolve both forms and follow the workbook's sheet
// list.
const QByteArray Relations = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/data.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/other.xml"/>
</Relationships>)";

// All elements carry the x prefix and the relationship id the rel prefix; the first sheet listed,
// 合同, points through rId7 at xl/worksheets/data.xml.
QByteArray workbookXml(bool date1904)
{
    return QByteArray(R"(<?xml version="1.0"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:workbookPr date1904=")")
           + (date1904 ? "1" : "0") + R"("/>
<x:sheets><x:sheet name="合同" sheetId="1" rel:id="rId7"/><x:sheet name="其他" sheetId="2" rel:id="rId3"/></x:sheets>
</x:workbook>)";
}

// Style 0 is General, style 1 the built-in format 14, and styles 2 and 3 the workbook's own codes
// 170 and 171.
const QByteArray Styles = R"(<?xml version="1.0"?>
<x:styleSheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:numFmts count="2"><x:numFmt numFmtId="170" formatCode="&quot;第&quot;0&quot;天&quot;"/><x:numFmt numFmtId="171" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/></x:numFmts>
<x:cellXfs count="4"><x:xf numFmtId="0"/><x:xf numFmtId="14"/><x:xf numFmtId="170"/><x:xf numFmtId="171"/></x:cellXfs>
</x:styleSheet>)";

// The second shared text is two runs joined, the second keeping its trailing blank through
// xml:space, while its phonetic rPh text is left out, which gives "采购合同 ".
const QByteArray SharedStrings = R"(<?xml version="1.0"?>
<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:si><x:t>编号</x:t></x:si>
<x:si><x:r><x:t>采购</x:t></x:r><x:r><x:t xml:space="preserve">合同 </x:t></x:r><x:rPh><x:t>カナ</x:t></x:rPh></x:si>
</x:sst>)";

// Row 1 the header; row 2 every kind of cell; row 4 after a missing row 3; then a
// formatted but empty row; B4:C5 and the single cell AB12 merged.
const QByteArray Worksheet = R"(<?xml version="1.0"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="inlineStr"><x:is><x:t>名称</x:t></x:is></x:c><x:c r="D1" t="str"><x:v>日期</x:v></x:c></x:row>
<x:row r="2"><x:c r="A2" t="s"><x:v>1</x:v></x:c><x:c r="B2" t="b"><x:v>1</x:v></x:c><x:c r="C2" s="2"><x:v>3.5</x:v></x:c><x:c r="D2" s="1"><x:v>45352</x:v></x:c><x:c r="E2" s="3"><x:v>45352.75</x:v></x:c><x:c r="F2" t="e"><x:v>#DIV/0!</x:v></x:c><x:c r="G2" t="d"><x:v>2024-03-01T09:30:00</x:v></x:c></x:row>
<x:row r="4"><x:c r="B4" t="b"><x:v>0</x:v></x:c><x:c r="C4"/></x:row>
<x:row r="5" ht="20" customHeight="1"/>
</x:sheetData><x:mergeCells count="2"><x:mergeCell ref="B4:C5"/><x:mergeCell ref="AB12"/></x:mergeCells></x:worksheet>)";

// The second sheet's only text must never appear, showing that only the first sheet is read.
const QByteArray OtherSheet = R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>不应读取</t></is></c></row></sheetData></worksheet>)";

// Keys are the part names inside the archive; tests copy this map and replace single parts.
QMap<QString, QByteArray> package(bool date1904)
{
    return {{QStringLiteral("xl/workbook.xml"), workbookXml(date1904)},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), Relations},
            {QStringLiteral("xl/styles.xml"), Styles},
            {QStringLiteral("xl/sharedStrings.xml"), SharedStrings},
            {QStringLiteral("xl/worksheets/data.xml"), Worksheet},
            {QStringLiteral("xl/worksheets/other.xml"), OtherSheet}};
}

// Each test writes its files into its own temporary folder.
class WorkbookReaderTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(WorkbookReaderTest, ReadsTheFirstSheetOfAWorkbookTheProjectWrites)
{
    const QString file = path("written.xlsx");
    {
        // The writer lives in its own scope so the file is closed before it is read.
        sheet::XlsxWriter writer(file);
        const char *header[] = {"合同编号", "合同金额", "签订日期", "开始日期", "结束日期", "比例", "时长"};
        for (int column = 0; column < 7; ++column)
            writer.writeText(0, column, QString::fromUtf8(header[column]));
        writer.writeText(1, 0, QStringLiteral("HT-001"));
        writer.writeNumber(1, 1, 12800.5);
        writer.writeNumber(1, 2, 45352, QStringLiteral("yyyy-mm-dd"));   // custom format
        writer.writeNumber(1, 3, 45352, QStringLiteral("m/d/yy"));       // built-in 14
        writer.writeNumber(1, 4, 59, QStringLiteral("[$-804]yyyy/m/d")); // before the false leap day
        writer.writeNumber(1, 5, 0.25, QStringLiteral("[Red]0.00%"));
        writer.writeNumber(1, 6, 0.5, QStringLiteral("mm:ss"));
        writer.writeText(3, 0, QStringLiteral("HT-002"));
        writer.close();
    }
    const FirstSheet sheet = sheet::readFirstSheet(file);
    EXPECT_EQ(sheet.header, QStringList({"合同编号", "合同金额", "签订日期", "开始日期", "结束日期", "比例", "时长"}));
    // Rows 1 and 3 after the header were written, so three rows follow the header, the middle one
    // empty.
    ASSERT_EQ(sheet.rows.size(), 3);
    // The date formats come back as date texts, even the one with a locale prefix, while the
    // percent and the minutes-and-seconds formats keep their numbers.
    EXPECT_EQ(plainRow(sheet, 0),
              SheetRow({text("HT-001"), 12800.5, text("2024-03-01"), text("2024-03-01"), text("1900-02-28"), 0.25, 0.5}));
    EXPECT_EQ(sheet.rows[1], SheetRow()); // the row left out stays, empty
    EXPECT_EQ(sheet.rows[2], SheetRow({text("HT-002")}));
}

TEST_F(WorkbookReaderTest, ReadsEveryKindOfXlsxCell)
{
    // Each case gives the calendar and the date texts expected for D2 and E2; the t="d" cell G2
    // reads the same under both calendars.
    struct Case
    {
        bool date1904;
        const char *serialDate;
        const char *stampDate;
    };
    // With the 1904 calendar the serial 45352 reads as a date 1462 days later, four years and a
    // day.
    for (const Case &c : {Case{false, "2024-03-01", "2024-03-01"}, Case{true, "2028-03-02", "2028-03-02"}}) {
        const QString file = path(c.date1904 ? "1904.xlsx" : "1900.xlsx");
        writePackage(file, package(c.date1904));
        const FirstSheet sheet = sheet::readFirstSheet(file);
        EXPECT_EQ(sheet.name, QStringLiteral("合同"));
        // Each range reads as first row, last row, first column, last column, all zero-based:
        // B4:C5 gives 3, 4, 1, 2 and the single cell AB12 gives 11, 11, 27, 27.
        EXPECT_EQ(sheet.merged, QVector<sheet::CellRange>({{3, 4, 1, 2}, {11, 11, 27, 27}}));
        // The header keeps an empty text for the missing C1, so D1 stays in its own column.
        EXPECT_EQ(sheet.header, QStringList({"编号", "名称", "", "日期"}));
        // Row 2, the missing row 3 and row 4 make three rows; the formatted but empty row 5 adds
        // none.
        ASSERT_EQ(sheet.rows.size(), 3);
        EXPECT_EQ(shown(plainRow(sheet, 0)), shown({text("采购合同 "), true, 3.5, text(c.serialDate), text(c.stampDate),
                                                    error("#DIV/0!"), text("2024-03-01")}))
            << c.date1904;
        // A number carries its format's code, the workbook's own or a built-in one's.
        const auto format = [&](int column) {
            // A formatted cell's FormattedNumber holds a key into sheet.formats, which maps it to
            // the code.
            return sheet.formats.value(sheet.rows[0][column].value<sheet::FormattedNumber>().format);
        };
        EXPECT_EQ(format(2), QStringLiteral(R"("第"0"天")"));
        // The built-in format 14 maps to this code.
        EXPECT_EQ(format(3), QStringLiteral("yyyy/m/d"));
        EXPECT_EQ(sheet.date1904, c.date1904);
        EXPECT_EQ(sheet.rows[1], SheetRow());
        // A4 is absent and C4 has no value, so the row is Empty in column A and B4's false; the
        // empty cell at the end adds nothing.
        EXPECT_EQ(sheet.rows[2], SheetRow({Empty, false}));
    }
}

TEST_F(WorkbookReaderTest, TheEastAsianBuiltInDateFormatsGiveDatesAndTheTimeFormatsNumbers)
{
    // Chinese spreadsheet programs refer to their 年月日 formats by number alone.
    const int formats[] = {31, 50, 51, 52, 53, 54, 57, 58, 32, 33, 49};
    // Style 0 is General, so style i + 1 carries formats[i] and cell i uses it.
    QByteArray styles = R"(<?xml version="1.0"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs><xf numFmtId="0"/>)";
    QByteArray cells;
    QStringList header;
    for (int i = 0; i < int(std::size(formats)); ++i) {
        styles += QByteArray(R"(<xf numFmtId=")") + QByteArray::number(formats[i]) + R"("/>)";
        // Every cell holds the same serial, so only its style decides how it reads.
        cells += QByteArray(R"(<c s=")") + QByteArray::number(i + 1) + R"("><v>46387.25</v></c>)";
        header.append(QString::number(formats[i]));
    }
    styles += "</cellXfs></styleSheet>";
    QByteArray headerCells;
    for (const QString &name : header)
        headerCells += QByteArray(R"(<c t="inlineStr"><is><t>)") + name.toUtf8() + "</t></is></c>";
    QMap<QString, QByteArray> parts = package(false);
    parts[QStringLiteral("xl/styles.xml")] = styles;
    parts[QStringLiteral("xl/worksheets/data.xml")] = R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row>)"
                                                      + headerCells + "</row><row>" + cells
                                                      + "</row></sheetData></worksheet>";
    const QString file = path("east_asian.xlsx");
    writePackage(file, parts);

    const FirstSheet sheet = sheet::readFirstSheet(file);
    EXPECT_EQ(sheet.header, header);
    ASSERT_EQ(sheet.rows.size(), 1);
    const QVariant date = text("2026-12-31");
    // The first eight formats read as the same date; 32, 33 and 49 keep the number.
    EXPECT_EQ(plainRow(sheet, 0), SheetRow({date, date, date, date, date, date, date, date, 46387.25, 46387.25, 46387.25}));
}

TEST_F(WorkbookReaderTest, CellStylesPastWhatSpreadsheetsKeepAreRefusedBeforeTheyCostMemory)
{
    // Builds a styles part with count copies of a date style.
    const auto withStyles = [&](int count) {
        QMap<QString, QByteArray> parts = package(false);
        parts[QStringLiteral("xl/styles.xml")] = R"(<?xml version="1.0"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cellXfs>)"
                                                 + QByteArray(R"(<xf numFmtId="14"/>)").repeated(count)
                                                 + "</cellXfs></styleSheet>";
        const QString file = path(count > sheet::xlsx::MostCellStyles ? "styles_over.xlsx" : "styles_most.xlsx");
        writePackage(file, parts);
        return file;
    };
    // Exactly MostCellStyles styles are read; one more is refused below.
    EXPECT_NO_THROW(sheet::readFirstSheet(withStyles(sheet::xlsx::MostCellStyles)));
    const QString file = withStyles(sheet::xlsx::MostCellStyles + 1);
    try {
        sheet::readFirstSheet(file);
        ADD_FAILURE() << "read";
    } catch (const Error &e) {
        // The message names the styles part and the bound.
        EXPECT_TRUE(e.text().contains(QStringLiteral("xl/styles.xml中的单元格格式超过了%1个。").arg(sheet::xlsx::MostCellStyles)))
            << e.text().toStdString();
    }
}

TEST_F(WorkbookReaderTest, ReadsTheFirstSheetOfAnXlsFile)
{
    // Made by tests/fixtures/make_cells_xls.py (python3-xlwt).
    const FirstSheet sheet = sheet::readFirstSheet(fixture("cells.xls"));
    EXPECT_EQ(sheet.header, QStringList({"编号", "名称", "金额", "日期", "时刻", "归档", "备注"}));
    ASSERT_EQ(sheet.rows.size(), 2);
    // Amounts come back as doubles, and the date and time columns as date texts.
    EXPECT_EQ(plainRow(sheet, 0),
              SheetRow({text("HT-001"), text(" 采购合同 "), 12800.5, text("2024-03-01"), text("2024-03-01"), true}));
    // The type is checked apart from the row comparison, so the boolean must come back as a bool
    // itself.
    EXPECT_EQ(sheet.rows[0][5].typeId(), QMetaType::Bool);
    // The second row holds 42, an empty cell and -7, all numbers as doubles.
    EXPECT_EQ(sheet.rows[1], SheetRow({42.0, Empty, -7.0}));
}

// The .xls fixtures below are made by tests/fixtures/make_formula_xls.py (LibreOffice).
TEST_F(WorkbookReaderTest, XlsFormulaCellsGiveTheirCalculatedValues)
{
    const FirstSheet sheet = sheet::readFirstSheet(fixture("formulas.xls"));
    EXPECT_EQ(sheet.name, QStringLiteral("合同"));
    EXPECT_EQ(sheet.header, QStringList({"编号", "金额", "备注", "名称", "有效", "日期", "错误", "空文"}));
    ASSERT_EQ(sheet.rows.size(), 4);
    // Formulas: =1000*2, =1+1, ="abc"&"d", =1>0, =DATE(2024,3,1), =1/0, =""
    EXPECT_EQ(shown(plainRow(sheet, 0)),
              shown({text("HT-1"), 2000.0, 2.0, text("abcd"), true, text("2024-03-01"), error("#DIV/0!"), text("")}));
    // Plain cells of the same kinds beside =1+1 and =NA().
    EXPECT_EQ(shown(plainRow(sheet, 1)),
              shown({text("HT-2"), 12800.5, 2.0, text("文字"), false, text("2024-03-02"), error("#N/A")}));
    // Both the formula's result and the plain cell keep the bool type.
    EXPECT_EQ(sheet.rows[0][4].typeId(), QMetaType::Bool);
    EXPECT_EQ(sheet.rows[1][4].typeId(), QMetaType::Bool);
    EXPECT_TRUE(sheet.rows[0][7].isValid()); // an empty text, not an empty cell
    // The third row after the header holds nothing.
    EXPECT_EQ(sheet.rows[2], SheetRow());
    EXPECT_EQ(sheet.rows[3][0], text("合并"));
    // D4:F4 and A5:B6, the header row being row 0.
    EXPECT_EQ(sheet.merged, QVector<sheet::CellRange>({{3, 3, 3, 5}, {4, 5, 0, 1}}));
}

// Mixes Chinese and Latin letters as the fixture script does.
QString longText(int length)
{
    // The pattern is 14 characters, 7 Chinese and 7 Latin; for 9000 it is repeated 643 times, 9002
    // characters, and cut to 9000.
    const QString pattern = QStringLiteral("合同条款第一款Clause-");
    return pattern.repeated(length / pattern.size() + 1).left(length);
}

TEST_F(WorkbookReaderTest, XlsCellsAreReadWholeUpToTheLongestACellHolds)
{
    const FirstSheet sheet = sheet::readFirstSheet(fixture("long_cells.xls"));
    ASSERT_EQ(sheet.rows.size(), 4);
    EXPECT_EQ(sheet.rows[0], SheetRow({text("L9000"), longText(9000)}));
    EXPECT_EQ(sheet.rows[1], SheetRow({text("L20000"), longText(20000)}));
    // 32767 characters, the longest a cell holds, ending in y so a cut anywhere at the end would
    // show.
    EXPECT_EQ(sheet.rows[2], SheetRow({text("L32767"), QString(32766, u'x') + u'y'}));
    // =REPT("长",20000): the formula's text runs on through CONTINUE records.
    EXPECT_EQ(sheet.rows[3], SheetRow({text("F20000"), QString(20000, u'长')}));
}

TEST_F(WorkbookReaderTest, AnEmptyWorkbookHasNoHeaderAndNoRows)
{
    const QString file = path("empty.xlsx");
    // Nothing is written, so the workbook has no cells at all.
    sheet::XlsxWriter writer(file);
    writer.close();
    const FirstSheet sheet = sheet::readFirstSheet(file);
    EXPECT_TRUE(sheet.header.isEmpty());
    EXPECT_TRUE(sheet.rows.isEmpty());
}

TEST_F(WorkbookReaderTest, AFileThatIsNoWorkbookRaisesAnErrorNamingIt)
{
    QFile(fixture("cells.xls")).copy(path("cut.xls"));
    QFile cut(path("cut.xls"));
    cut.resize(600); // the compound-file header survives, the sheets do not

    // A comma-separated text under an .xls name.
    QFile plain(path("plain.xls"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("合同编号,合同名称\n");
    plain.close();

    QMap<QString, QByteArray> noWorkbook = package(false);
    // A package that lacks the workbook part.
    noWorkbook.remove(QStringLiteral("xl/workbook.xml"));
    writePackage(path("parts.xlsx"), noWorkbook);

    QMap<QString, QByteArray> brokenSheet = package(false);
    // The sheet part breaks off inside an open element.
    brokenSheet[QStringLiteral("xl/worksheets/data.xml")] = "<x:worksheet><x:sheetData>";
    writePackage(path("broken.xlsx"), brokenSheet);

    struct Case
    {
        const char *file;
        const char *reason;
    };
    // missing.xlsx is never written, so it tests a file that is not there.
    for (const Case &c :
         {Case{"missing.xlsx", "文件或文件夹不存在。请确认路径正确后再试。\n详细信息：No such file or directory"},
          Case{"cut.xls", "文件的复合文档结构已损坏。"}, Case{"plain.xls", "文件格式不是xls或xlsx。"},
          Case{"parts.xlsx", "缺少xl/workbook.xml。"}, Case{"broken.xlsx", "无法读取xl/worksheets/data.xml。"}}) {
        const QString file = path(c.file);
        try {
            sheet::readFirstSheet(file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const Error &e) {
            // Every message starts with the same sentence naming the file, and the reason follows
            // it.
            const QString prefix = QStringLiteral("文件“%1”不是可读取的EXCEL文件：").arg(file);
            EXPECT_TRUE(e.text().startsWith(prefix)) << e.text().toStdString();
            EXPECT_TRUE(e.text().mid(prefix.size()).startsWith(QString::fromUtf8(c.reason))) << e.text().toStdString();
            // A file that is there but no workbook: what to do about it follows.
            EXPECT_EQ(e.text().endsWith(QStringLiteral("\n") + sheet::WorkbookAdvice), QFile::exists(file))
                << e.text().toStdString();
        }
    }
}

// The package above with rows of its own in place of the sheet's.
QMap<QString, QByteArray> packageWithRows(const QByteArray &rows)
{
    QMap<QString, QByteArray> parts = package(false);
    parts[QStringLiteral("xl/worksheets/data.xml")] = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                                                      + rows + "</sheetData></worksheet>";
    return parts;
}

QByteArray inlineCell(const char *reference, const char *value)
{
    return QByteArray(R"(<c r=")") + reference + R"(" t="inlineStr"><is><t>)" + value + "</t></is></c>";
}

// Counts every cell held in the rows, so a test can see how much room the reader took.
qint64 cellsHeld(const FirstSheet &sheet)
{
    qint64 cells = 0;
    for (const SheetRow &row : sheet.rows)
        cells += row.size();
    return cells;
}

TEST_F(WorkbookReaderTest, CraftedXlsxFilesAreRefusedOrReadWithinBounds)
{
    // 150000 nested runs around one text, at shared index 2 after two empty ones; the nesting must
    // be read, not refused, and give the header 深.
    QMap<QString, QByteArray> deep = packageWithRows(R"(<row r="1"><c r="A1" t="s"><v>2</v></c></row>)");
    deep[QStringLiteral("xl/sharedStrings.xml")] = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si/><si/><si>)"
                                                   + QByteArray("<r>").repeated(150000) + "<t>深</t>"
                                                   + QByteArray("</r>").repeated(150000) + "</si></sst>";
    QMap<QString, QByteArray> textOnly = package(false);
    // A part with no element at all reads as an empty sheet with no header.
    textOnly[QStringLiteral("xl/worksheets/data.xml")] = "mergeCells"; // no element at all
    struct Case
    {
        const char *file;
        QMap<QString, QByteArray> parts;
        const char *refusal; // empty: read
        QStringList header;
    };
    // Each case is a file, its parts, and either the part of the refusal's text it must contain
    // or, when that is empty, the header it must read.
    const Case cases[] = {
        {"deep.xlsx", deep, "", {"深"}},
        {"text_only.xlsx", textOnly, "", {}},
        {"long_reference.xlsx",
         packageWithRows("<row>" + inlineCell("AAAAAAAAAAAAAAAAAAAAAAAA1", "远") + "</row>"),
         "不是可读取的EXCEL文件：单元格引用“AAAAAAAAAAAAAAAAAAAAAAAA1”超出了工作表的范围。",
         {}},
        {"past_xfd.xlsx",
         packageWithRows("<row>" + inlineCell("XFE1", "远") + "</row>"),
         "不是可读取的EXCEL文件：单元格引用“XFE1”超出了工作表的范围。",
         {}},
        {"past_last_row.xlsx",
         packageWithRows(R"(<row r="1048577">)" + inlineCell("A1048577", "远") + "</row>"),
         "不是可读取的EXCEL文件：工作表的行超出范围。",
         {}},
        {"far_cell.xlsx",
         packageWithRows("<row>" + inlineCell("A1", "编号") + R"(</row><row r="1048576">)"
                         + inlineCell("XFD1048576", "远") + "</row>"),
         "的第一个工作表中，单元格XFD1048576离其他数据太远，读取它会占用过多的内存。",
         {}},
        {"far_header.xlsx", packageWithRows("<row>" + inlineCell("A1", "编号") + inlineCell("XFD1", "远") + "</row>"), "",
         [] {
             // The header row may be as wide as the sheet: 16384 texts, the ones between A1 and
             // XFD1 empty.
             QStringList header(16384);
             header.first() = QStringLiteral("编号");
             header.last() = QStringLiteral("远");
             return header;
         }()},
    };
    // XFE is one column past XFD and row 1048577 one row past the last, while the far cell is
    // within the sheet and refused only for the room the rows would need.
    for (const Case &c : cases) {
        const QString file = path(c.file);
        writePackage(file, c.parts);
        try {
            const FirstSheet sheet = sheet::readFirstSheet(file);
            // Reaching this line means the file was read, which only cases with an empty refusal
            // expect.
            EXPECT_STREQ(c.refusal, "") << c.file << " was read";
            EXPECT_EQ(sheet.header, c.header) << c.file;
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("文件“%1”").arg(file))) << e.text().toStdString();
            // For a case that should be read, the empty refusal makes this check fail when the
            // file is refused.
            EXPECT_TRUE(*c.refusal && e.text().contains(QString::fromUtf8(c.refusal))) << e.text().toStdString();
        }
    }
}

// The rows of the sheet part whole, with whatever comes before its cells.
QMap<QString, QByteArray> packageWithSheet(const QByteArray &worksheet)
{
    QMap<QString, QByteArray> parts = package(false);
    parts[QStringLiteral("xl/worksheets/data.xml")] = worksheet;
    return parts;
}

// The real sheet data: a header 编号 and one row HT-1.
const QByteArray RealRows = R"(<sheetData><row><c t="inlineStr"><is><t>编号</t></is></c></row>)"
                            R"(<row><c t="inlineStr"><is><t>HT-1</t></is></c></row></sheetData>)";

TEST_F(WorkbookReaderTest, MarkupInCommentsInstructionsAndCharacterDataIsNeverTakenForCells)
{
    const QByteArray fake = R"(<sheetData><row><c t="inlineStr"><is><t>假</t></is></c></row></sheetData>)";
    struct Case
    {
        const char *file;
        QByteArray before; // stands before the real cells
    };
    // Each case puts sheet data that must be ignored ahead of RealRows, in a comment, a processing
    // instruction or a CDATA section.
    const Case cases[] = {
        {"empty_in_comment.xlsx", "<!-- <sheetData></sheetData> -->"},
        {"rows_in_comment.xlsx", "<!--" + fake + "-->"},
        {"rows_in_instruction.xlsx", "<?polan " + fake + "?>"},
        {"rows_in_cdata.xlsx", "<![CDATA[" + fake + "]]>"},
    };
    for (const Case &c : cases) {
        const QString file = path(c.file);
        // The worksheet has no namespace here, and the reader still finds the rows.
        writePackage(file, packageWithSheet("<worksheet>" + c.before + RealRows + "</worksheet>"));
        const FirstSheet sheet = sheet::readFirstSheet(file);
        EXPECT_EQ(sheet.header, QStringList{"编号"}) << c.file;
        EXPECT_EQ(sheet.rows, QVector<SheetRow>{SheetRow{text("HT-1")}}) << c.file;
    }

    // Comments and character data inside a text or a value split it, never end it.
    QMap<QString, QByteArray> split = packageWithRows(
        R"(<row><c t="s"><v>0<!-- 9 --></v></c><c t="inlineStr"><is><t>合<!-- 假 -->同<![CDATA[<b>]]></t></is></c></row>)"
        R"(<row><c><v>1<!-- . -->2<?x 3?>5</v></c><c t="str"><v><![CDATA[甲]]>乙</v></c></row>)");
    const QString file = path("split.xlsx");
    writePackage(file, split);
    const FirstSheet sheet = sheet::readFirstSheet(file);
    // The CDATA's <b> is text joined into the header, not markup.
    EXPECT_EQ(sheet.header, QStringList({"编号", "合同<b>"}));
    EXPECT_EQ(shown(sheet.rows.value(0)), shown({125.0, text("甲乙")}));
}

TEST_F(WorkbookReaderTest, BlanksTabsAndLineBreaksAreTextWhereverATextHoldsThem)
{
    // A blank between two runs, with and without xml:space; blanks alone; a tab and a line
    // break written as characters and as references; blanks beside a comment or in CDATA.
    // The blanks that only lay out the markup between runs and texts are no text.
    QMap<QString, QByteArray> parts = packageWithRows(
        "<row>" + inlineCell("A1", "编号") + "</row>"
        + R"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c><c t="s"><v>3</v></c></row>)"
        + R"(<row><c t="inlineStr"><is><r><t>甲方</t></r><r><t> </t></r><r><t>乙方</t></r></is></c>)"
        + R"(<c t="inlineStr"><is><t>)" + "\t" + R"(</t></is></c><c t="inlineStr"><is><t>&#10;</t></is></c>)"
        + R"(<c t="str"><v>  </v></c><c t="inlineStr"><is><t>a<!-- x --> <?p?> </t></is></c></row>)");
    // The line breaks and indents between elements lay out the markup and are no text; the first
    // entry reads as 甲方 乙方, the phonetic blank left out.
    parts[QStringLiteral("xl/sharedStrings.xml")]
        = "<sst>\n <si>\n  <r><rPr><b/></rPr><t>甲方</t></r>\n  <r><t xml:space=\"preserve\"> </t></r>\n"
          "  <r><rPr><b/></rPr><t>乙方</t></r>\n  <rPh><t> </t></rPh>\n </si>\n"
          "<si><t>   </t></si><si><t>&#9;\t\r\n</t></si><si><t><![CDATA[ ]]> </t></si></sst>";
    const QString file = path("blanks.xlsx");
    writePackage(file, parts);
    const FirstSheet sheet = sheet::readFirstSheet(file);
    ASSERT_EQ(sheet.rows.size(), 2);
    // The third entry's character reference and tab stay tabs, while its raw carriage return and
    // line feed read as one line break.
    EXPECT_EQ(sheet.rows[0], SheetRow({text("甲方 乙方"), text("   "), text("\t\t\n"), text("  ")}));
    // The inline row gives the same texts: a blank run kept without xml:space, a tab, a referenced
    // line break, two blanks, and the blanks around a comment and an instruction.
    EXPECT_EQ(sheet.rows[1], SheetRow({text("甲方 乙方"), text("\t"), text("\n"), text("  "), text("a  ")}));
}

TEST_F(WorkbookReaderTest, ACellThatCannotHoldWhatItSaysIsRefusedNamingIt)
{
    // The table of the package holds two texts.
    struct Case
    {
        const char *file;
        QByteArray cell;
        const char *reason;
    };
    // The table holds indexes 0 and 1, so 2 is past it and 4294967296, 2 to the 32nd, far past; -1
    // and x are no indexes; 1e400 overflows a double; NaN, -inf and words are no numbers.
    const Case cases[] = {
        {"past_table.xlsx", R"(<c r="C2" t="s"><v>2</v></c>)", "单元格C2无法读取（它的共享文本“2”不在共享文本表中）"},
        {"far_past_table.xlsx", R"(<c r="C2" t="s"><v>4294967296</v></c>)",
         "单元格C2无法读取（它的共享文本“4294967296”不在共享文本表中）"},
        {"negative_index.xlsx", R"(<c r="D2" t="s"><v>-1</v></c>)", "单元格D2无法读取（它的共享文本“-1”不在共享文本表中）"},
        {"not_an_index.xlsx", R"(<c r="D2" t="s"><v>x</v></c>)", "单元格D2无法读取（它的共享文本“x”不在共享文本表中）"},
        {"overflow.xlsx", R"(<c r="B2"><v>1e400</v></c>)", "单元格B2无法读取（数值“1e400”不是有效的数字）"},
        {"nan.xlsx", R"(<c r="B2"><v>NaN</v></c>)", "单元格B2无法读取（数值“NaN”不是有效的数字）"},
        {"infinity.xlsx", R"(<c r="E2" s="1"><v>-inf</v></c>)", "单元格E2无法读取（数值“-inf”不是有效的数字）"},
        {"words.xlsx", R"(<c r="B2"><v>十二</v></c>)", "单元格B2无法读取（数值“十二”不是有效的数字）"},
    };
    for (const Case &c : cases) {
        const QString file = path(c.file);
        writePackage(file, packageWithRows("<row>" + inlineCell("A1", "编号") + "</row><row>" + c.cell + "</row>"));
        try {
            sheet::readFirstSheet(file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const Error &e) {
            // The message names the file and the sheet 合同 before the cell and its reason.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("文件“%1”中工作表“合同”的").arg(file)))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.reason))) << e.text().toStdString();
        }
    }
}

// Past the bound of what is held at once, the file is refused naming what is too long
// and where it stands; just below it, it is read.
TEST_F(WorkbookReaderTest, ARowTextOrCommentTooLongToHoldIsRefusedByName)
{
    // The bound is 4 MiB, the "4 MB" of the messages.
    const int bound = 4 << 20;
    const QByteArray header = "<row>" + inlineCell("A1", "编号") + "</row>";
    // The row element is exactly length bytes: the frame is 54 bytes and its first 35 end just
    // after <t>, so the text takes the rest.
    const auto longRow = [](int length) {
        const QByteArray frame = R"(<row r="2"><c t="inlineStr"><is><t></t></is></c></row>)";
        return frame.left(35) + QByteArray(length - frame.size(), 'x') + frame.mid(35);
    };
    // The second shared text alone is as long as the bound, its tags adding more.
    QMap<QString, QByteArray> longText = packageWithRows(header + R"(<row><c t="s"><v>0</v></c></row>)");
    longText[QStringLiteral("xl/sharedStrings.xml")] = "<sst><si><t>a</t></si><si><t>" + QByteArray(bound, 'y')
                                                       + "</t></si></sst>";
    // A comment of the bound's length after row 1.
    QMap<QString, QByteArray> longNote = packageWithRows(header + "<!--" + QByteArray(bound, ' ') + "-->");
    QMap<QString, QByteArray> longBook = package(false);
    // The workbook's sheets element filled to the bound with blanks.
    longBook[QStringLiteral("xl/workbook.xml")] = "<workbook><sheets>" + QByteArray(bound, ' ') + "</sheets></workbook>";
    struct Case
    {
        const char *file;
        QMap<QString, QByteArray> parts;
        const char *refusal; // empty: read
    };
    const Case cases[] = {
        {"row_at_bound.xlsx", packageWithRows(header + longRow(bound)), ""},
        {"long_row.xlsx", packageWithRows(header + longRow(bound + 1)), "中，第一个工作表的第2行超过了4 MB"},
        {"long_text.xlsx", longText, "中，共享文本表中的第2个文本超过了4 MB"},
        {"long_comment.xlsx", longNote, "中，第一个工作表第1行之后的注释超过了4 MB"},
        {"long_workbook.xlsx", longBook, "中，xl/workbook.xml中的元素<sheets>超过了4 MB"},
    };
    for (const Case &c : cases) {
        const QString file = path(c.file);
        writePackage(file, c.parts);
        try {
            const FirstSheet sheet = sheet::readFirstSheet(file);
            EXPECT_STREQ(c.refusal, "") << c.file << " was read";
            // The row at the bound is read with a text of bound - 54 characters.
            EXPECT_EQ(sheet.rows.value(0).value(0).toString().size(), bound - 54) << c.file;
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("文件“%1”").arg(file))) << e.text().toStdString();
            EXPECT_TRUE(*c.refusal && e.text().contains(QString::fromUtf8(c.refusal))) << e.text().toStdString();
        }
    }
}

TEST_F(WorkbookReaderTest, EmptySharedTextsKeepTheirPlacesAndATableShapedToCostMoreThanTheFileIsRefused)
{
    // The texts a cell refers to lie past hundreds of thousands of empty ones.
    QByteArray table = "<sst>" + QByteArray("<si/>").repeated(300000) + "<si><t>编号</t></si>"
                       + QByteArray("<si><t></t></si>").repeated(100000) + "<si><t>HT-1</t></si></sst>";
    QMap<QString, QByteArray> empties = packageWithRows(
        R"(<row><c t="s"><v>300000</v></c></row><row><c t="s"><v>400001</v></c><c t="s"><v>299999</v></c></row>)");
    empties[QStringLiteral("xl/sharedStrings.xml")] = table;
    writePackage(path("empties.xlsx"), empties);
    const FirstSheet sheet = sheet::readFirstSheet(path("empties.xlsx"));
    EXPECT_EQ(sheet.header, QStringList{"编号"});
    EXPECT_EQ(sheet.rows, QVector<SheetRow>{SheetRow({text("HT-1"), QString()})});
    // An empty entry gives an empty text, which is valid, not the Empty of a cell without a value.
    EXPECT_TRUE(sheet.rows[0][1].isValid()); // an empty text, not an empty cell

    // Two million one-letter texts pack into a few kilobytes.
    QMap<QString, QByteArray> many = empties;
    // Two million texts of one letter each, repeating enough to pack into a small archive.
    many[QStringLiteral("xl/sharedStrings.xml")] = "<sst>" + QByteArray("<si><t>a</t></si>").repeated(2000000) + "</sst>";
    writePackage(path("many.xlsx"), many);
    try {
        sheet::readFirstSheet(path("many.xlsx"));
        ADD_FAILURE() << "a table of two million texts was read";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("文件“%1”读到共享文本表中的第").arg(path("many.xlsx"))))
            << e.text().toStdString();
        // The budget is FreeBytes plus BytesPerFileByte for each byte of the file, shown in MiB by
        // the shift.
        const qint64 budget = sheet::MemoryBudget::FreeBytes
                              + sheet::MemoryBudget::BytesPerFileByte * QFileInfo(path("many.xlsx")).size();
        EXPECT_TRUE(e.text().contains(QStringLiteral("个文本时，它的内容已要占用%1 MB以上的内存").arg(budget >> 20)))
            << e.text().toStdString();
    }
}

TEST_F(WorkbookReaderTest, MergedCellsCountTowardsWhatTheFileMayCost)
{
    // Eight long shared texts take nearly all the budget a small file has beyond what
    // its bytes bring; a million merged cells, packed into a few hundred kilobytes, take
    // it past.
    const QByteArray worksheet = "<worksheet><sheetData><row>" + inlineCell("A1", "编号") + "</row></sheetData><mergeCells>"
                                 + QByteArray(R"(<mergeCell ref="A2"/>)").repeated(1000000) + "</mergeCells></worksheet>";
    QMap<QString, QByteArray> merged = packageWithSheet(worksheet);
    // Each text is an eighth of FreeBytes, less the constants in the expression, halved as each
    // character takes two bytes, so the eight texts nearly fill what the budget gives a small
    // file.
    const qsizetype length = (sheet::MemoryBudget::FreeBytes / 8 - 48) / 2 - 1000;
    merged[QStringLiteral("xl/sharedStrings.xml")] = "<sst>"
                                                     + ("<si><t>" + QByteArray(length, 'x') + "</t></si>").repeated(8)
                                                     + "</sst>";
    const QString file = path("merged.xlsx");
    writePackage(file, merged);
    // Releases the map's copies of the large texts before the read.
    merged.clear();
    try {
        sheet::readFirstSheet(file);
        ADD_FAILURE() << "a million merged cells were read";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("文件“%1”读到第一个工作表的第").arg(file)))
            << e.text().toStdString();
        const qint64 budget = sheet::MemoryBudget::FreeBytes
                              + sheet::MemoryBudget::BytesPerFileByte * QFileInfo(file).size();
        EXPECT_TRUE(e.text().contains(QStringLiteral("个合并单元格时，它的内容已要占用%1 MB以上的内存").arg(budget >> 20)))
            << e.text().toStdString();
    }

    // Without the texts, the same merged cells are read.
    writePackage(file, packageWithSheet(worksheet));
    EXPECT_EQ(sheet::readFirstSheet(file).merged.size(), 1000000);
}

TEST_F(WorkbookReaderTest, ReadingReportsTheBytesOfTheSheetReadAndStopsWhenTold)
{
    // Rows over several pieces of the text, and shared texts.
    QByteArray rows = "<row>" + inlineCell("A1", "编号") + "</row>";
    // 60000 rows, each with a shared text and a number, enough bytes for several progress reports.
    for (int row = 2; row <= 60000; ++row)
        rows += R"(<row><c t="s"><v>1</v></c><c><v>)" + QByteArray::number(row) + "</v></c></row>";
    writePackage(path("rows.xlsx"), packageWithRows(rows));
    const QString xls = fixture("long_cells.xls");
    for (const QString &file : {path("rows.xlsx"), xls}) {
        QVector<qint64> done;
        QSet<qint64> totals;
        // The callback gets the bytes done and the total; returning true lets the reading go on.
        const std::optional<FirstSheet> sheet = sheet::readFirstSheet(file, [&](qint64 d, qint64 total) {
            done.append(d);
            totals.insert(total);
            return true;
        });
        ASSERT_TRUE(sheet) << file.toStdString();
        // A read with progress gives the same rows as one without.
        EXPECT_EQ(sheet->rows, sheet::readFirstSheet(file).rows);
        // The total is the same in every report.
        ASSERT_EQ(totals.size(), 1);
        const qint64 total = *totals.begin();
        EXPECT_GT(done.size(), 2) << file.toStdString();
        EXPECT_TRUE(std::is_sorted(done.cbegin(), done.cend()));
        // The texts and the sheet are read whole; the .xls stream's other sheets are not.
        if (file == xls)
            EXPECT_LE(done.last(), total);
        else
            EXPECT_EQ(done.last(), total);

        int asked = 0;
        // The second call returns false, so the reading stops, the optional is empty and the
        // callback was called exactly twice.
        EXPECT_FALSE(sheet::readFirstSheet(file, [&](qint64, qint64) { return ++asked < 2; })) << file.toStdString();
        EXPECT_EQ(asked, 2);
    }
}

TEST_F(WorkbookReaderTest, ACellFarFromTheOthersTakesNoRoomForTheEmptyCellsBeforeItInOtherRows)
{
    const QString file = path("far.xlsx");
    writePackage(file, packageWithRows("<row>" + inlineCell("A1", "编号") + inlineCell("B1", "名称")
                                       + R"(</row><row r="2">)" + inlineCell("A2", "HT-1") + inlineCell("XFD2", "远")
                                       + R"(</row><row r="60000">)" + inlineCell("B60000", "HT-2") + "</row>"));
    const FirstSheet sheet = sheet::readFirstSheet(file);
    EXPECT_EQ(sheet.header, QStringList({"编号", "名称"}));
    // Rows 2 to 60000 make 59999 rows after the header.
    ASSERT_EQ(sheet.rows.size(), 59999);
    EXPECT_EQ(sheet.rows[0].size(), 16384);
    EXPECT_EQ(sheet.rows[0].value(16383), text("远"));
    EXPECT_EQ(sheet.rows[59998], SheetRow({Empty, text("HT-2")}));
    // Only the far cell's own row is as wide as the sheet.
    EXPECT_EQ(cellsHeld(sheet), 16384 + 2);
}

TEST_F(WorkbookReaderTest, DateCellsOutsideTheDaysASpreadsheetShowsStayNumbers)
{
    // Style 1 is the built-in date format 14.
    const QString file = path("dates.xlsx");
    writePackage(file, packageWithRows(R"(<row>)" + inlineCell("A1", "日期") + R"(</row><row>
<c s="1"><v>2958465</v></c><c s="1"><v>2958466</v></c><c s="1"><v>1e300</v></c><c s="1"><v>-1</v></c>
<c s="1"><v>-1e300</v></c></row>)"));
    const FirstSheet sheet = sheet::readFirstSheet(file);
    ASSERT_EQ(sheet.rows.size(), 1);
    // 2958465 still reads as a date; one more, very large values and negative values stay numbers.
    EXPECT_EQ(shown(plainRow(sheet, 0)), shown({text("9999-12-31"), 2958466.0, 1e300, -1.0, -1e300}));
}

TEST_F(WorkbookReaderTest, ACutOrEncryptedWorkbookIsRefusedWithAChineseReasonFirst)
{
    writePackage(path("whole.xlsx"), package(false));
    QFile::copy(path("whole.xlsx"), path("cut.xlsx"));
    QFile cut(path("cut.xlsx"));
    // Half the package is kept, cutting off its end.
    cut.resize(cut.size() / 2);
    try {
        sheet::readFirstSheet(path("cut.xlsx"));
        ADD_FAILURE() << "a cut package was read";
    } catch (const Error &e) {
        const QString reason = QStringLiteral("文件“%1”不是可读取的EXCEL文件：文件不完整或已损坏，无法按xlsx格式打开（")
                                   .arg(path("cut.xlsx"));
        EXPECT_TRUE(e.text().startsWith(reason)) << e.text().toStdString();
        EXPECT_TRUE(e.text().endsWith(sheet::WorkbookAdvice)) << e.text().toStdString();
    }

    // Office stores a workbook with a password as a compound file around the encrypted package.
    gsf_init();
    // The compound file is written straight to the path the reader is then given.
    GsfOutput *output = gsf_output_stdio_new(QFile::encodeName(path("password.xlsx")).constData(), nullptr);
    ASSERT_NE(output, nullptr);
    GsfOutfile *compound = gsf_outfile_msole_new(output);
    // The two streams carry the names the reader looks for, each holding eight bytes.
    for (const char *name : {"EncryptionInfo", "EncryptedPackage"}) {
        GsfOutput *child = gsf_outfile_new_child(compound, name, FALSE);
        gsf_output_write(child, 8, reinterpret_cast<const guint8 *>("\x04\0\x04\0\x40\0\0\0"));
        gsf_output_close(child);
        g_object_unref(child);
    }
    // Each child is closed before the compound file, and the compound file before the output it
    // writes to is released.
    gsf_output_close(GSF_OUTPUT(compound));
    g_object_unref(compound);
    g_object_unref(output);
    try {
        sheet::readFirstSheet(path("password.xlsx"));
        ADD_FAILURE() << "an encrypted package was read";
    } catch (const Error &e) {
        // The whole text must equal passwordText for the file, which tells the user to take the
        // password off first.
        EXPECT_EQ(e.text(), sheet::passwordText(path("password.xlsx")));
        EXPECT_TRUE(e.text().contains(QStringLiteral("取消密码后保存，再导入"))) << e.text().toStdString();
    }
}

// Inputs the fuzz drivers (tests/fuzz) found a fault with, each refused now.
TEST(WorkbookReaderFuzzFindings, AreRefusedAsDamagedFiles)
{
    struct Case
    {
        const char *file;
        const char *reason;
    };
    // A part that claims 2.7 GB in a 5 KB package was allocated before it was read.
    for (const Case &c : {Case{"fuzz_part_past_file_size.xlsx", "xl/worksheets/sheet1.xml的大小与文件不符。"},
                          // A directory whose entries point back at each other (libgsf leaked bytes of it).
                          Case{"fuzz_looping_directory.xls", "文件中没有工作簿。"}}) {
        try {
            sheet::readFirstSheet(fixture(c.file));
            ADD_FAILURE() << c.file << " was read";
        } catch (const Error &e) {
            // unreadableText builds the full message from the file and the reason.
            EXPECT_EQ(e.text(), sheet::unreadableText(fixture(c.file), QString::fromUtf8(c.reason)));
        }
    }
}

// Made by tests/fixtures/make_xlsx_fixtures.py: saved by LibreOffice Calc 7.4.
TEST(WorkbookReaderFixtures, ControlCharactersAndTextsThatLookLikeTheirEscapesComeBackAsTyped)
{
    const FirstSheet sheet = sheet::readFirstSheet(fixture("xlsx_controls.xlsx"));
    EXPECT_EQ(sheet.name, QStringLiteral("Sheet1"));
    EXPECT_EQ(sheet.header, QStringList{"备注"});
    // Control characters come back as they were, and a text shaped like an escape, _x0041_, comes
    // back unchanged.
    const QVector<SheetRow> expected = {
        {QStringLiteral("甲\x01乙")},
        {QStringLiteral("\x02\x03\x1f")},
        {QStringLiteral("_x0041_ 照原样")},
        {QStringLiteral("第一行\n第二行\t制表")},
    };
    EXPECT_EQ(sheet.rows, expected);
}

TEST(WorkbookReaderFixtures, TheSheetReadIsNamedAndItsMergedCellsListed)
{
    EXPECT_EQ(sheet::readFirstSheet(fixture("xlsx_notes_first.xlsx")).name, QStringLiteral("说明"));
    // A blank row inside the data is kept, giving three rows.
    EXPECT_EQ(sheet::readFirstSheet(fixture("xlsx_blank_row.xlsx")).rows.size(), 3);
    const FirstSheet merged = sheet::readFirstSheet(fixture("xlsx_merged.xlsx"));
    EXPECT_EQ(merged.name, QStringLiteral("合同"));
    EXPECT_EQ(merged.merged, QVector<sheet::CellRange>({{2, 2, 1, 2}}));
}

} // namespace

TEST_F(WorkbookReaderTest, EachStyleFindsItsFormatWhicheverPartsOfTheStylesAreThere)
{
    // Cells A2, B2 and C2 use styles 1, 2 and 7; no case has eight cell styles, so C2 always reads
    // in General.
    const QByteArray rows = "<row>" + inlineCell("A1", "甲") + "</row><row>"
                            + R"(<c s="1"><v>10020</v></c><c s="2"><v>10020</v></c><c s="7"><v>10020</v></c></row>)";
    // 300 characters, longer than the 256 a code may keep.
    const QByteArray longCode(300, '0');
    const struct
    {
        const char *label;
        QByteArray styles;
        // In the first case style 2 must take 10 from cellXfs, not from cellStyleXfs; in the
        // second, 49 leaves B2 a plain number; without cellXfs every cell is General.
        QStringList codes; // of A2, B2 and C2; "" for a number in General
    } cases[] = {
        {"formats before styles",
         R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="000000"/></numFmts>)"
         R"(<cellStyleXfs><xf numFmtId="10"/></cellStyleXfs><cellXfs><xf/><xf numFmtId="164"/><xf numFmtId="10"/>)"
         R"(</cellXfs></styleSheet>)",
         {"000000", "0.00%", ""}},
        {"styles alone",
         R"(<styleSheet><cellXfs><xf/><xf numFmtId="1"/><xf numFmtId="49"/></cellXfs></styleSheet>)",
         {"0", "", ""}},
        {"formats alone",
         R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="0.0"/></numFmts></styleSheet>)",
         {"", "", ""}},
        {"a code longer than any spreadsheet keeps",
         R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode=")" + longCode
             + R"("/></numFmts><cellXfs><xf/><xf numFmtId="164"/></cellXfs></styleSheet>)",
         {QString(256, u'0'), "", ""}},
    };
    for (const auto &c : cases) {
        QMap<QString, QByteArray> parts = packageWithRows(rows);
        parts[QStringLiteral("xl/styles.xml")] = c.styles;
        const QString file = path("styles.xlsx");
        writePackage(file, parts);
        const FirstSheet sheet = sheet::readFirstSheet(file);
        ASSERT_EQ(sheet.rows.size(), 1) << c.label;
        QStringList codes;
        for (const QVariant &cell : sheet.rows[0]) {
            // Only a FormattedNumber has a code; a plain number gives an empty one.
            const bool formatted = cell.metaType() == QMetaType::fromType<sheet::FormattedNumber>();
            codes.append(formatted ? sheet.formats.value(cell.value<sheet::FormattedNumber>().format) : QString());
        }
        EXPECT_EQ(codes, c.codes) << c.label;
    }
    // shownText gives nothing for the 256-character code the reader kept.
    EXPECT_FALSE(sheet::shownText(10020, QString(256, u'0'), false));
}
