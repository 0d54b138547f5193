#include "app/store/import_sheet.h"
#include "platform/error.h"
#include "platform/sheet/workbook_reader.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace polan;

namespace {

QString fixture(const char *name) { return QStringLiteral(POLAN_FIXTURES_DIR "/") + QString::fromUtf8(name); }

// An import of two columns that stores nothing: the base's reading of cells and rows.
class TwoColumns : public ImportSheet
{
public:
    explicit TwoColumns(sheet::FirstSheet sheet)
        : ImportSheet(std::move(sheet), {QStringLiteral("编号"), QStringLiteral("账号")})
    {
    }
    QString account(int row) const { return text(row, QStringLiteral("账号")); }
    QString shown(int row) const { return cellShown(row, QStringLiteral("账号")); }
    void append(int, db::DataSet &) const override {}

private:
    QString rowFault(int) const override { return QString(); }
};

sheet::FirstSheet sheetOf(const QVector<QVariant> &accounts)
{
    sheet::FirstSheet sheet{QStringLiteral("Sheet1"), {QStringLiteral("编号"), QStringLiteral("账号")}, {}, {}};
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
        {0.1 + 0.2, "0.30000000000000004"},
        {1234.5678, "1234.5678"},
        {0.0000001, "0.0000001"},
        {-12.5, "-12.5"},
        {-0.0, "0"},
    };
    QVector<QVariant> cells;
    for (const auto &c : cases)
        cells.append(c.cell);
    const TwoColumns sheet(sheetOf(cells));
    for (int row = 0; row < int(std::size(cases)); ++row)
        EXPECT_EQ(sheet.account(row), QLatin1String(cases[row].text)) << row;
}

TEST(ImportSheetNumbers, LongNumbersOfALibreOfficeWorkbookComeInWithAllTheirDigits)
{
    // Made by tests/fixtures/make_xlsx_fixtures.py; Calc keeps 15 significant digits.
    sheet::FirstSheet read = sheet::readFirstSheet(fixture("xlsx_long_numbers.xlsx"));
    QVector<QVariant> cells;
    for (const sheet::SheetRow &row : read.rows)
        cells.append(row.value(0));
    const TwoColumns sheet(sheetOf(cells));
    const QStringList expected{"4367421234567890", "6222021234567890000", "9007199254740990", "0.1",
                               "1234.5678",        "13800000000"};
    ASSERT_EQ(sheet.rowCount(), expected.size());
    for (int row = 0; row < sheet.rowCount(); ++row)
        EXPECT_EQ(sheet.account(row), expected[row]) << row;
}

TEST(ImportSheetRefusals, AMissingColumnNamesTheSheetThatWasRead)
{
    const QString expected = QStringLiteral("外部EXCEL数据文件的第一行中没有“编号”列！\n读取的是第一个工作表“说明”。"
                                            "要导入的数据须放在工作簿的第一个工作表中，第一行为列名。");
    try {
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
    const TwoColumns rows(sheet);
    EXPECT_EQ(rows.fault(0), QString());
    EXPECT_EQ(rows.fault(1), QStringLiteral("行是空行，它下面还有数据。请删除这个空行后再导入！"));
    EXPECT_EQ(rows.fault(2), QString());
    EXPECT_EQ(rows.shown(0), QStringLiteral("单元格B2的内容是“1”。"));
    EXPECT_EQ(rows.shown(1), QStringLiteral("单元格B3是空的。"));
}
