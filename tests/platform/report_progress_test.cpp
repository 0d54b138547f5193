// Long reports: preparation and output say how far they are and stop at 取消, and a
// stop leaves nothing half done behind; every PDF carries its report's title.
#include "platform/report/report_file.h"
#include "platform/report/report_output.h"
#include "platform/report/report_preview.h"
#include "platform/ui/progress_window.h"
#include "platform/ui/save_file.h"
#include "report_fixture.h"
#include "support/pdf_text.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace polan;
using namespace polan::report;
using polan::test::child;

namespace {

// Presses 取消 in the progress window as soon as the work first lets events through;
// counts the windows it found.
void cancelAtFirstStep(int &found)
{
    QTimer::singleShot(0, [&found] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<ui::ProgressWindow *>(w)) {
                ++found;
                child<QPushButton>(progress, "BtnCancel")->click();
            }
    });
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ReportProgress, PreparationCountsTheMasterRowsOfBothPassesAndStopsWhenTold)
{
    const Report report = listReport(50);
    QVector<qint64> done;
    qint64 total = 0;
    const std::optional<PreparedReport> prepared = report.prepare([&](qint64 d, qint64 t) {
        done.append(d);
        total = t;
        return true;
    });
    ASSERT_TRUE(prepared);
    EXPECT_EQ(total, 100);
    // Asked again at each new page, with the rows done so far.
    EXPECT_TRUE(std::is_sorted(done.cbegin(), done.cend()));
    const QSet<qint64> rows(done.cbegin(), done.cend());
    EXPECT_EQ(rows.size(), 100);
    EXPECT_EQ(done.size(), 100 + 2 * (prepared->pageCount() - 1));
    EXPECT_EQ(done.first(), 1);
    EXPECT_EQ(done.last(), 100);
    const PreparedReport plain = report.prepare();
    ASSERT_EQ(prepared->pageCount(), plain.pageCount());
    for (int page = 0; page < plain.pageCount(); ++page)
        EXPECT_EQ(prepared->pageText(page), plain.pageText(page));

    qint64 last = 0;
    EXPECT_FALSE(report.prepare([&](qint64 d, qint64) {
        last = d;
        return d < 30; // stops in the first pass
    }));
    EXPECT_EQ(last, 30);
}

// A report whose pages come from one row's details, or from no master rows at all,
// still stops at each new page when told.
TEST(ReportProgress, PreparationWithoutMasterRowsStopsAtANewPage)
{
    Report report;
    report.setLayout(listTemplate());
    report.layout().bands[2].kind = BandKind::DetailData;
    report.bind("RMDBDataSet1", numberedRows(200));
    ASSERT_GT(report.prepare().pageCount(), 3);
    int asked = 0;
    QString error;
    EXPECT_FALSE(report.prepare(
        [&](qint64 done, qint64 total) {
            EXPECT_EQ(done, 0);
            EXPECT_EQ(total, 0);
            return ++asked < 3;
        },
        &error));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST(ReportProgress, StoppingThePreparationShowsNoPreview)
{
    test::UiScript script;
    int found = 0;
    cancelAtFirstStep(found);
    listReport(200).showPreview();
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_TRUE(script.messages.isEmpty());
}

class ReportOutputProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report = listReport(75);
        report.setTitle(QStringLiteral("合同资料列表"));
        preview = std::make_unique<ReportPreview>(report, report.prepare());
        preview->show();
    }
    void TearDown() override { ui::setSaveFileHandler({}); }
    void exportTo(const QString &path)
    {
        ui::setSaveFileHandler([path](const ui::FileDialogRequest &) { return path; });
        child<QToolButton>(preview.get(), "BtnExportPdf")->click();
    }

    test::UiScript script;
    QTemporaryDir dir;
    Report report;
    std::unique_ptr<ReportPreview> preview;
};

TEST_F(ReportOutputProgressTest, AStoppedPdfLeavesTheFileThatWasThere)
{
    const QString path = dir.filePath("合同.pdf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the PDF written yesterday");
    }
    int found = 0;
    cancelAtFirstStep(found);
    exportTo(path);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(contents(path), QByteArray("the PDF written yesterday"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"合同.pdf"}); // nothing half-written beside it
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();

    // Not stopped, the new one takes its place.
    exportTo(path);
    EXPECT_EQ(test::pdfPages(path).size(), 3);
}

TEST_F(ReportOutputProgressTest, AStoppedPageSetUpKeepsThePagesShown)
{
    script.onModal([](QDialog *d) {
        static_cast<QPageSetupDialog *>(d)->printer()->setPageOrientation(QPageLayout::Landscape);
        d->accept();
    });
    int found = 0;
    cancelAtFirstStep(found);
    child<QToolButton>(preview.get(), "BtnPageSetup")->click();
    EXPECT_EQ(found, 1);
    EXPECT_EQ(preview->prepared().page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(preview->prepared().pageCount(), 3);
    EXPECT_TRUE(preview->prepared().pageText(2).contains(QStringLiteral("第 3 页 共 3 页")));
}

TEST_F(ReportOutputProgressTest, ThePdfCarriesTheReportsTitle)
{
    exportTo(dir.filePath("列表.pdf"));
    EXPECT_EQ(test::pdfTitle(dir.filePath("列表.pdf")), QStringLiteral("合同资料列表"));

    // Without a title of its own a report is known by its template's name.
    Report untitled = listReport(3);
    ASSERT_TRUE(saveTemplate(untitled.layout(), dir.filePath("AllHtInfo.rmf")));
    ASSERT_TRUE(untitled.loadFromFile(dir.filePath("AllHtInfo.rmf")));
    ASSERT_TRUE(untitled.exportPdf(dir.filePath("无标题.pdf")));
    EXPECT_EQ(test::pdfTitle(dir.filePath("无标题.pdf")), QStringLiteral("AllHtInfo"));
}

TEST(ReportProgress, AReportThatCannotBeLaidOutIsExplainedNotShown)
{
    test::UiScript script;
    Report report = listReport(3);
    report.layout().bands[1].height = 150; // page header
    report.layout().bands[3].height = 115; // page footer: 2 mm left between
    report.layout().bands[2].objects[1].stretch = true;
    report.layout().bands[2].objects[1].style.wordWrap = true;
    report.showPreview();
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("“主数据”栏在一张空白页上也放不下")))
        << script.lastText().toStdString();
}
