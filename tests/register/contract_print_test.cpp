/*
 * Drives the contract register's print commands through the main window fixture and checks the
 * text of the preview pages they produce. ContractPrintTest seeds two contracts with follow-up
 * rows, and its printToPdf helper collects the pages of the preview a command opens. The
 * parameterised ContractTemplates suite reuses that helper for each per-contract template. Other
 * tests cover the all-contracts list against a searched or sorted grid, edited, truncated and
 * crafted template files, print rights against designer preview, refusals on an empty register,
 * the Excel export prompt, and the designer's view of template links.
 */
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/report/report_file.h"
#include "platform/report/report_preview.h"
#include "platform/shell/program_folder.h"
#include "register/contract_print.h"
#include "register/search_bar.h"
#include "support/crafted_relations.h"
#include "support/delivered_templates.h"
#include "support/expected_messages.h"
#include "support/main_window_fixture.h"
#include "support/opened_links.h"
#include "support/preview_pages.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using namespace polan;

namespace {

// The per-template cases print this contract, so the texts they list come from its rows. The
// second contract's rows must never show up in those prints.
const char *const kContract = "HT-2024-001";

// Two contracts with records; the first is the one printed.
class ContractPrintTest : public test::MainWindowTest
{
protected:
    // copyDeliveredTemplates runs before the inserts, so the template files read by later prints
    // and edits exist. HT-2024-001 has two sfkjl rows, 300000 and 200000.5, which sum to the
    // 500,000.50 the payment cases look for, and one row in each other follow-up table.
    // HT-2024-002 has rows only in sfkjl and htzxqk, and these serve as the foreign records a
    // print must leave out.
    void seed() override
    {
        test::copyDeliveredTemplates();
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc, htfl, htje, money_type, jsfs, htqdrq, start_date, end_date, htjf, "
            "htjf_fzr, htyf, htyf_fzr, htzt, htbd, htzynr, zrbm, zrr) values "
            "('HT-2024-001', '办公楼装修工程合同', '工程合同', 1280000.5, '人民币', '银行转账', '2024-03-01', "
            "'2024-03-10', '2024-12-31', '珀澜科技有限公司', '张三', '华建装饰工程有限公司', '李四', '执行中', "
            "'办公楼三层装修', '三层办公区的拆除、水电改造、吊顶与墙面装饰，工期二百天。', '行政部', '王五'), "
            "('HT-2024-002', '服务器采购合同', '采购合同', 86000, '人民币', '支票', '2024-05-06', '2024-05-06', "
            "'2024-06-30', '珀澜科技有限公司', '张三', '星辰电子有限公司', '赵六', '已完成', '服务器四台', '', "
            "'信息部', '钱七')"));
        exec(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje, jsfs, sfrq) values "
                            "('HT-2024-001', 'SF-001', 300000, 300000, '银行转账', '2024-03-15'), "
                            "('HT-2024-001', 'SF-002', 200000.5, 200000.5, '银行转账', '2024-06-15'), "
                            "('HT-2024-002', 'SF-999', 86000, 86000, '支票', '2024-06-01')"));
        exec(QStringLiteral("insert into htzxqk(htbh, rq, zxjd, zrr, htzxqksm) values "
                            "('HT-2024-001', '2024-04-01', '30%', '王五', '完成主体拆除'), "
                            "('HT-2024-002', '2024-06-01', '100%', '钱七', '到货验收完毕')"));
        exec(QStringLiteral("insert into htbgqk(htbh, bgbh, bgxm, bgq, bgh, bgrq, sqr, pzr) values "
                            "('HT-2024-001', 'BG-001', '合同金额', '1200000', '1280000.5', '2024-05-01', '王五', "
                            "'张三')"));
        exec(QStringLiteral("insert into htwyqk(htbh, wybh, dfdsr, htjd, wyje, wyyy, cljg, wyksrq) values "
                            "('HT-2024-001', 'WY-001', '华建装饰', '施工', 5000, '逾期进场', '扣减进度款', "
                            "'2024-04-10')"));
        exec(QStringLiteral("insert into htspqk(htbh, spbh, sprq, spyj, spfs, spje, spyy) values "
                            "('HT-2024-001', 'SP-001', '2024-07-01', '合同第八条', '协商', 8000, '工期延误')"));
    }

    void selectContract(const char *htbh)
    {
        // Moves the register query UniQry1 to the row whose htbh matches, and fails the test if
        // none does. The current-contract prints use whichever row is current.
        ASSERT_TRUE(DM->UniQry1.locate(QStringLiteral("htbh"), QString::fromLatin1(htbh)));
    }

    // Runs the command and reads the pages of the preview it opens.
    QStringList printToPdf(const QString &component)
    {
        QStringList pages;
        // The page reader is hooked to the script before runCommand, because the preview it reads
        // opens while the command is still running. pages is filled as a side effect of that
        // preview.
        test::readPreviewPages(script, pages);
        main->runCommand(component);
        return pages;
    }
};

