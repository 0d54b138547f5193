/*
 * Drives the contract import window end to end against a seeded database. Each test builds or
 * picks a workbook, sets its path in the window, presses OK, and then checks three things: the
 * messages captured in script, the rows in pactinfo, and the numbers loaded into DM->UniQry1. The
 * fixture seeds one contract, HT-OLD, so any refusal or cancel can be checked as leaving the
 * register at exactly that one row. Some tests call ContractSheet directly to read per-row faults
 * without the window. Others switch the connection to query-only, damage the file, replace the
 * file chooser or press cancel from a timer.
 */
#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/money.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/file_dialogs.h"
#include "register/ht_in_excel.h"
#include "register/search_bar.h"
#include "register/store/contract_sheet.h"
#include "support/expected_messages.h"
#include "support/import_workbooks.h"
#include "support/loaded_rows.h"
#include "support/main_window_fixture.h"
#include "support/opened_links.h"
#include "support/ui_script.h"

#include "platform/ui/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace polan;
using namespace polan::test;

namespace {

using Row = SheetRow;

// Builds one row that every importing test accepts, so each case changes only the cell it is
// about. The name and remark carry surrounding blanks so that stored values show trimming. The
// start date has no leading zeros, so storage shows normalisation: 2024-3-5 becomes 2024-03-05.
// 结束日期 and 修改日期 are left out and read back empty.
Row goodRow(const QString &number)
{
    return {{"合同编号", number},     {"合同名称", " 办公设备采购 "},
            {"合同分类", "采购合同"}, {"收付类型", "付款"},
            {"合同金额", 12800.5},    {"签订日期", "2024-03-01"},
            {"开始日期", "2024-3-5"}, {"合同甲方", "本公司"},
            {"合同乙方", "供应商甲"}, {"合同状态", "执行中"},
            {"合同归档", "否"},       {"录入日期", "2024-03-01"},
            {"录入人", "张三"},       {"备注", "  备注  "}};
}

// Tail of the refusal for an amount beyond what the money column keeps exactly. Three cases below
// share it, each adding its own text naming the cell.
const char *const PastExact
    = "行的合同金额超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字，"
      "不能导入！";

// Builds the full refusal text. The row number counts the header as row 1, so the fourth data row
// reads 第5; the fault suffix follows.
QString importFailure(int row, const char *fault)
{
    return QStringLiteral("要导入的EXCEL数据中，第%1").arg(row) + QString::fromUtf8(fault);
}

// Fixture whose database holds one contract before each test. Import windows are parented to the
// MainWindowTest main window, and their messages are read back from script.
class ContractImportTest : public MainWindowTest
{
protected:
    // HT-OLD is the row every refusal must leave untouched. It is also the number the
    // duplicate-in-database case collides with.
    void seed() override { exec(QStringLiteral("insert into pactinfo (htbh, htmc) values ('HT-OLD', '已有合同')")); }

    // Writes the rows into a new workbook under the given headers and returns its path. Passing a
    // header list without one column is how the missing-header case is built.
    QString workbook(const QVector<Row> &rows, const QStringList &headers = ContractImportHeaders)
    {
        return workbooks.write(headers, rows);
    }

    // Runs the import of the file in a fresh window; returns the window's path box text.
    QString import(const QString &path)
    {
        // A new window on each call, so nothing from an earlier run (path box, progress bar)
        // carries over.
        Tfrmht_in_excel window(main.get());
        test::child<QLineEdit>(&window, "Edtexcelpath")->setText(path);
        test::child<QPushButton>(&window, "Btnok")->click();
        // The bar reads 0 after every run, whether it succeeds, is refused or is cancelled, so
        // every test checks this as a side effect.
        EXPECT_EQ(test::child<QProgressBar>(&window, "ProgressBar1")->value(), 0);
        // The returned text tells the outcomes apart: empty after a successful import, and still
        // the path after a refusal or cancel.
        return test::child<QLineEdit>(&window, "Edtexcelpath")->text();
    }

    // Imports a workbook of tests/fixtures into the register as the fixture left it,
    // which must store rows rows.
    void importFixture(const char *file, int rows)
    {
        // Removes earlier imports but keeps HT-OLD, so the next loop pass can import a fixture
        // with the same numbers without a duplicate refusal.
        exec(QStringLiteral("delete from pactinfo where htbh <> 'HT-OLD'"));
        // Cleared so that expectMessages sees only this run's message.
        script.messages.clear();
        import(QStringLiteral(POLAN_FIXTURES_DIR "/") + QLatin1String(file));
        // Success is judged by the message alone; each caller checks the stored columns itself.
        expectMessages(script,
                       {{QStringLiteral("数据导入成功！本次共导入数据%1条。").arg(rows), "提醒", ui::Icon::Information}});
    }

