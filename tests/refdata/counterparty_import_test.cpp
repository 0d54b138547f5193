/*
 * Tests the counterparty spreadsheet import window end to end. Each test writes a workbook or
 * takes a fixture file, types its path into the window's path box and clicks OK. It then checks
 * the message the UI script captured, the rows in wldwzl and the rows loaded into DM->UniQuery7.
 * SetUp seeds category 7 and the single counterparty OLD-1, so every stored-code check starts from
 * OLD-1. Refusals are a parameterised suite over RefusedRows: each puts one bad value in the third
 * data row between good rows and expects nothing new stored.
 */
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "refdata/wldw_in_excel.h"
#include "refdata/wldwzl.h"
#include "support/expected_messages.h"
#include "support/import_workbooks.h"
#include "support/loaded_rows.h"
#include "support/opened_links.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Default first row of every generated workbook; WrongHeadersStopBeforeAnyRow shows a respelt or
// removed name stops the import before any row is read.
const QStringList Headers{"单位编号", "单位名称", "单位分类", "联系人", "联系电话", "传真",     "手机", "联系地址",
                          "邮政编码", "开户银行", "银行帐号", "税号",   "公司法人", "电子邮件", "备注"};

using Row = test::SheetRow;

// A row that passes every check; the contact is padded with blanks so each import also exercises
// trimming, and columns left out are stored as empty strings.
Row goodRow(const QString &code, const QString &name = QStringLiteral("示例公司"))
{
    return {{"单位编号", code}, {"单位名称", name}, {"联系人", " 张三 "}, {"联系电话", "010-1234"}};
}

class CounterpartyImportTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // The category whose name the first test's row carries, so that row gets lbid 7; an
        // unknown category name leaves lbid null.
        exec(QStringLiteral("insert into dwfl(id, pid, fl_name, pyjm) values (7, 1, '物流', 'WL')"));
        // OLD-1 is the only row present before an import; the duplicate-code refusal and every
        // "table unchanged" check depend on it.
        exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, lbid, flmc) values ('OLD-1', '已有单位', 0, '')"));
        // The list window's query, as the import finds it.
        DM->UniQuery7.setSql(QStringLiteral("select * from wldwzl"));
        // Opened before the import so listedCodes can be compared with storedCodes afterwards,
        // showing whether the list was reloaded.
        DM->UniQuery7.open();
    }

    // Passing headers lets a test reorder, respell or drop column names; the returned path is the
    // written file.
    QString workbook(const QVector<Row> &rows, const QStringList &headers = Headers)
    {
        return workbooks.write(headers, rows);
    }

    // Runs the import of the file in a fresh window; returns the path box's text after it.
    QString import(const QString &path)
    {
        // A fresh window per call, so nothing carries over from an earlier import.
        Tfrmwldw_in_excel window;
        test::child<QLineEdit>(&window, "Edtexcelpath")->setText(path);
        test::child<QPushButton>(&window, "Btnok")->click();
        // The bar is back at 0 after every import, whether rows were stored or refused.
        EXPECT_EQ(test::child<QProgressBar>(&window, "ProgressBar1")->value(), 0);
        // The box is cleared after a successful import and keeps the path after a refusal or an
        // empty sheet.
        return test::child<QLineEdit>(&window, "Edtexcelpath")->text();
    }

    // Imports a workbook of tests/fixtures into the table as the fixture left it, which
    // must store rows rows.
    void importFixture(const char *file, int rows)
    {
        // Removes what the previous file format stored, so the same codes can be imported again
        // without the duplicate-code refusal.
        exec(QStringLiteral("delete from wldwzl where dwbh <> 'OLD-1'"));
        // So expectMessages sees only this import's message.
        script.messages.clear();
        import(QStringLiteral(POLAN_FIXTURES_DIR "/") + QLatin1String(file));
        test::expectMessages(script, {{QStringLiteral("数据导入成功！本次共导入数据%1条。").arg(rows), "提醒",
                                       ui::Icon::Information}});
    }

    // The stored counterparty of the code, column by column.
    void expectStored(const QString &code, const QMap<QString, QString> &expected)
    {
        const auto stored = select(QStringLiteral("select * from wldwzl where dwbh=") + db::quoted(code));
        // ASSERT stops the column loop when the code is absent or stored twice; the streamed code
        // tells which one failed.
        ASSERT_EQ(stored->recordCount(), 1) << code.toStdString();
        for (auto column = expected.begin(); column != expected.end(); ++column)
            EXPECT_EQ(stored->field(column.key()).asString(), column.value()) << column.key().toStdString();
    }

    // Ordered by id, so the list reads OLD-1 first and then the imported rows in sheet order.
    static QStringList storedCodes() { return selectColumn(QStringLiteral("select dwbh from wldwzl order by id")); }
    static QStringList listedCodes() { return test::loadedColumn(DM->UniQuery7, QStringLiteral("dwbh")); }

    test::UiScript script;
    test::ImportWorkbooks workbooks;
};