// One row of the parameterised suite: a test name, the menu command to run, the exact page count
// expected, and strings that must each appear somewhere in the joined page text.
struct PrintCase
{
    const char *name;
    const char *command;
    int pages;
    QStringList shown;
};
// Lets gtest show a case by its name in failure output instead of dumping its bytes.
void PrintTo(const PrintCase &c, std::ostream *os) { *os << c.name; }

class ContractTemplates : public ContractPrintTest, public ::testing::WithParamInterface<PrintCase>
{
};

} // namespace

TEST_P(ContractTemplates, PrintTheCurrentContractWithItsOwnRecords)
{
    const PrintCase &c = GetParam();
    // Every case prints with HT-2024-001 current.
    selectContract(kContract);
    const QStringList pages = printToPdf(QLatin1String(c.command));
    // The page count is an ASSERT, so a wrong split stops the case before the text checks run. The
    // failure message carries every page, separated by ---- lines.
    ASSERT_EQ(pages.size(), c.pages) << pages.join("\n----\n").toStdString();
    // Joining the pages lets a text be found wherever a page break happened to fall.
    const QString all = pages.join('\n');
    for (const QString &text : c.shown)
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
    // Never another contract's records, whichever links the template uses.
    for (const char *other : {"SF-999", "到货验收完毕", "服务器采购合同"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(other))) << other;
    // For a two-page print the last page must read 第 2 页 共 2 页. The same number fills both
    // placeholders because the last page's number equals the total.
    if (c.pages > 1) {
        EXPECT_TRUE(pages.last().contains(QStringLiteral("第 %1 页 共 %1 页").arg(c.pages)));
    }
    // Any message shown during the print, such as a template refusal, fails the case, and its
    // texts are joined with | in the output.
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
}