    // Ordered by id so the list can be compared against the seeded row followed by the workbook's
    // rows in order.
    static QStringList storedNumbers() { return selectColumn(QStringLiteral("select htbh from pactinfo order by id")); }
    // Numbers loaded into the main window's grid query. Comparing them with storedNumbers shows
    // whether the grid was refreshed after the run.
    static QStringList gridNumbers() { return test::loadedColumn(DM->UniQry1, QStringLiteral("htbh")); }

    // Holds the folder the written workbooks go in. The unreadable-file case builds a path inside
    // it that is never written.
    ImportWorkbooks workbooks;
};

TEST_F(ContractImportTest, AGoodWorkbookImportsEveryRowIntoTheDatabaseAndTheGrid)
{
    // HT-003 has its archive flag written with blanks around 是 and its signing date as eight
    // digits, so both are checked for normalisation.
    Row archived = goodRow(QStringLiteral("HT-003"));
    archived[QStringLiteral("合同归档")] = QStringLiteral(" 是 ");
    archived[QStringLiteral("签订日期")] = QStringLiteral("20240301");
    // HT-002 has blanks around its number, and the stored list must show it trimmed.
    const QString path = workbook({goodRow(QStringLiteral("HT-001")), goodRow(QStringLiteral(" HT-002 ")), archived});

    // An empty path box means the window cleared it after a successful import.
    EXPECT_EQ(import(path), QString());

    expectMessages(script, {{"数据导入成功！本次共导入数据3条。", "提醒", ui::Icon::Information}});
    EXPECT_EQ(storedNumbers(), QStringList({"HT-OLD", "HT-001", "HT-002", "HT-003"}));
    // After the refresh the grid must hold the same numbers, in the same order, as the table.
    EXPECT_EQ(gridNumbers(), storedNumbers());
    const auto first = select(QStringLiteral("select * from pactinfo where htbh='HT-001'"));
    // Every stored column of the first row, including ones the sheet leaves empty. The name and
    // remark appear trimmed, 否 is stored as 0, and the start date is zero-padded.
    const QMap<QString, QString> expected{{"htmc", "办公设备采购"},
                                          {"htfl", "采购合同"},
                                          {"ssxm", ""},
                                          {"sfklx", "付款"},
                                          {"htje", "12800.5"},
                                          {"htqdrq", "2024-03-01"},
                                          {"start_date", "2024-03-05"},
                                          {"end_date", ""},
                                          {"htjf", "本公司"},
                                          {"htyf", "供应商甲"},
                                          {"htzt", "执行中"},
                                          {"htsfgd", "0"},
                                          {"htlrrq", "2024-03-01"},
                                          {"lrr", "张三"},
                                          {"xgr", ""},
                                          {"htxgrq", ""},
                                          {"bz", "备注"},
                                          {"dzhtlj", ""},
                                          {"zdy1", ""},
                                          {"zdy6", ""}};
    for (auto column = expected.begin(); column != expected.end(); ++column) {
        const db::Field field = first->field(column.key());
        // The amount is read through asMoney so the check compares plain decimal text, not a
        // floating value.
        const QString value = column.key() == QLatin1String("htje") ? field.asMoney().plainText() : field.asString();
        EXPECT_EQ(value, column.value()) << column.key().toStdString();
    }
    const auto third = select(QStringLiteral("select htsfgd, htqdrq from pactinfo where htbh='HT-003'"));
    // The trimmed 是 is stored as 1.
    EXPECT_EQ(third->field(QStringLiteral("htsfgd")).asInteger(), 1);
    EXPECT_EQ(third->field(QStringLiteral("htqdrq")).asString(), QStringLiteral("2024-03-01"));
}

TEST_F(ContractImportTest, LargeWholeAmountsAndNumberCellsInTextColumnsKeepTheirDigits)
{
    Row row = goodRow(QStringLiteral("HT-010"));
    // A whole amount held as a double in a number cell. Its stored text must carry no decimals.
    row[QStringLiteral("合同金额")] = 25000000.0;
    // The contract number is a number cell in a text column. It is stored as its digits, which is
    // why the select looks for '20240001'.
    row[QStringLiteral("合同编号")] = 20240001.0;
    import(workbook({row}));
    expectMessages(script, {{"数据导入成功！本次共导入数据1条。", "提醒", ui::Icon::Information}});
    const auto stored = select(QStringLiteral("select htje from pactinfo where htbh='20240001'"));
    ASSERT_EQ(stored->recordCount(), 1);
    EXPECT_EQ(stored->field(QStringLiteral("htje")).asMoney().plainText(), QStringLiteral("25000000"));
}

// Amounts up to the largest kept exactly, in number cells or kept as text, are stored
// so that they read back as the sheet shows them, and add up exactly.
TEST_F(ContractImportTest, AmountsUpToTheLargestExactOneReadBackAsTheSheetShowsThem)
{
    // Two amounts are number cells; three are text with or without group separators and a sign.
    // The text form allows four decimals, as 12345678901.2345 shows.
    const QVector<QVariant> amounts{9999999999999.99, "-9,999,999,999,999.99", "12345678901.2345", 837764670449.43,
                                    "837,764,670,449.43"};
    // What each amount reads back as: separators dropped, the sign kept, nothing rounded.
    const QStringList shown{"9999999999999.99", "-9999999999999.99", "12345678901.2345", "837764670449.43", "837764670449.43"};
    QVector<Row> rows;
    for (int i = 0; i < amounts.size(); ++i) {
        rows.append(goodRow(QStringLiteral("HT-10%1").arg(i)));
        rows.last()[QStringLiteral("合同金额")] = amounts[i];
    }
    import(workbook(rows));
    expectMessages(script, {{"数据导入成功！本次共导入数据5条。", "提醒", ui::Icon::Information}});
    const auto stored = select(QStringLiteral("select htje from pactinfo where htbh like 'HT-10%' order by id"));
    ASSERT_EQ(stored->recordCount(), amounts.size());
    for (int i = 0; i < amounts.size(); ++i)
        EXPECT_EQ(db::Money::fromValue(stored->value(i, 0)).plainText(), shown[i]);
    // Sums the column in whole units inside the database, so the total is compared as an exact
    // integer. The first two amounts cancel, leaving 12345678901.2345 + 2 × 837764670449.43 =
    // 1687875019800.0945.
    const auto sum = select(QStringLiteral("select %1 as total from pactinfo where htbh like 'HT-10%'")
                                .arg(db::moneyUnitsSumSql(QStringLiteral("htje"))));
    EXPECT_EQ(sum->value(0, 0).toLongLong(), 16878750198000945); // 1,687,875,019,800.0945 in ten-thousandths
}

TEST_F(ContractImportTest, TheShippedTemplateCarriesEveryHeaderAndImportsItsExample)
{
    // The template shipped in the program folder. Importing it checks that its header row is what
    // the importer asks for and that its one example row passes every rule.
    const QString path = QStringLiteral(POLAN_PROGRAM_DIR "/") + ContractTemplateName;
    import(path);
    expectMessages(script, {{"数据导入成功！本次共导入数据1条。", "提醒", ui::Icon::Information}});
    const auto example = select(QStringLiteral("select * from pactinfo where htbh='示例-0001'"));
    ASSERT_EQ(example->recordCount(), 1);
    EXPECT_EQ(example->field(QStringLiteral("htqdrq")).asString(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(example->field(QStringLiteral("htje")).asMoney().plainText(), QStringLiteral("12800.5"));
}

TEST_F(ContractImportTest, DatesTypedInAnyFormAndRealDateCellsAreStoredAsYearMonthDay)
{
    Row typed = goodRow(QStringLiteral("XLSX-1"));
    // A date value rather than text, so the written workbook holds a real date cell in 签订日期.
    typed[QStringLiteral("签订日期")] = QDate(2026, 12, 31);
    typed[QStringLiteral("开始日期")] = QStringLiteral("2026/1/5");
    typed[QStringLiteral("结束日期")] = 20270104.0; // eight digits typed into a number cell
    typed[QStringLiteral("录入日期")] = QStringLiteral(" 2026.12.31 ");
    typed[QStringLiteral("修改日期")] = QStringLiteral("2026年12月31日");
    // Each case names the contract number its workbook holds and the path of that workbook.
    struct Case
    {
        const char *number;
        QString path;
    };
    // The .xls is made by tests/fixtures/make_contract_dates_xls.py: date cells in two
    // formats and the same typed forms.
    const Case cases[] = {{"XLSX-1", workbook({typed})},
                          {"XLS-1", QStringLiteral(POLAN_FIXTURES_DIR "/contract_dates.xls")}};
    // Both formats expect the same five dates, so the .xls fixture must carry the same values as
    // the typed row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        script.messages.clear();
        import(c.path);
        expectMessages(script, {{"数据导入成功！本次共导入数据1条。", "提醒", ui::Icon::Information}});
        // The five date columns are joined into one string, so a single comparison shows all of
        // them at once.
        EXPECT_EQ(selectColumn(
                      QStringLiteral("select htqdrq || '|' || start_date || '|' || end_date || '|' || htlrrq || '|' "
                                     "|| htxgrq from pactinfo where htbh='%1'")
                          .arg(QLatin1String(c.number))),
                  QStringList{QStringLiteral("2026-12-31|2026-01-05|2027-01-04|2026-12-31|2026-12-31")});
    }
}

TEST_F(ContractImportTest, XlsFormulaCellsAndALongCellAreStoredAsTheWorkbookShowsThem)
{
    // Made by tests/fixtures/make_formula_xls.py: name ="采购"&"合同", amount =1000*2,
    // signing date =DATE(2026,12,31), remark =1+1, main content 20,000 characters.
    import(QStringLiteral(POLAN_FIXTURES_DIR "/contract_formulas.xls"));
    expectMessages(script, {{"数据导入成功！本次共导入数据1条。", "提醒", ui::Icon::Information}});
    const auto stored = select(QStringLiteral("select * from pactinfo where htbh='XLS-F1'"));
    ASSERT_EQ(stored->recordCount(), 1);
    EXPECT_EQ(stored->field(QStringLiteral("htmc")).asString(), QStringLiteral("采购合同"));
    EXPECT_EQ(stored->field(QStringLiteral("htje")).asMoney().plainText(), QStringLiteral("2000"));
    EXPECT_EQ(stored->field(QStringLiteral("htqdrq")).asString(), QStringLiteral("2026-12-31"));
    EXPECT_EQ(stored->field(QStringLiteral("bz")).asString(), QStringLiteral("2"));
    const QString pattern = QStringLiteral("合同条款第一款Clause-");
    // Builds the same 20,000 characters as the fixture by repeating the pattern and cutting to
    // length. A cell that long must be stored whole, with nothing cut off.
    EXPECT_EQ(stored->field(QStringLiteral("htzynr")).asString(), pattern.repeated(20000 / pattern.size() + 1).left(20000));
}

TEST_F(ContractImportTest, FormattedNumbersInTextColumnsAndAmountsKeptAsTextAreStoredAsTheSheetShowsThem)
{
    // Made by tests/fixtures/make_xlsx_fixtures.py (LibreOffice): 合同编号 12 shown as
    // "HT-"0000, 合同标的 =0.1+0.2, 备注 0.125 as 0.0%, 合同名称 1234567 as #,##0, amounts
    // typed as "1,234.50" and in full-width digits, a date in a date column; then rows of
    // blanks and "" formula results.
    const QStringList expected{"HT-0012|采购合同|1234.5|0.3|12.5%|", "HT-F2|1,234,567|1234.5|||2024-03-01"};
    // The xlsx and xls files are held to one expected list.
    for (const char *file : {"xlsx_formatted_contracts.xlsx", "xlsx_formatted_contracts.xls"}) {
        SCOPED_TRACE(file);
        importFixture(file, 2);
        EXPECT_EQ(selectColumn(QStringLiteral("select htbh || '|' || htmc || '|' || htje || '|' || ifnull(htbd, '') "
                                              "|| '|' || ifnull(bz, '') || '|' || ifnull(htqdrq, '') from pactinfo "
                                              "where htbh <> 'HT-OLD' order by id")),
                  expected);
    }
}

TEST_F(ContractImportTest, ABlankInARunOfItsOwnIsStoredInSharedAndInlineTextAsInAnXls)
{
    // Made by tests/fixtures/make_xlsx_fixtures.py (LibreOffice): 合同名称 "甲方 乙方" and
    // 备注 "第一项<tab>第二项" with the blank and the tab plain between bold words, 合同乙方
    // "供应商" with plain blanks around it, 合同异常情况 only blanks in two runs.
    const QStringList expected{"SP-1|甲方 乙方|供应商||第一项\t第二项"};
    // Shared-string xlsx, inline-string xlsx and xls are each checked against the same line.
    for (const char *file : {"xlsx_spaced_runs.xlsx", "xlsx_spaced_runs_inline.xlsx", "xlsx_spaced_runs.xls"}) {
        SCOPED_TRACE(file);
        importFixture(file, 1);
        EXPECT_EQ(selectColumn(QStringLiteral("select htbh || '|' || htmc || '|' || htyf || '|' || ifnull(htycqk, '') "
                                              "|| '|' || bz from pactinfo where htbh <> 'HT-OLD'")),
                  expected);
    }
}

// Presses 取消 in the progress window that shows text, at the first moment it lets
// events through; looks again at the next moment while another progress window is up.
void cancelIn(const QString &text)
{
    // A zero-delay timer, so the check runs only when the import hands control back to the event
    // loop.
    QTimer::singleShot(0, [text] {
        bool working = false;
        // Progress windows are top-level widgets, so each pass walks all of them looking for the
        // one whose label matches.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<ui::ProgressWindow *>(w);
            if (!progress)
                continue;
            // Any progress window at all means the run is still going, even if it shows another
            // stage.
            working = true;
            if (child<QLabel>(progress, "LblProgress")->text() == text) {
                child<QPushButton>(progress, "BtnCancel")->click();
                return;
            }
        }
        // Re-arms itself only while some progress window is up. Once none is, the run has ended
        // and no timer is left behind, even when the text never appeared.
        if (working)
            cancelIn(text);
    });
}

TEST_F(ContractImportTest, CancelWhileTheWorkbookIsReadOrItsRowsStoredLeavesTheRegisterAsItWas)
{
    // Every column of every contract, in order.
    const auto contracts = [] {
        QStringList rows;
        const auto q = select(QStringLiteral("select * from pactinfo order by id"));
        for (q->first(); !q->eof(); q->next()) {
            QStringList cells;
            for (int column = 0; column < q->fieldCount(); ++column)
                cells.append(q->field(column).isNull() ? QStringLiteral("NULL") : q->field(column).asString());
            rows.append(cells.join(QLatin1Char('|')));
        }
        return rows;
    };
    QVector<Row> rows;
    // Numbers HT-0000 to HT-0299, zero-padded to four digits.
    for (int i = 0; i < 300; ++i)
        rows.append(goodRow(QStringLiteral("HT-%1").arg(i, 4, 10, QLatin1Char('0'))));
    const QString path = workbook(rows);
    // A snapshot of every column of HT-OLD, compared after each cancel.
    const QStringList before = contracts();
    ASSERT_EQ(before.size(), 1);
    // The first text belongs to the reading stage, the second to the storing stage. Cancelling in
    // the second stage must also undo any rows already written.
    for (const char *text : {"正在读取EXCEL文件……", "正在导入数据……"}) {
        cancelIn(QString::fromUtf8(text));
        EXPECT_EQ(import(path), path) << text; // the path stays for another try
        // A cancelled run shows no message at all.
        expectMessages(script, {});
        EXPECT_EQ(contracts(), before) << text;
        EXPECT_EQ(gridNumbers(), QStringList{"HT-OLD"}) << text;
    }
    // Not pressed, the same workbook imports whole.
    import(path);
    // After two cancels the same path imports all 300 rows, so the cancels left nothing that
    // blocks a later run.
    expectMessages(script, {{"数据导入成功！本次共导入数据300条。", "提醒", ui::Icon::Information}});
    EXPECT_EQ(contracts().size(), 301);
}

TEST_F(ContractImportTest, AHeaderWithoutRowsImportsNothingAndSaysSo)
{
    // Only the header row is written, with no data rows under it.
    const QString path = workbook({});
    // Refused with a warning instead of a success message for zero rows, and the path stays in the
    // box.
    EXPECT_EQ(import(path), path);
    expectMessages(script,
                   {{"外部EXCEL数据文件的第一个工作表中只有第一行的列名，没有要导入的数据！", "提示", ui::Icon::Warning}});
    EXPECT_EQ(storedNumbers(), QStringList{"HT-OLD"});
}

TEST_F(ContractImportTest, TheFirstRefusedRowStopsTheRunAndNothingOfItStays)
{
    struct Case
    {
        const char *header;
        QVariant value; // for the fourth data row, workbook row 5
        const char *fault;
        const char *shown = ""; // the cell named after a value of the wrong kind
    };
    // Each case replaces one cell of HT-005, the fourth data row. The column letters in the texts
    // (A, H, O, P, Q, AA, AD, AE) follow the header order. HT-002 clashes with an earlier row of
    // the same workbook, yet gets the database-duplicate text. 88888888888888.88 as a double has
    // 14 integer digits, so 15 significant digits leave one decimal, shown as .9.
    // -123456789012.3456 is below the largest amount but has 12 + 4 = 16 digits.
    const Case cases[] = {
        {"合同编号", QVariant(), "行的合同编号为空，不能导入！"},
        {"合同编号", "HT-OLD", "行的合同编号在数据库中重复，请检查！"},
        {"合同编号", "HT-002", "行的合同编号在数据库中重复，请检查！"},
        {"合同编号", "HT'5", "行的合同编号中不能出现引号！"},
        {"合同名称", QVariant(), "行的合同名称为空，不能导入！"},
        {"合同名称", "\t\u3000 ", "行的合同名称为空，不能导入！"}, // stored trimmed, so empty
        {"合同甲方", "   ", "行的合同甲方为空，不能导入！"},
        {"合同状态", "\u00a0", "行的合同状态为空，不能导入！"}, // a no-break space
        {"合同编号", 110101199003071234.0,
         "行的单元格A5是超过15位的数字，EXCEL只保留数字的前15位，录入的号码已经改变，"
         "不能导入！请把这一列设置为文本格式，重新录入后再导入。"},
        {"备注", 4367421234567890.0,
         "行的单元格AE5是超过15位的数字，EXCEL只保留数字的前15位，录入的号码已经改变，"
         "不能导入！请把这一列设置为文本格式，重新录入后再导入。"},
        {"收付类型", QVariant(), "行的收付类型为空，不能导入！"},
        {"合同金额", "一万元", "行的合同金额数据格式不是货币型，不能导入！", "单元格H5的内容是“一万元”。"},
        {"合同金额", QVariant(), "行的合同金额数据格式不是货币型，不能导入！", "单元格H5是空的。"},
        {"合同金额", "88,888,888,888,888.88", PastExact, "单元格H5的内容是“88,888,888,888,888.88”。"},
        {"合同金额", 88888888888888.88, PastExact, "单元格H5的内容是“88888888888888.9”。"}, // as the sheet keeps it
        {"合同金额", "-123456789012.3456", PastExact, "单元格H5的内容是“-123456789012.3456”。"},
        {"合同状态", QVariant(), "行的合同状态为空，不能导入！"},
        {"合同甲方", QVariant(), "行的合同甲方为空，不能导入！"},
        {"合同乙方", QVariant(), "行的合同乙方为空，不能导入！"},
        {"合同归档", QVariant(), "行的合同归档为空，不能导入！"},
        {"合同归档", "Y", "行的合同归档只能填“是”或“否”，请检查！"},
        {"录入日期", "2024-02-30", "行的录入日期格式不是日期型，日期格式为“yyyy-mm-dd”！", "单元格AA5的内容是“2024-02-30”。"},
        {"录入日期", QVariant(), "行的录入日期格式不是日期型，日期格式为“yyyy-mm-dd”！", "单元格AA5是空的。"},
        {"录入人", QVariant(), "行的录入人为空，不能导入！"},
        {"签订日期", "三月一日", "行的签订日期格式不是日期型，日期格式为“yyyy-mm-dd”！", "单元格O5的内容是“三月一日”。"},
        {"开始日期", "2024-13-05", "行的开始日期格式不是日期型，日期格式为“yyyy-mm-dd”！", "单元格P5的内容是“2024-13-05”。"},
        {"结束日期", 45352.0, "行的结束日期格式不是日期型，日期格式为“yyyy-mm-dd”！", "单元格Q5的内容是“45352”。"}, // a number, not a date cell
        {"修改日期", "2024-3", "行的修改日期格式不是日期型，日期格式为“yyyy-mm-dd”！", "单元格AD5的内容是“2024-3”。"},
    };
    // Every case rebuilds the workbook with good rows around the refused one. The check then shows
    // that HT-002 to HT-004 before it are not kept and that HT-006 after it is not stored.
    for (const Case &c : cases) {
        Row refused = goodRow(QStringLiteral("HT-005"));
        refused[QString::fromUtf8(c.header)] = c.value;
        const QString path = workbook({goodRow(QStringLiteral("HT-002")), goodRow(QStringLiteral("HT-003")),
                                       goodRow(QStringLiteral("HT-004")), refused, goodRow(QStringLiteral("HT-006"))});
        script.messages.clear();

        EXPECT_EQ(import(path), path) << c.fault;

        // The message joins the row prefix, the fault and, for values of the wrong kind, the text
        // naming the cell.
        expectMessages(script, {{importFailure(5, c.fault) + QString::fromUtf8(c.shown), "提示", ui::Icon::Warning}});
        EXPECT_EQ(storedNumbers(), QStringList{"HT-OLD"}) << c.fault;
        EXPECT_EQ(gridNumbers(), QStringList{"HT-OLD"}) << c.fault;
    }
}

TEST_F(ContractImportTest, RequiredCellsThatHoldNothingAreRefusedInEitherFormat)
{
    // Made by tests/fixtures/make_xlsx_fixtures.py: 合同甲方 ="", 合同名称 ="  ", 合同状态 a
    // text cell that is there but empty, then a good row.
    const QStringList faults{"行的合同甲方为空，不能导入！", "行的合同名称为空，不能导入！",
                             "行的合同状态为空，不能导入！", ""};
    for (const char *file : {"xlsx_contract_empty_values.xlsx", "xlsx_contract_empty_values.xls"}) {
        // Reads the sheet into a ContractSheet without the window, so every row gets its own
        // verdict instead of the run stopping at the first fault.
        const ContractSheet sheet(sheet::readFirstSheet(QStringLiteral(POLAN_FIXTURES_DIR "/") + QLatin1String(file)),
                                  DM->UniCon1);
        ASSERT_EQ(sheet.rowCount(), faults.size()) << file;
        for (int row = 0; row < sheet.rowCount(); ++row)
            EXPECT_EQ(sheet.fault(row), faults[row]) << file << " row " << row;
    }
}

// Cells no workbook writer here makes: the sheet as the reader hands it over.
TEST_F(ContractImportTest, ErrorValuesAndUnstorableTextAreRefusedByCellBeforeAnyRuleOfTheRow)
{
    const struct
    {
        const char *header;
        QVariant value;
        const char *fault;
    } cases[] = {
        {"合同编号", QVariant::fromValue(sheet::CellError{"#N/A"}),
         "行的单元格A2是错误值#N/A，不能导入！请在EXCEL中改正这个单元格后再导入。"},
        {"合同金额", QVariant::fromValue(sheet::CellError{"#VALUE!"}),
         "行的单元格H2是错误值#VALUE!，不能导入！请在EXCEL中改正这个单元格后再导入。"},
        {"备注", QVariant::fromValue(sheet::CellError{"#DIV/0!"}),
         "行的单元格AE2是错误值#DIV/0!，不能导入！请在EXCEL中改正这个单元格后再导入。"},
        {"合同名称", QStringLiteral("采购") + QChar(0xD800),
         "行的单元格B2中有无法保存的字符，不能导入！请在EXCEL中删除或重新录入这个字符后再导入。"},
    };
    for (const auto &c : cases) {
        Row row = goodRow(QStringLiteral("HT-009"));
        row[QString::fromUtf8(c.header)] = c.value;
        // Builds the sheet in memory as the reader would hand it over: the header list plus one
        // data row filled in ContractImportHeaders order. The other members are left empty or
        // false.
        sheet::FirstSheet read{QStringLiteral("Sheet1"), ContractImportHeaders, {{}}, {}, {}, false};
        for (const QString &header : ContractImportHeaders)
            read.rows[0].append(row.value(header));
        // The cell's own fault wins over the row's rules. For 合同金额, an error value gives the
        // error-value text, not the not-money refusal.
        EXPECT_EQ(ContractSheet(read, DM->UniCon1).fault(0), QString::fromUtf8(c.fault)) << c.header;
    }
}

TEST_F(ContractImportTest, ANumberTwiceInTheWorkbookFailsAtItsSecondRow)
{
    QVector<Row> rows;
    // A-1 appears first and sixth. The sixth data row is workbook row 7, and the text names the
    // database even though the clash is inside the workbook.
    for (const char *number : {"A-1", "A-2", "A-3", "A-4", "A-5", "A-1"})
        rows.append(goodRow(QString::fromUtf8(number)));
    import(workbook(rows));
    expectMessages(script, {{importFailure(7, "行的合同编号在数据库中重复，请检查！"), "提示", ui::Icon::Warning}});
    EXPECT_EQ(storedNumbers(), QStringList{"HT-OLD"});
}

TEST_F(ContractImportTest, AnUnreadableWorkbookOrAMissingHeaderShowsTheErrorAndStoresNothing)
{
    QStringList withoutRemark = ContractImportHeaders;
    withoutRemark.removeAll(QStringLiteral("备注"));
    // The same kind of row, written without the 备注 column.
    const QString missingHeader = workbook({goodRow(QStringLiteral("HT-002"))}, withoutRemark);
    // A path inside the workbook folder that is never written, so the reader cannot open it.
    const QString notThere = workbooks.folder() + QStringLiteral("/无此文件.xls");
    struct Case
    {
        QString path;
        QString text;
    };
    for (const Case &c : {Case{missingHeader, QStringLiteral("外部EXCEL数据文件的第一行中没有“备注”列！")},
                          Case{notThere, QStringLiteral("文件“%1”不是可读取的EXCEL文件：").arg(notThere)}}) {
        script.messages.clear();
        import(c.path);
        // Only the start of each text is compared; the unreadable-file message continues after the
        // colon.
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].text.startsWith(c.text)) << script.messages[0].text.toStdString();
        EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
        EXPECT_EQ(storedNumbers(), QStringList{"HT-OLD"});
    }
}

