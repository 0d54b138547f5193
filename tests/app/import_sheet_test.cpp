/*
 * Tests how ImportSheet reads the first sheet of a workbook: how numbers, booleans and formatted
 * cells become the text that is stored, and which cells, rows and sheets it refuses with which
 * message. TwoColumns is a small subclass with a value column 编号 and a text column 账号. Its append
 * stores nothing and it adds no faults, so only the base's reading is exercised. sheetOf builds a
 * FirstSheet in memory, while other cases read workbooks from the fixtures folder or write one
 * with XlsxWriter. fault(row) gives a row's refusal, empty when the row can be imported.
 */
#include "app/store/import_sheet.h"
#include "platform/error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Joins a file name onto the folder given by the POLAN_FIXTURES_DIR macro.
QString fixture(const char *name) { return QStringLiteral(POLAN_FIXTURES_DIR "/") + QString::fromUtf8(name); }

// An import of two columns that stores nothing: the base's reading of cells and rows.
// 编号 is read as a value of its own kind (as an amount would be), 账号 stored as text.
class TwoColumns : public ImportSheet
{
public:
    explicit TwoColumns(sheet::FirstSheet sheet)
        : ImportSheet(std::move(sheet), {{QStringLiteral("编号"), false}, {QStringLiteral("账号")}})
    {
    }
    // number and account read indexes 0 and 1, the order in which the columns are listed in the
    // constructor.
    QString number(int row) const { return text(row, 0); }
    QString account(int row) const { return text(row, 1); }
    QString shown(int row) const { return cellShown(row, 1); }
    void append(int, db::DataSet &) const override {}

private:
    // Adds no faults of its own, so fault() reports only what the base finds.
    QString rowFault(int) const override { return QString(); }
};

// The refusal for a number that has lost digits, with the cell address in place of %1.
QString lostDigits(const char *cell)
{
    return QStringLiteral("行的单元格%1是超过15位的数字，EXCEL只保留数字的前15位，录入的号码已经改变，不能导入！"
                          "请把这一列设置为文本格式，重新录入后再导入。")
        .arg(QLatin1String(cell));
}

// Builds a sheet with the two headers and one row per account, with 编号 always "N". Data rows start
// at sheet row 2, so the first account is cell B2.
sheet::FirstSheet sheetOf(const QVector<QVariant> &accounts)
{
    sheet::FirstSheet sheet{
        QStringLiteral("Sheet1"), {QStringLiteral("编号"), QStringLiteral("账号")}, {}, {}, {}, false};
    for (const QVariant &account : accounts)
        sheet.rows.append({QStringLiteral("N"), account});
    return sheet;
}

} // namespace