// Generated names take PrintCase::name, e.g.
// Nine/ContractTemplates.PrintTheCurrentContractWithItsOwnRecords/Payments. Amounts print with
// thousands separators and two decimals, so the seeded 1280000.5 must read 1,280,000.50.
INSTANTIATE_TEST_SUITE_P(
    Nine, ContractTemplates,
    ::testing::Values(
        PrintCase{"CurrentHt",
                  "Menu_Print_CurrentHtinfo",
                  2,
                  {"合同详单", "HT-2024-001", "办公楼装修工程合同", "1,280,000.50", "华建装饰工程有限公司", "SF-002",
                   "500,000.50", "完成主体拆除", "BG-001", "WY-001", "5,000.00", "SP-001", "8,000.00", "第 1 页 共 2 页"}},
        PrintCase{"Payments",
                  "Menu_Print_HtAndSfkinfo",
                  1,
                  {"合同及收付款记录", "HT-2024-001", "SF-001", "SF-002", "300,000.00", "500,000.50", "合计：2 条记录",
                   "第 1 页 共 1 页"}},
        PrintCase{"Execution", "Menu_Print_HtAndZxqkinfo", 1, {"合同及执行情况", "完成主体拆除", "30%", "王五"}},
        PrintCase{"Changes", "Menu_Print_HtAndBginfo", 1, {"合同及变更情况", "BG-001", "1200000", "合计：1 条记录"}},
        PrintCase{"Breaches", "Menu_Print_HtAndWyinfo", 1, {"合同及违约情况", "WY-001", "逾期进场", "5,000.00"}},
        PrintCase{"Claims", "Menu_Print_HtAndSpinfo", 1, {"合同及索赔情况", "SP-001", "工期延误", "8,000.00"}},
        PrintCase{"StyleOne",
                  "Menu_Print_HtInfo_One",
                  1,
                  {"办公楼装修工程合同", "合同编号：HT-2024-001", "甲方（盖章）：珀澜科技有限公司", "乙方（盖章）：华建装饰工程有限公司",
                   "1,280,000.50 元（人民币）", "自 2024-03-10 起至 2024-12-31 止", "委托代理人（签字）："}},
        PrintCase{"StyleTwo",
                  "Menu_Print_HtInfo_Two",
                  1,
                  {"合同审批表", "HT-2024-001", "办公楼三层装修", "经办人", "总经理审批", "1,280,000.50"}}),
    [](const ::testing::TestParamInfo<PrintCase> &paramInfo) { return std::string(paramInfo.param.name); });

// The search narrows the grid to one contract, yet the list must still show both, with
// 1,366,000.50 (1280000.5 + 86000) and 2 contracts. So the list does not take its rows from a
// filtered grid.
TEST_F(ContractPrintTest, TheContractListHasEveryContractWhileTheGridShowsASearch)
{
    // Searching the 合同名称 field for 服务器 matches only HT-2024-002's name.
    test::child<QComboBox>(main.get(), "Cmbfield")->setCurrentText(QStringLiteral("合同名称"));
    test::child<QLineEdit>(main.get(), "Edtsearch")->setText(QStringLiteral("服务器"));
    test::child<QPushButton>(main.get(), "BtnSearch")->click();
    // Confirms the search took effect before printing, so the two-contract list below is not
    // simply the grid's content.
    ASSERT_EQ(DM->UniQry1.recordCount(), 1);

    const QStringList pages = printToPdf(QStringLiteral("Menu_Print_HtAll"));
    ASSERT_EQ(pages.size(), 1);
    for (const char *text : {"合同资料列表", "HT-2024-001", "HT-2024-002", "办公楼装修工程合同", "服务器采购合同",
                             "1,366,000.50", "合计：2 份合同", "第 1 页 共 1 页"})
        EXPECT_TRUE(pages.at(0).contains(QString::fromUtf8(text))) << text << "\n" << pages.at(0).toStdString();
    EXPECT_EQ(DM->UniQry1.recordCount(), 1); // the grid keeps its search
}

// The register holding every contract, the list prints its rows as the grid orders
// them and reads no second copy.
TEST_F(ContractPrintTest, TheContractListPrintsTheRegistersOwnRowsWhenItHoldsEveryContract)
{
    ASSERT_EQ(DM->UniQry1.recordCount(), 2);
    contractGrid()->clickTitle(QStringLiteral("htbh"));
    contractGrid()->clickTitle(QStringLiteral("htbh")); // descending: HT-2024-002 first
    // Row 0 must be HT-2024-002 after the second click, so a print in ascending order would be
    // caught below.
    ASSERT_EQ(DM->UniQry1.value(0, DM->UniQry1.fieldIndex(QStringLiteral("htbh"))).toString(), "HT-2024-002");

    const QStringList pages = printToPdf(QStringLiteral("Menu_Print_HtAll"));
    ASSERT_EQ(pages.size(), 1);
    // The later contract appearing first in the page text shows the list followed the grid's
    // descending order.
    const qsizetype second = pages.at(0).indexOf(QStringLiteral("HT-2024-002"));
    const qsizetype first = pages.at(0).indexOf(QStringLiteral("HT-2024-001"));
    EXPECT_TRUE(second >= 0 && first > second) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("合计：2 份合同"))) << pages.at(0).toStdString();
    // The separate print query Uni_dqprint stays closed, so the list was built from UniQry1's own
    // rows.
    EXPECT_FALSE(DM->Uni_dqprint.isOpen());
}