// A database the program cannot write to (a read-only file or folder) refuses the run
// in one message that says what to do, and nothing stays.
TEST_F(ContractImportTest, AReadOnlyDatabaseRefusesTheRunInOneMessage)
{
    const QString path = workbook({goodRow(QStringLiteral("HT-001")), goodRow(QStringLiteral("HT-002"))});
    // query_only makes SQLite refuse every write through this connection, which the window must
    // report in the read-only wording.
    exec(QStringLiteral("pragma query_only=1"));
    import(path);
    // Turned back off before the checks, so the connection accepts writes again for what follows.
    exec(QStringLiteral("pragma query_only=0"));
    // On failure, prints every captured text joined by | to show what was said instead.
    ASSERT_EQ(script.messages.size(), 1) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("数据库文件或它所在的文件夹是只读的")))
        << script.messages[0].text.toStdString();
    EXPECT_EQ(storedNumbers(), QStringList{"HT-OLD"});
    EXPECT_EQ(gridNumbers(), storedNumbers());
}

// A large file is checked beside the start; a run before the verdict waits for it, and
// a damaged file's refusal, which ends the program, is the only message of the run.
TEST_F(ContractImportTest, ADamagedFileRefusedDuringTheRunIsAnnouncedOnce)
{
    const QString path = workbook({goodRow(QStringLiteral("HT-001"))});
    // Fills tongzhi with 1400 rows of 3600 hex characters each (hex of 1800 random bytes), making
    // the file large enough that its check is still running when the import starts.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) "
                        "INSERT INTO tongzhi (tzbh, tzmc, tznr) SELECT printf('TZ%05d', i), '通知', "
                        "hex(randomblob(1800)) FROM n"));
    // The connection is closed before pages of htbgqk are damaged on disk, then reopened through
    // DataModuleCreate so the check starts over on the damaged file.
    DM->UniCon1.close();
    folder->damageTablePages({QStringLiteral("htbgqk")});
    ASSERT_TRUE(DM->DataModuleCreate()); // the pages are still being read
    DM->UniQry1.open();

    import(path);

    ASSERT_EQ(script.messages.size(), 1) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(script.messages[0].text.startsWith(
        QStringLiteral("数据库文件“velmar.mdb”已损坏：其中有数据页无法完整读出，继续使用会丢失数据。\n"
                       "软件不能使用这个文件，将会退出。")))
        << script.messages[0].text.toStdString();
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
    // The refusal asks the program to end; the test reads that request through
    // terminationRequested.
    EXPECT_TRUE(ui::terminationRequested());
    EXPECT_EQ(storedNumbers(), QStringList{"HT-OLD"});
}

