// Printing the result windows through their delivered templates.
#include "app/vmdata.h"
#include "platform/report/design_document.h"
#include "platform/report/design_properties.h"
#include "platform/report/report_designer.h"
#include "platform/report/report_preview.h"
#include "platform/ui/save_file.h"
#include "stats/payment_details.h"
#include "stats/payment_summaries.h"
#include "stats/record_queries.h"
#include "stats/result_window_fixture.h"
#include "support/expected_messages.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {

// One result window, with what its printed page must contain and its refusal to print an empty
// grid.
struct PrintCase
{
    const char *name;
    // Returns the window description; its reportFile names the template to copy.
    const ResultWindowMember &(*member)();
    const char *shown;   // a value of the fixture the printed rows show
    const char *title;   // the window's caption, printed as the report's title
    const char *refusal; // of printing an empty grid
};

void PrintTo(const PrintCase &c, std::ostream *os) { *os << c.name; }

using test::query;
using test::summary;

// Each shown value comes from seed(). The contract summary prints the invoiced 1234.50 with a
// thousands separator.
const PrintCase Cases[] = {
    {"PaymentDetails", &paymentDetailMember, "SF-1", "合同收付款明细统计", "没有要打印的合同收付款明细数据！"},
    {"SummaryByContract", &summary<PaymentSummary::ByContract>, "1,234.50", "合同收付款汇总统计",
     "没有要打印的合同收付款汇总(按合同编号)数据！"},
    {"SummaryByParty", &summary<PaymentSummary::ByParty>, "甲公司", "往来单位收付款汇总统计",
     "没有要打印的往来单位收付款汇总数据！"},
    {"SummaryBySalesperson", &summary<PaymentSummary::BySalesperson>, "张三", "业务员业绩汇总",
     "没有要打印的业务员业绩汇总数据！"},
    {"Execution", &query<RecordQuery::Execution>, "ZX-1", "合同执行情况查询", "没有要打印的合同执行情况数据！"},
    {"Change", &query<RecordQuery::Change>, "BG-1", "合同变更情况查询", "没有要打印的合同变更情况数据！"},
    {"Breach", &query<RecordQuery::Breach>, "WY-1", "合同违约情况查询", "没有要打印的合同违约情况数据！"},
    {"Claim", &query<RecordQuery::Claim>, "SP-1", "合同索赔情况查询", "没有要打印的合同索赔情况数据！"},
};

class ResultPrintTest : public test::ResultWindowFixture, public ::testing::WithParamInterface<PrintCase>
{
protected:
    // Copies the window's delivered template from POLAN_PROGRAM_DIR into the fixture folder's
    // report directory, so the window loads and saves that copy.
    void SetUp() override
    {
        ResultWindowFixture::SetUp();
        // The delivered templates, as the build puts them beside the program.
        QDir(folder->path()).mkdir(QStringLiteral("report"));
        const QString file = QStringLiteral("report/") + GetParam().member().reportFile;
        QFile::copy(QStringLiteral(POLAN_PROGRAM_DIR "/") + file, folder->path() + file);
    }
    void TearDown() override
    {
        // Clears the save-file handler so a later test does not get this test's PDF path.
        ui::setSaveFileHandler({});
        ResultWindowFixture::TearDown();
    }
    void seed()
    {
        // One contract with htsfgd 0 and two payments. SF-2 has zero amounts, so the invoiced sum
        // stays 1234.50.
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, htfl, htje, sfklx, htjf, htyf, ywy, htsfgd) values "
                            "('HT-1', '办公楼工程', '工程', 2000, '收款', '甲公司', '乙公司', '张三', 0)"));
        exec(QStringLiteral("insert into sfkjl(htbh, sfbh, sjje, fpje) values ('HT-1', 'SF-1', 765.50, 1234.50),"
                            "('HT-1', 'SF-2', 0, 0)"));
        // One row in each record table gives every record query window one row.
        exec(QStringLiteral("insert into htzxqk(htbh, zxjd) values ('HT-1', 'ZX-1')"));
        exec(QStringLiteral("insert into htbgqk(htbh, bgbh) values ('HT-1', 'BG-1')"));
        exec(QStringLiteral("insert into htwyqk(htbh, wybh, wyje) values ('HT-1', 'WY-1', 1234.50)"));
        exec(QStringLiteral("insert into htspqk(htbh, spbh, spje) values ('HT-1', 'SP-1', 1234.50)"));
    }
    ResultWindow &open() { return openWindow(GetParam().member()); }
};

TEST_P(ResultPrintTest, TheTemplateUsesColumnsOfTheRowsAndPrintsThemWithTitleAndCount)
{
    seed();
    ResultWindow &w = open();
    QFile file(w.reportPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << w.reportPath().toStdString();
    const QString layout = QString::fromUtf8(file.readAll());
    // Matches RMDBDataSet1.\"field\" as the template text writes it, with escaped quotes, and
    // captures the field name.
    const QRegularExpression reference(QStringLiteral("RMDBDataSet1\\.\\\\\"(\\w+)\\\\\""));
    int references = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(layout)) {
        ++references;
        EXPECT_GE(DM->UniQuery.fieldIndex(m.captured(1)), 0) << m.captured(1).toStdString();
    }
    // More than three matches shows the pattern actually found the template's field references.
    EXPECT_GT(references, 3);

    QString printed;
    script.onModal([&printed](QDialog *d) {
        auto *preview = qobject_cast<report::ReportPreview *>(d);
        ASSERT_NE(preview, nullptr);
        printed = preview->prepared().pageText(0);
    });
    test::child<QToolButton>(&w, "TBtnPrint")->click();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().title))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(GetParam().shown))) << printed.toStdString();
    // The printed footer gives the loaded row count as "合计：N 条".
    EXPECT_TRUE(printed.contains(QStringLiteral("合计：%1 条").arg(DM->UniQuery.recordCount()))) << printed.toStdString();
}