TEST_F(CounterpartyImportTest, AGoodWorkbookStoresEveryRowTrimmedWithInitialsAndCategory)
{
    // Code and name are padded so that trimming is checked both in the stored values and in the
    // initials.
    Row full = goodRow(QStringLiteral(" WL-01 "), QStringLiteral(" 北京物流公司 "));
    full[QStringLiteral("单位分类")] = QStringLiteral(" 物流 ");
    // A double rather than text: it must be stored as the digits 13800000000, with no decimal part
    // or exponent.
    full[QStringLiteral("手机")] = 13800000000.0; // a number cell
    full[QStringLiteral("备注")] = QStringLiteral("  首批 ");
    Row unknownCategory = goodRow(QStringLiteral("WL-02"), QStringLiteral("上海货运"));
    // A name with no dwfl row is still stored as text in flmc.
    unknownCategory[QStringLiteral("单位分类")] = QStringLiteral("无此分类");
    const QString path = workbook({full, unknownCategory, goodRow(QStringLiteral("WL-03"))});

    // An empty path box means the import succeeded.
    EXPECT_EQ(import(path), QString());

    test::expectMessages(script, {{"数据导入成功！本次共导入数据3条。", "提醒", ui::Icon::Information}});
    EXPECT_EQ(storedCodes(), (QStringList{"OLD-1", "WL-01", "WL-02", "WL-03"}));
    EXPECT_EQ(listedCodes(), storedCodes());
    const auto first = select(QStringLiteral("select * from wldwzl where dwbh='WL-01'"));
    // pyjm BJWLGS is computed from the trimmed name; lbid 7 is the dwfl id from SetUp; lxcz,
    // absent from the row, is an empty string rather than null.
    const QMap<QString, QString> expected{
        {"dwmc", "北京物流公司"}, {"pyjm", "BJWLGS"},        {"flmc", "物流"}, {"lbid", "7"}, {"lxr", "张三"},
        {"lxdh", "010-1234"},     {"mobile", "13800000000"}, {"lxcz", ""},     {"bz", "首批"}};
    for (auto column = expected.begin(); column != expected.end(); ++column)
        EXPECT_EQ(first->field(column.key()).asString(), column.value()) << column.key().toStdString();
    const auto second = select(QStringLiteral("select flmc, lbid, pyjm from wldwzl where dwbh='WL-02'"));
    EXPECT_EQ(second->field(QStringLiteral("flmc")).asString(), QStringLiteral("无此分类"));
    // Null rather than 0 when the category name is not found.
    EXPECT_TRUE(second->field(QStringLiteral("lbid")).isNull());
    EXPECT_EQ(second->field(QStringLiteral("pyjm")).asString(), QStringLiteral("SHHY"));
}