TEST(ImportSheetNumbers, NumberCellsKeepEveryDigitTheyHoldAndNeverAnExponent)
{
    const struct
    {
        double cell;
        const char *text;
    } cases[] = {
        {4367421234567890.0, "4367421234567890"},       // 16 digits
        {9007199254740992.0, "9007199254740992"},       // 2^53
        {6222021234567890123.0, "6222021234567890000"}, // 19 digits: the 17 a number holds
        {1e20, "100000000000000000000"},
        {13800000000.0, "13800000000"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"}, // as the sheet shows it: 15 significant digits
        {1234.5678, "1234.5678"},
        {0.0000001, "0.0000001"},
        {-12.5, "-12.5"},
        {-0.0, "0"},
    };
    QVector<QVariant> cells;
    for (const auto &c : cases)
        cells.append(c.cell);
    // Each number lands in the text column, which writes the digits the double holds without an
    // exponent: 1e20 gives 21 digits and -0.0 gives 0.
    const TwoColumns sheet(sheetOf(cells));
    for (int row = 0; row < int(std::size(cases)); ++row)
        EXPECT_EQ(sheet.account(row), QLatin1String(cases[row].text)) << row;
}

TEST(ImportSheetNumbers, LongNumbersOfALibreOfficeWorkbookComeInWithAllTheirDigits)
{
    // Made by tests/fixtures/make_xlsx_fixtures.py; Calc keeps 15 significant digits.
    sheet::FirstSheet read = sheet::readFirstSheet(fixture("xlsx_long_numbers.xlsx"));
    QVector<QVariant> cells;
    // The workbook holds its numbers in its first column; they are moved into the account column
    // here.
    for (const sheet::SheetRow &row : read.rows)
        cells.append(row.value(0));
    const TwoColumns sheet(sheetOf(cells));
    // The file kept 15 significant digits: 2^53, 9007199254740992, came back as 9007199254740990.
    const QStringList expected{"4367421234567890", "6222021234567890000", "9007199254740990", "0.1",
                               "1234.5678",        "13800000000"};
    ASSERT_EQ(sheet.rowCount(), expected.size());
    for (int row = 0; row < sheet.rowCount(); ++row)
        EXPECT_EQ(sheet.account(row), expected[row]) << row;
    // Calc kept 15 of the digits typed into the first three: the text column refuses them.
    const QStringList faults{lostDigits("B2"), lostDigits("B3"), lostDigits("B4"), "", "", ""};
    for (int row = 0; row < sheet.rowCount(); ++row)
        EXPECT_EQ(sheet.fault(row), faults[row]) << row;
}

TEST(ImportSheetRefusals, ACellIsRefusedByNameWhenItsValueWouldNotBeStoredAsTheSheetShowsIt)
{
    // %1 takes the cell address, %2 the error value.
    const QString errorValue = QStringLiteral("行的单元格%1是错误值%2，不能导入！请在EXCEL中改正这个单元格后再导入。");
    const QString unstorable = QStringLiteral(
        "行的单元格B2中有无法保存的字符，不能导入！请在EXCEL中删除或重新录入这个字符后再导入。");
    // The text column refuses a number whose magnitude reaches 1e15: 999999999999999 passes, while
    // 1e15 and 1e15 + 0.5 do not. The value column takes a 16-digit number without fault.
    const struct
    {
        const char *label;
        QVariant number;  // 编号, column A, read as a value of its own kind
        QVariant account; // 账号, column B, stored as text
        QString fault;
    } cases[] = {
        {"error in the text column", "N", QVariant::fromValue(sheet::CellError{"#N/A"}), errorValue.arg("B2", "#N/A")},
        {"error in the value column", QVariant::fromValue(sheet::CellError{"#DIV/0!"}), "1", errorValue.arg("A2", "#DIV/0!")},
        {"16 digits", "N", 4367421234567890.0, lostDigits("B2")},
        {"18-digit ID", "N", 110101199003071234.0, lostDigits("B2")},
        {"negative, 16 digits", "N", -4367421234567890.0, lostDigits("B2")},
        {"whole 1e15", "N", 1e15, lostDigits("B2")},
        {"17 significant digits of a sum that shows 15", "N", 0.1 + 0.2, ""},
        {"a fraction past 1e15", "N", 1e15 + 0.5, lostDigits("B2")},
        {"15 digits", "N", 999999999999999.0, ""},
        {"15 significant digits with places", "N", 12345678.1234567, ""},
        {"telephone", "N", 13800000000.0, ""},
        {"long number read as a value", 4367421234567890.0, "1", ""},
        {"lone high surrogate", "N", QString(QChar(0xD800)), unstorable},
        {"lone low surrogate among text", "N", QStringLiteral("账") + QChar(0xDC00) + QStringLiteral("号"), unstorable},
        {"a character outside the BMP", "N", QString::fromUtf8("\xF0\xA0\x80\x80"), ""},
        {"boolean", "N", true, ""},
    };
    // Each case is one row, so its cells are A2 and B2. A lone surrogate, high or low, is refused
    // as unstorable, while the surrogate pair of a character outside the BMP passes.
    for (const auto &c : cases) {
        sheet::FirstSheet read = sheetOf({});
        read.rows.append({c.number, c.account});
        EXPECT_EQ(TwoColumns(read).fault(0), c.fault) << c.label;
    }
}

TEST(ImportSheetCells, BooleansReadAsTheSheetShowsThem)
{
    // The workbook is made by tests/fixtures/make_xlsx_fixtures.py.
    for (const TwoColumns &sheet :
         {TwoColumns(sheetOf({true, false})), TwoColumns(sheet::readFirstSheet(fixture("xlsx_booleans.xlsx")))}) {
        // An in-memory sheet of booleans and a workbook of them must both give TRUE and FALSE in
        // the text column.
        ASSERT_EQ(sheet.rowCount(), 2);
        EXPECT_EQ(sheet.account(0), QStringLiteral("TRUE"));
        EXPECT_EQ(sheet.account(1), QStringLiteral("FALSE"));
    }
}

TEST(ImportSheetRefusals, AMissingColumnNamesTheSheetThatWasRead)
{
    // The message names the missing column and the sheet actually read, here 说明, which stands
    // first in the workbook.
    const QString expected = QStringLiteral("外部EXCEL数据文件的第一行中没有“编号”列！\n读取的是第一个工作表“说明”。"
                                            "要导入的数据须放在工作簿的第一个工作表中，第一行为列名。");
    try {
        // The constructor checks the header row and throws, so reaching ADD_FAILURE means the
        // sheet was taken.
        TwoColumns sheet(sheet::readFirstSheet(fixture("xlsx_notes_first.xlsx")));
        ADD_FAILURE() << "a sheet without the columns was taken";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), expected);
    }
}