TEST_P(ResultPrintTest, PrintRefusesAnEmptyGridWithItsMessage)
{
    ResultWindow &w = open();
    test::child<QToolButton>(&w, "TBtnPrint")->click();
    // An empty grid opens no preview at all.
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    test::expectMessages(script, {{QString::fromUtf8(GetParam().refusal), QStringLiteral("提示"), ui::Icon::Information}});
}

TEST_P(ResultPrintTest, DesignOpensOnTheTemplateWithoutRowsAndWhatItSavesIsPrintedNext)
{
    // No seed, so the designer opens on the template with no rows loaded.
    ResultWindow &w = open();
    const ResultWindowMember &member = w.member();
    script.onModal([&member](QDialog *d) {
        auto *designer = qobject_cast<report::ReportDesigner *>(d);
        ASSERT_NE(designer, nullptr);
        report::DesignDocument *document = designer->document();
        const report::ReportObject *title = document->layout().findObject(QStringLiteral("Title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, member.caption);
        // The field chooser offers the member's columns under the grid's link.
        const QString first = member.columns[0].title + QStringLiteral("（%1）").arg(member.columns[0].field);
        auto *panel = test::child<report::DesignProperties>(designer, "DesignProperties");
        auto *columns = test::child<QListWidget>(panel, "LstColumns");
        EXPECT_FALSE(columns->findItems(first, Qt::MatchExactly).isEmpty()) << first.toStdString();
        // Every column of the rows by a caption, the hidden ones too.
        for (int i = 0; i < columns->count(); ++i)
            EXPECT_TRUE(columns->item(i)->text().endsWith(
                QStringLiteral("（%1）").arg(columns->item(i)->data(Qt::UserRole).toString())))
                << columns->item(i)->text().toStdString();
        // Changes the first selected object's text, saves and accepts; the saved template is what
        // the next print uses.
        document->select({{0, 0}});
        document->setText(QStringLiteral("改过的标题"));
        designer->action("ActSave")->trigger();
        designer->accept();
    });
    test::child<QToolButton>(&w, "TBtnReportSet")->click();
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();

    // Rows are seeded after the design and loaded by refresh, so the print has rows to show.
    seed();
    test::child<QToolButton>(&w, "TBtnRefresh")->click();
    QString printed;
    script.onModal([&printed](QDialog *d) { printed = static_cast<report::ReportPreview *>(d)->prepared().pageText(0); });
    test::child<QToolButton>(&w, "TBtnPrint")->click();
    EXPECT_TRUE(printed.contains(QStringLiteral("改过的标题"))) << printed.toStdString();
    EXPECT_EQ(script.modalsOpened, (QStringList{"ReportDesigner", "ReportPreview"}));
}

TEST_P(ResultPrintTest, ThePdfCarriesTheWindowsTitle)
{
    seed();
    ResultWindow &w = open();
    const QString pdf = folder->path() + QStringLiteral("统计.pdf");
    ui::setSaveFileHandler([&pdf](const ui::FileDialogRequest &) { return pdf; });
    // Exports from the preview through its PDF button, which writes to the path the handler
    // returns.
    script.onModal([](QDialog *d) { test::child<QToolButton>(d, "BtnExportPdf")->click(); });
    test::child<QToolButton>(&w, "TBtnPrint")->click();
    EXPECT_EQ(test::pdfTitle(pdf), w.member().caption);
    // The title check would pass vacuously if the caption were empty.
    EXPECT_FALSE(w.member().caption.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Members, ResultPrintTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PrintCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

// Reuses the print fixture and seed, and is instantiated only with the payment-details case.
class PaymentDetailPdfTest : public ResultPrintTest
{
};

TEST_P(PaymentDetailPdfTest, ThePreviewWritesThePrintedRowsAndSumsToAPdf)
{
    seed();
    ResultWindow &w = open();
    const QString pdf = folder->path() + QStringLiteral("明细.pdf");
    ui::setSaveFileHandler([&pdf](const ui::FileDialogRequest &) { return pdf; });
    script.onModal([](QDialog *d) { d->findChild<QToolButton *>(QStringLiteral("BtnExportPdf"))->click(); });
    test::child<QToolButton>(&w, "TBtnPrint")->click();
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("合同收付款明细统计"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SF-2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("办公楼工程"))) << text.toStdString();
    // SF-2 adds nothing, so 1234.50 is both the row's invoiced amount and its sum.
    EXPECT_TRUE(text.contains(QStringLiteral("1,234.50"))) << text.toStdString(); // invoiced, row and sum
    EXPECT_TRUE(text.contains(QStringLiteral("765.50"))) << text.toStdString();
    // Both seeded payments are printed.
    EXPECT_TRUE(text.contains(QStringLiteral("合计：2 条"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pdf, PaymentDetailPdfTest, ::testing::Values(Cases[0]),
                         [](const ::testing::TestParamInfo<PrintCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

} // namespace