TEST_F(CounterpartyImportTest, NumberCellsInTextColumnsAreStoredAsTheSheetShowsThemInEitherFormat)
{
    // Made by tests/fixtures/make_xlsx_fixtures.py (LibreOffice): a number in each text
    // column through a format people use, =0.1+0.2, then rows of blanks and "" formula results.
    const QMap<QString, QString> expected{
        {"dwbh", "DW-007"},   {"lxr", "2024-03-01"},    {"lxdh", "123-4567"},       {"lxcz", "1,234,567.50"},
        {"mobile", "18:00"},  {"lxdz", "2024年3月1日"}, {"yzbm", "010020"},         {"khyh", "100.50"},
        {"yhzh", "1.00E+05"}, {"sh", "12.00%"},         {"gsfr", "2024/3/1 18:00"}, {"dzyj", "0.3"},
        {"bz", "(1,234.50)"}};
    // Both formats must give the same text: each number cell is stored as the sheet displays it
    // under its cell format, not as the raw number.
    for (const char *file : {"xlsx_formatted_counterparties.xlsx", "xlsx_formatted_counterparties.xls"}) {
        SCOPED_TRACE(file);
        importFixture(file, 2);
        expectStored(QStringLiteral("DW-007"), expected);
        // DW-008 is the fixture's second row; its postal code is checked in each format as well.
        EXPECT_EQ(selectColumn(QStringLiteral("select yzbm from wldwzl where dwbh='DW-008'")), QStringList{"100020"});
    }
}

TEST_F(CounterpartyImportTest, ABlankInARunOfItsOwnIsStoredInSharedAndInlineTextAsInAnXls)
{
    // Made by tests/fixtures/make_xlsx_fixtures.py (LibreOffice): 单位编号 "DW 01", 单位名称
    // "北京 物流" and 联系人 "张  三", each blank a plain run between bold words; 备注
    // "第一项<tab>第二项" the same with a tab.
    const QMap<QString, QString> expected{
        {"dwbh", "DW 01"}, {"dwmc", "北京 物流"}, {"lxr", "张  三"}, {"bz", "第一项\t第二项"}, {"pyjm", "BJ WL"}};
    // Rich text stored as shared strings, as inline strings and in an xls must each keep the blank
    // runs; pyjm "BJ WL" shows the blank also survives into the initials.
    for (const char *file : {"xlsx_spaced_runs.xlsx", "xlsx_spaced_runs_inline.xlsx", "xlsx_spaced_runs.xls"}) {
        SCOPED_TRACE(file);
        importFixture(file, 1);
        expectStored(QStringLiteral("DW 01"), expected);
    }
}

// One refusal case: the column named by header is set to value, and fault is the expected
// warning's tail after the fixed prefix naming sheet row 4.
struct RefusedRow
{
    const char *label;
    const char *header;
    QVariant value; // for the third data row, sheet row 4
    // Starts right after the row number, so it carries the rest of the sentence, beginning with
    // the row word.
    const char *fault;
};

// Lets gtest print the case by its label instead of dumping the struct's bytes.
void PrintTo(const RefusedRow &c, std::ostream *os) { *os << c.label; }

class CounterpartyImportRefusalTest : public CounterpartyImportTest, public ::testing::WithParamInterface<RefusedRow>
{
};

TEST_P(CounterpartyImportRefusalTest, ABadRowInTheMiddleStopsTheRunAndLeavesTheTableAsItWas)
{
    const RefusedRow &c = GetParam();
    Row refused = goodRow(QStringLiteral("N-3"));
    // Overwrites one cell of N-3; an empty QVariant leaves the cell blank.
    refused[QString::fromUtf8(c.header)] = c.value;
    const QString path = workbook({goodRow(QStringLiteral("N-1")), goodRow(QStringLiteral("N-2")), refused,
                                   goodRow(QStringLiteral("N-4")), goodRow(QStringLiteral("N-5"))});

    EXPECT_EQ(import(path), path); // kept, so the corrected workbook can go again

    test::expectMessages(script, {{QStringLiteral("要导入的EXCEL数据中，第4") + QString::fromUtf8(c.fault), "提示",
                                   ui::Icon::Warning}});
    // N-1 and N-2, read before the bad row, are not kept either: rows are stored all or none.
    EXPECT_EQ(storedCodes(), QStringList{"OLD-1"});
    EXPECT_EQ(listedCodes(), QStringList{"OLD-1"});
}