TEST_F(ContractPrintTest, ToolButtonAndPopUpPrintTheCurrentContract)
{
    // Runs the toolbar button and the popup item in turn. Each must open exactly one ReportPreview
    // titled for the current contract's detail report.
    for (const char *component : {"TBtn_printht", "pop_PrintHtinfo"}) {
        // Cleared per action so the check at the end of each pass sees only that action's modal.
        script.modalsOpened.clear();
        // A fresh handler is registered for each trigger, since each trigger opens one modal.
        script.onModal([](QDialog *d) {
            auto *preview = qobject_cast<report::ReportPreview *>(d);
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->windowTitle(), QStringLiteral("打印预览 - 当前合同详单"));
        });
        main->findChild<QAction *>(QLatin1String(component))->trigger();
        EXPECT_EQ(script.modalsOpened, QStringList{"ReportPreview"}) << component;
    }
}

TEST_F(ContractPrintTest, AnEditedTemplateIsWhatTheNextPrintUses)
{
    // Where the heading is drawn now.
    auto headingX = [this] {
        float x = -1;
        script.onModal([&x](QDialog *d) {
            const report::PreparedReport &p = qobject_cast<report::ReportPreview *>(d)->prepared();
            const report::TextHit hit = p.find(QStringLiteral("合同会签单"));
            x = hit.found() ? p.pages.at(hit.page).items.at(hit.item).x : -1;
        });
        main->runCommand(QStringLiteral("Menu_Print_HtInfo_Two"));
        return x;
    };
    const QString path = programFolder() + QStringLiteral("report/Htys2.rmf");
    report::ReportTemplate layout = report::loadTemplate(path);
    ASSERT_FALSE(layout.isEmpty());
    // The first object of the first band holds the heading, so replacing its text must also remove
    // 合同审批表 from the next print.
    layout.bands[0].objects[0].text = QStringLiteral("合同会签单");
    ASSERT_TRUE(report::saveTemplate(layout, path));
    // The first print after saving shows the new text, so the template is read from the file again
    // for each print.
    const QStringList pages = printToPdf(QStringLiteral("Menu_Print_HtInfo_Two"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("合同会签单")));
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("合同审批表")));

    const float before = headingX();
    ASSERT_GE(before, 0);
    // Moving the heading 20 units right must move the drawn x by exactly 20, e.g. from 100 to 120.
    // So geometry, and not only text, comes from the saved file.
    layout.bands[0].objects[0].geometry.translate(20, 0);
    ASSERT_TRUE(report::saveTemplate(layout, path));
    EXPECT_FLOAT_EQ(headingX(), before + 20);
}

TEST_F(ContractPrintTest, AMissingOrCutTemplateIsRefusedNamingTheFile)
{
    // Cuts CurrentHt_Zxqk.rmf, the template behind Menu_Print_HtAndZxqkinfo, down to a third of
    // its size.
    const QString path = programFolder() + QStringLiteral("report/CurrentHt_Zxqk.rmf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() / 3);
    file.close();
    bool previewed = false;
    // Any modal counts as a preview here, and the refusal must come before one opens.
    script.onModal([&](QDialog *) { previewed = true; });
    main->runCommand(QStringLiteral("Menu_Print_HtAndZxqkinfo"));
    EXPECT_FALSE(previewed);
    // There must be exactly one message. It names the full path in “ ” quotes and points to
    // report/delivered.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("“%1”").arg(path))) << script.lastText().toStdString();
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("report/delivered")));
}