TEST(ImportSheetRefusals, AMergedCellIsRefusedByItsSheetAndPlaceInEitherFormat)
{
    const struct
    {
        const char *file;
        QString expected;
    } cases[] = {
        {"xlsx_merged.xlsx", QStringLiteral("工作表“合同”中的单元格B3:C3是合并单元格，无法逐行导入。"
                                            "请取消合并，在每个单元格中填写各自的值后再导入。")},
        {"formulas.xls", QStringLiteral("工作表“合同”中的单元格D4:F4是合并单元格，无法逐行导入。"
                                        "请取消合并，在每个单元格中填写各自的值后再导入。")},
    };
    // Merged ranges are refused in the constructor for both .xlsx and .xls files, and the message
    // names the sheet and the range.
    for (const auto &c : cases) {
        try {
            TwoColumns sheet(sheet::readFirstSheet(fixture(c.file)));
            ADD_FAILURE() << c.file << ": a sheet with merged cells was taken";
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), c.expected) << c.file;
        }
    }
}

TEST(ImportSheetRefusals, AnEmptyRowAmongTheDataIsAFaultOfItsOwn)
{
    sheet::FirstSheet sheet = sheetOf({QStringLiteral("1"), QVariant(), QStringLiteral("3")});
    sheet.rows[1] = {QVariant(), QStringLiteral("   ")}; // blanks count as empty
    sheet.rows.append({QStringLiteral("N")});            // rows may end before the header does
    sheet.rows.append({QVariant()});
    sheet.rows.append({QVariant(), QStringLiteral("N")});
    const TwoColumns rows(sheet);
    const QString empty = QStringLiteral("行是空行，它下面还有数据。请删除这个空行后再导入！");
    // Rows 1 and 4 are empty and have data below them. Row 3 has only 编号, which makes it a row and
    // not a fault.
    const QStringList faults{"", empty, "", "", empty, ""};
    ASSERT_EQ(rows.rowCount(), faults.size());
    for (int row = 0; row < rows.rowCount(); ++row)
        EXPECT_EQ(rows.fault(row), faults[row]) << row;
    // cellShown quotes the account cell or says it is empty, addressing data row r as sheet row r
    // + 2, so row 3 is B5.
    EXPECT_EQ(rows.shown(0), QStringLiteral("单元格B2的内容是“1”。"));
    EXPECT_EQ(rows.shown(1), QStringLiteral("单元格B3是空的。"));
    EXPECT_EQ(rows.shown(3), QStringLiteral("单元格B5是空的。"));
}

TEST(ImportSheetRows, RowsOfBlanksBelowTheDataAreNoRows)
{
    sheet::FirstSheet sheet = sheetOf({QStringLiteral("1"), QStringLiteral("2")});
    sheet.rows.append({QString(), QStringLiteral("  ")}); // "" formula results and blanks
    sheet.rows.append(sheet::SheetRow());
    sheet.rows.append({QVariant(), QVariant(), QStringLiteral("\u3000")}); // past the header's columns too
    const TwoColumns rows(sheet);
    // The three trailing rows hold only empty strings, blanks, an ideographic space or nothing, so
    // they are dropped and 2 rows remain.
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.fault(1), QString());
}