// Sheet row 4 is the third data row, since row 1 holds the headers. Codes are compared after
// trimming, so " OLD-1 " matches the seeded row, and "N-1" repeating an earlier row of the same
// file gets the same message as a table duplicate. K and L are the 11th and 12th letters, matching
// the account and tax columns' places in Headers.
const RefusedRow RefusedRows[] = {
    {"EmptyCode", "单位编号", QVariant(), "行的单位编号为空，不能导入！"},
    {"BlankCode", "单位编号", "   ", "行的单位编号为空，不能导入！"},
    {"QuoteInCode", "单位编号", "N'3", "行的单位编号中不能出现引号！"},
    {"CodeInTheTable", "单位编号", " OLD-1 ", "行的单位编号在数据库中重复，请检查！"},
    {"CodeEarlierInTheFile", "单位编号", "N-1", "行的单位编号在数据库中重复，请检查！"},
    {"EmptyName", "单位名称", QVariant(), "行的单位名称为空，不能导入！"},
    {"BlankName", "单位名称", "  ", "行的单位名称为空，不能导入！"},
    {"ControlCharactersName", "单位名称", "\t\r\u3000", "行的单位名称为空，不能导入！"},
    {"AccountTypedAsNumber", "银行帐号", 6222021234567890123.0,
     "行的单元格K4是超过15位的数字，EXCEL只保留数字的前15位，录入的号码已经改变，不能导入！"
     "请把这一列设置为文本格式，重新录入后再导入。"},
    {"TaxNumberTypedAsNumber", "税号", 911100001234567890.0,
     "行的单元格L4是超过15位的数字，EXCEL只保留数字的前15位，录入的号码已经改变，不能导入！"
     "请把这一列设置为文本格式，重新录入后再导入。"},
};

// Names each instance after its label, so a failure reads
// Rows/CounterpartyImportRefusalTest.ABadRow…/BlankCode.
INSTANTIATE_TEST_SUITE_P(Rows, CounterpartyImportRefusalTest, ::testing::ValuesIn(RefusedRows),
                         [](const ::testing::TestParamInfo<RefusedRow> &paramInfo) {
                             return std::string(paramInfo.param.label);
                         });

TEST_F(CounterpartyImportTest, TheChecksRunInOrderCodeBeforeName)
{
    // Both the code check and the name check would fail; only the code message must appear, for
    // sheet row 2.
    Row both = goodRow(QStringLiteral("OLD-1"));
    both.remove(QStringLiteral("单位名称"));
    import(workbook({both}));
    test::expectMessages(script,
                         {{"要导入的EXCEL数据中，第2行的单位编号在数据库中重复，请检查！", "提示", ui::Icon::Warning}});
}

TEST_F(CounterpartyImportTest, WrongHeadersStopBeforeAnyRow)
{
    QStringList misspelt = Headers;
    misspelt[misspelt.indexOf(QStringLiteral("银行帐号"))] = QStringLiteral("银行账号");
    QStringList withoutRemark = Headers;
    withoutRemark.removeAll(QStringLiteral("备注"));
    // The first data row would be refused too: the headers are reported, not the row.
    Row refused = goodRow(QString());
    // Each header list is reported by the one name it lacks; the message also names the first
    // sheet that was read.
    for (const auto &[headers, missing] : {std::pair{misspelt, "银行帐号"}, std::pair{withoutRemark, "备注"}}) {
        script.messages.clear();
        import(workbook({refused, goodRow(QStringLiteral("H-1"))}, headers));
        test::expectMessages(script,
                             {{QStringLiteral("外部EXCEL数据文件的第一行中没有“%1”列！\n读取的是第一个工作表“Sheet1”。"
                                              "要导入的数据须放在工作簿的第一个工作表中，第一行为列名。")
                                   .arg(QString::fromUtf8(missing)),
                               test::ProgramTitle, ui::Icon::Error}});
        EXPECT_EQ(storedCodes(), QStringList{"OLD-1"});
        EXPECT_EQ(listedCodes(), QStringList{"OLD-1"});
    }
}