TEST_F(ContractImportTest, WithoutAFileTheWindowAsksForOne)
{
    Tfrmht_in_excel window(main.get());
    window.show();
    window.activateWindow();
    // Focus is moved elsewhere first, so the last check shows that the window put it back on the
    // path box.
    test::child<QPushButton>(&window, "Btnexit")->setFocus();
    // A path made only of blanks counts as no path.
    test::child<QLineEdit>(&window, "Edtexcelpath")->setText(QStringLiteral("   "));
    test::child<QPushButton>(&window, "Btnok")->click();
    expectMessages(script, {{"请选择要导入数据的外部EXCEL文件！", "提醒", ui::Icon::Information}});
    EXPECT_EQ(window.focusWidget(), test::child<QLineEdit>(&window, "Edtexcelpath"));
}

TEST_F(ContractImportTest, TheFileButtonPutsTheChosenPathIntoTheBoxAndCancelKeepsIt)
{
    QList<ui::FileDialogRequest> requests;
    QString answer = QStringLiteral("/data/合同.xls");
    // Replaces the open-file dialog with a lambda that records each request and returns answer.
    ui::setOpenFileChooser([&](const ui::FileDialogRequest &request) {
        requests.append(request);
        return answer;
    });
    Tfrmht_in_excel window(main.get());
    test::child<QPushButton>(&window, "BitBtn1")->click();
    // An empty answer is what the chooser returns for a cancelled pick; the box must keep the
    // first path.
    answer.clear();
    test::child<QPushButton>(&window, "BitBtn1")->click();
    // Clears the chooser so later tests cannot reach this lambda, which captures locals of this
    // test.
    ui::setOpenFileChooser({});

    EXPECT_EQ(test::child<QLineEdit>(&window, "Edtexcelpath")->text(), QStringLiteral("/data/合同.xls"));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].title, QStringLiteral("请选择相应的Excel文件"));
    // The filter gives the label and the patterns, separated by |.
    EXPECT_EQ(requests[0].filter, QStringLiteral("Excel(*.xls;*.xlsx)|*.xls *.xlsx"));
}