// A detail band with one of its two keys would print every payment under the contract
// (and, in a list, under every contract), one whose key names no field of the print
// queries none: the template is refused as damaged, before anything prints.
TEST_F(ContractPrintTest, ATemplateWhoseRelationBindsNothingIsRefusedNamingTheBandAndTheKey)
{
    const QString path = programFolder() + QStringLiteral("report/CurrentHt_Sfkinfo.rmf");
    // The half-relation and unknown-key variants are merged into one list, and each is written
    // over CurrentHt_Sfkinfo.rmf in turn.
    std::vector<test::CraftedRelation> crafted(std::begin(test::HalfRelationTemplates),
                                               std::end(test::HalfRelationTemplates));
    crafted.insert(crafted.end(), std::begin(test::UnknownKeyTemplates), std::end(test::UnknownKeyTemplates));
    for (const test::CraftedRelation &c : crafted) {
        ASSERT_TRUE(test::putCraftedTemplate(c, path));
        // Messages are cleared per variant, so the count checks only this run.
        script.messages.clear();
        bool previewed = false;
        script.onModal([&](QDialog *) { previewed = true; });
        main->runCommand(QStringLiteral("Menu_Print_HtAndSfkinfo"));
        EXPECT_FALSE(previewed) << c.fixture;
        ASSERT_EQ(script.messages.size(), 1) << c.fixture;
        const QString said = script.lastText();
        // Each refusal starts with the fixed sentence filled with the quoted path and the
        // variant's why text, so the message reports the cause of that damage.
        EXPECT_TRUE(said.startsWith(QStringLiteral("报表模板文件“%1”无法读取：%2。").arg(path, QString::fromUtf8(c.why))))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("report/delivered"))) << said.toStdString();
    }
}

TEST_F(ContractPrintTest, PreviewFromTheDesignerNeedsNoPrintRight)
{
    // Removing both print rights for 系统管理员 makes the menu command refuse with the rights message
    // and open nothing.
    exec(QStringLiteral("update operator set htprint_dqht=0, htprint_htzlinfo=0 where czy='系统管理员'"));
    main->runCommand(QStringLiteral("Menu_Print_CurrentHtinfo"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("对不起，您没有这个权限！")});
    EXPECT_TRUE(script.modalsOpened.isEmpty());

    script.messages.clear();
    // One empty handler per expected preview: the current-contract and all-contracts previews each
    // open one ReportPreview.
    script.onModal([](QDialog *) {});
    script.onModal([](QDialog *) {});
    // PrintFrom::Designer reaches the preview even though the same rights just stopped the menu
    // command.
    previewContractReport(ContractReport::Current, PrintFrom::Designer, main.get());
    previewContractReport(ContractReport::AllContracts, PrintFrom::Designer, main.get());
    EXPECT_EQ(script.modalsOpened, (QStringList{"ReportPreview", "ReportPreview"}));
    EXPECT_TRUE(script.messages.isEmpty());
}

namespace {
// No seed override, so the register is empty in every test of this fixture.
class EmptyRegisterPrintTest : public test::MainWindowTest
{
};
} // namespace

TEST_F(EmptyRegisterPrintTest, EveryReportRefusesWithItsTextAndOpensNothing)
{
    const QString menuContract = QStringLiteral("表格内没有要打印的当前合同信息！");
    const QString designerContract = QStringLiteral("表格内没有要预览的当前合同信息！");
    // For each report, the menu command and the designer preview each add one information box
    // titled 提示. The all-contracts list uses its own wording, every other report uses the
    // current-contract wording, and menu and designer texts differ.
    for (const ContractReportDef &def : contractReports()) {
        const bool list = def.report == ContractReport::AllContracts;
        script.messages.clear();
        main->runCommand(QLatin1String(def.command));
        previewContractReport(def.report, PrintFrom::Designer, main.get());
        test::expectMessages(script, {{list ? QStringLiteral("没有要打印的合同数据！") : menuContract,
                                       QStringLiteral("提示"), ui::Icon::Information},
                                      {list ? QStringLiteral("没有要预览的合同数据！") : designerContract,
                                       QStringLiteral("提示"), ui::Icon::Information}});
    }
    // No report opened a modal, through either path.
    EXPECT_TRUE(script.modalsOpened.isEmpty());
}