TEST_F(CounterpartyImportTest, ColumnOrderDoesNotMatterAndOtherColumnsAreIgnored)
{
    // Reversed, with an extra column at index 3: columns are found by header name, not by
    // position.
    QStringList shuffled = Headers;
    std::reverse(shuffled.begin(), shuffled.end());
    shuffled.insert(3, QStringLiteral("多余的列"));
    Row row = goodRow(QStringLiteral("R-1"), QStringLiteral("反序公司"));
    row[QStringLiteral("多余的列")] = QStringLiteral("不导入");
    import(workbook({row}, shuffled));
    test::expectMessages(script, {{"数据导入成功！本次共导入数据1条。", "提醒", ui::Icon::Information}});
    EXPECT_EQ(selectColumn(QStringLiteral("select dwmc from wldwzl where dwbh='R-1'")), QStringList{"反序公司"});
}

TEST_F(CounterpartyImportTest, TheProgressBarCountsTheStoredRowsAndReturnsToNought)
{
    const QString path = workbook(
        {goodRow(QStringLiteral("P-1")), goodRow(QStringLiteral("P-2")), goodRow(QStringLiteral("P-3"))});
    Tfrmwldw_in_excel window;
    // Records every value the bar takes during the import.
    QList<int> shown;
    QObject::connect(test::child<QProgressBar>(&window, "ProgressBar1"), &QProgressBar::valueChanged,
                     [&](int value) { shown.append(value); });
    test::child<QLineEdit>(&window, "Edtexcelpath")->setText(path);
    test::child<QPushButton>(&window, "Btnok")->click();
    EXPECT_EQ(test::child<QProgressBar>(&window, "ProgressBar1")->maximum(), 3);
    // The maximum is the row count, the bar steps once per stored row, and it then drops back to
    // 0.
    EXPECT_EQ(shown, (QList<int>{1, 2, 3, 0}));
}

TEST_F(CounterpartyImportTest, AHeaderWithoutRowsImportsNothingAndSaysSo)
{
    // A workbook with the header row only.
    const QString path = workbook({});
    EXPECT_EQ(import(path), path);
    test::expectMessages(script, {{"外部EXCEL数据文件的第一个工作表中只有第一行的列名，没有要导入的数据！", "提示",
                                   ui::Icon::Warning}});
    EXPECT_EQ(storedCodes(), QStringList{"OLD-1"});
}

TEST_F(CounterpartyImportTest, TheShippedTemplateCarriesEveryHeaderAndImportsItsExample)
{
    import(QStringLiteral(POLAN_PROGRAM_DIR "/") + CounterpartyTemplateName);
    test::expectMessages(script, {{"数据导入成功！本次共导入数据1条。", "提醒", ui::Icon::Information}});
    const auto example = select(QStringLiteral("select * from wldwzl where dwbh='示例-0001'"));
    ASSERT_EQ(example->recordCount(), 1);
    // Both the mobile and postal code columns come out as plain digits.
    EXPECT_EQ(example->field(QStringLiteral("mobile")).asString(), QStringLiteral("13800000000"));
    EXPECT_EQ(example->field(QStringLiteral("yzbm")).asString(), QStringLiteral("100020"));
}

TEST_F(CounterpartyImportTest, TheTemplateButtonOpensTheSampleWorkbook)
{
    // Records the targets the window asks to open instead of opening them.
    test::OpenedLinks opened;
    Tfrmwldw_in_excel window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("往来单位EXCEL数据导入"));
    test::child<QPushButton>(&window, "BtnOpen")->click();
    // The sample workbook is looked up in the program folder the fixture set up.
    EXPECT_EQ(opened.targets, QStringList{folder->path() + QStringLiteral("往来单位资料导入模板.xls")});
}

} // namespace