TEST_F(ContractImportTest, TheTemplateButtonOpensTheSampleWorkbook)
{
    // opened.targets collects whatever the window asks to open.
    OpenedLinks opened;
    Tfrmht_in_excel window(main.get());
    test::child<QPushButton>(&window, "BtnOpen")->click();
    // The sample workbook is looked up in the program folder under its fixed name.
    EXPECT_EQ(opened.targets, QStringList{programFolder() + QStringLiteral("合同数据导入模板.xls")});
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(ContractImportTest, TheMainWindowButtonChecksTheRightBeforeOpening)
{
    // A do-nothing modal handler lets the window open without blocking, and modalsOpened records
    // its object name.
    script.onModal([](QDialog *) {});
    test::child<QPushButton>(main.get(), "BtnHt_In_Excel")->click();
    EXPECT_EQ(script.modalsOpened, QStringList{"frmht_in_excel"});

    // Removes the import right from the 系统管理员 operator. The next click must show the no-right
    // message and open no second window.
    exec(QStringLiteral("update operator set htgl_ht_inexcel=0 where czy='系统管理员'"));
    test::child<QPushButton>(main.get(), "BtnHt_In_Excel")->click();
    expectMessages(script, {{NoRightText, "提示", ui::Icon::Information}});
    EXPECT_EQ(script.modalsOpened, QStringList{"frmht_in_excel"});
}

} // namespace