TEST(ImportSheetNumbers, AFormattedNumberIsStoredAsShownInATextColumnAndByItsValueInOthers)
{
    QStringList formats{QStringLiteral("General")};
    // Adds the format to the list and returns a FormattedNumber pointing at its index; General
    // stays at index 0.
    const auto formatted = [&](double value, const char *format) {
        formats.append(QString::fromUtf8(format));
        return QVariant::fromValue(sheet::FormattedNumber{value, int(formats.size() - 1)});
    };
    const QString refused = QStringLiteral("行的单元格B2是数字，EXCEL按数字格式“%1”显示它，无法照样导入！"
                                           "请把这一列设置为文本格式，重新录入后再导入。");
    // The text column takes the shown text and the value column the bare value. A date format
    // gives yyyy-MM-dd in the value column: 45352.75, shown as 2024/3/1 18:00, gives 2024-03-01.
    // Formats the reader cannot show, such as a fraction, d-mmm-yy or an empty format, are refused
    // in the text column, which is left empty.
    const struct
    {
        QVariant cell;
        const char *text;  // stored from the text column 账号
        const char *value; // read from the column of values 编号
        QString fault;
    } cases[] = {
        {formatted(10020, "000000"), "010020", "10020", ""},
        {formatted(0.12, "0.00%"), "12.00%", "0.12", ""},
        {formatted(100000, "0.00E+00"), "1.00E+05", "100000", ""},
        {formatted(1234.5, "_(#,##0.00_)"), "1,234.50", "1234.5", ""},
        {formatted(0.1 + 0.2, "0.0"), "0.3", "0.3", ""},
        {formatted(45352.75, "yyyy/m/d h:mm"), "2024/3/1 18:00", "2024-03-01", ""},
        {formatted(1.5, "# ?/?"), "", "1.5", refused.arg("# ?/?")},
        {formatted(45352, "d-mmm-yy"), "", "2024-03-01", refused.arg("d-mmm-yy")},
        {formatted(1.5, ""), "", "1.5", refused.arg("")},
        {formatted(110101199003071234.0, "000000000000000000"), "110101199003071000", "110101199003071230", lostDigits("B2")},
    };
    for (const auto &c : cases) {
        sheet::FirstSheet read = sheetOf({});
        // The same cell goes into both columns, so one case checks both readings.
        read.rows.append({c.cell, c.cell});
        // The list filled by the calls to formatted, so each cell's index finds its format.
        read.formats = formats;
        const TwoColumns sheet(read);
        // For 110101199003071234 the text shows 15 significant digits, 110101199003071000, and the
        // value shows 17, 110101199003071230, together with the lost-digits fault.
        EXPECT_EQ(sheet.account(0), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(sheet.number(0), QString::fromUtf8(c.value)) << c.text;
        EXPECT_EQ(sheet.fault(0), c.fault) << c.text;
    }
}

TEST(ImportSheetNumbers, ANumberIsStoredAsTheSheetShowsItWhateverTheOtherSectionsAndColoursOfItsFormat)
{
    // Marks a case whose cell must be refused; its text is then not checked.
    const char *const Refused = nullptr;
    // With "0;[Red](0)" the second section serves -5 and shows (5). Both formats whose sections
    // carry a condition are refused for their values.
    const struct
    {
        const char *format;
        double value;
        const char *text; // stored from the text column 账号; Refused for a fault of the cell
    } cases[] = {
        // a text format with a colour or a language shows the number as General does
        {"[Red]@", 150, "150"},
        {"[$-804]@", -150, "-150"},
        {"[Blue][$-409]@", 0.1 + 0.2, "0.3"},
        {"[$-804]G/通用格式", 12.5, "12.5"},
        // a condition in the section not taken still chooses the section
        {R"([<0]"neg"0;0)", -150, Refused},
        {R"(0;[<-100]"low"0)", -5, Refused},
        {"0;[Red](0)", -5, "(5)"},
    };
    // A real workbook is written so the format strings pass through readFirstSheet's own parsing.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("formats.xlsx"));
    {
        sheet::XlsxWriter writer(file);
        writer.writeText(0, 0, QStringLiteral("编号"));
        writer.writeText(0, 1, QStringLiteral("账号"));
        for (int row = 0; row < int(std::size(cases)); ++row) {
            writer.writeText(row + 1, 0, QStringLiteral("N"));
            // Column B gets each value with its format, and column A holds N so that no row is
            // empty.
            writer.writeNumber(row + 1, 1, cases[row].value, QString::fromUtf8(cases[row].format));
        }
        // close finishes the file before readFirstSheet opens it.
        writer.close();
    }
    const TwoColumns sheet(sheet::readFirstSheet(file));
    ASSERT_EQ(sheet.rowCount(), int(std::size(cases)));
    for (int row = 0; row < sheet.rowCount(); ++row) {
        const auto &c = cases[row];
        // Data row r is sheet row r + 2, which gives the address in the message.
        const QString refusal = QStringLiteral("行的单元格B%1是数字，EXCEL按数字格式“%2”显示它，无法照样导入！"
                                               "请把这一列设置为文本格式，重新录入后再导入。")
                                    .arg(row + 2)
                                    .arg(QString::fromUtf8(c.format));
        // A refused cell must give exactly this message, and any other cell an empty fault.
        EXPECT_EQ(sheet.fault(row).toStdString(), c.text ? "" : refusal.toStdString()) << c.format;
        if (c.text) {
            EXPECT_EQ(sheet.account(row).toStdString(), c.text) << c.format;
        }
    }
}