TEST_F(EmptyRegisterPrintTest, ExcelExportRefusesAnEmptyGrid)
{
    test::OpenedLinks opened;
    main->runCommand(QStringLiteral("Menu_Print_HtInfoExport"));
    test::expectMessages(script, {{QStringLiteral("表格内没有要导出的合同信息记录！"), QStringLiteral("提示"),
                                   ui::Icon::Information}});
    // No exported file was opened.
    EXPECT_TRUE(opened.targets.isEmpty());
}

TEST_F(ContractPrintTest, ExcelExportAsksFirstAndNoStops)
{
    test::OpenedLinks opened;
    // The first half answers No to the Yes/No prompt from the popup action, and nothing is opened.
    // The second half answers Yes through the menu command, and exactly one .xlsx file is opened.
    script.answer(ui::No);
    main->findChild<QAction *>(QStringLiteral("pop_ExportToExcel"))->trigger();
    test::expectMessages(script, {{QStringLiteral("确实要导出合同信息数据到EXCEL文件吗？"), QStringLiteral("提示"),
                                   ui::Icon::Question}});
    EXPECT_EQ(script.messages.at(0).buttons, ui::Yes | ui::No);
    EXPECT_TRUE(opened.targets.isEmpty());

    script.answer(ui::Yes);
    main->runCommand(QStringLiteral("Menu_Print_HtInfoExport"));
    ASSERT_EQ(opened.targets.size(), 1);
    EXPECT_TRUE(opened.targets.at(0).endsWith(QStringLiteral(".xlsx")));
}

TEST_F(EmptyRegisterPrintTest, TheDesignerSeesEachLinksColumnsWithoutOpeningAPrintQuery)
{
    // This fixture has no seed, so the templates are copied here before the payment report is
    // loaded for design.
    test::copyDeliveredTemplates();
    const auto r = loadContractReportForDesign(contractReportDef(ContractReport::Payments));
    EXPECT_FALSE(r->layout().isEmpty());
    // The payment template exposes six links, RMDBDataSet1 to RMDBDataSet6, in this order.
    EXPECT_EQ(r->linkNames(), (QStringList{"RMDBDataSet1", "RMDBDataSet2", "RMDBDataSet3", "RMDBDataSet4",
                                           "RMDBDataSet5", "RMDBDataSet6"}));
    struct Case
    {
        const char *link;
        const char *column;
    };
    // Spot-checks one or two columns per link. RMDBDataSet1 carries pactinfo columns, and each
    // other link carries a column seeded in one follow-up table.
    for (const Case &c : {Case{"RMDBDataSet1", "htbh"}, Case{"RMDBDataSet1", "htjf_fzr"}, Case{"RMDBDataSet2", "sjje"},
                          Case{"RMDBDataSet3", "htzxqksm"}, Case{"RMDBDataSet4", "bgh"}, Case{"RMDBDataSet5", "wyje"},
                          Case{"RMDBDataSet6", "spyy"}})
        EXPECT_TRUE(r->columnsOf(QLatin1String(c.link)).contains(QLatin1String(c.column))) << c.link << " " << c.column;
    // The field chooser names every column by a caption.
    for (const QString &link : r->linkNames())
        for (const QString &column : r->columnsOf(link))
            EXPECT_FALSE(r->columnCaption(link, column).isEmpty()) << link.toStdString() << " " << column.toStdString();
    // The payment link holds no rows, and the three print queries stay closed.
    EXPECT_EQ(r->link(QStringLiteral("RMDBDataSet2"))->rowCount(), 0);
    for (db::Query *q : {&DM->Uni_dqprint, &DM->Uni_PrintSfkinfo, &DM->Uni_PrintHtspinfo})
        EXPECT_FALSE(q->isOpen());
}
