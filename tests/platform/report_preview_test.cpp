/*
 * Drives a ReportPreview window the way a user would: by keys, tool buttons, the page and zoom
 * boxes, the find edit and wheel events. It works over a 75-row list report that prepares to three
 * A4 pages. The fixture builds a fresh preview for each test, and one test replaces it with a
 * report whose title has a slash. The shared UiScript records message boxes and answers modal
 * dialogs. Tests that swap the save-file or printer-installed handler set it back to empty
 * afterwards, so later tests start from the defaults. Results are read from the preview's own
 * state and from the text and word positions of the PDFs it writes.
 */
#include "platform/report/report_output.h"
#include "platform/report/report_preview.h"
#include "platform/ui/save_file.h"
#include "report_fixture.h"
#include "support/expected_messages.h"
#include "support/pdf_text.h"
#include "support/ui_script.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::report;
using polan::test::child;

namespace {

class ReportPreviewTest : public ::testing::Test
{
public:
    // Gives the report a title before preparing it; the print test later expects that title as the
    // printed PDF's title.
    void SetUp() override
    {
        Report report = listReport(75);
        report.setTitle(QStringLiteral("合同列表"));
        // The preview gets both the report and its pages, prepared once here, so page setup can
        // prepare them again from the report.
        preview = std::make_unique<ReportPreview>(report, report.prepare());
        preview->show();
        // Making the preview the active window lets focus move as it does for a user; the find
        // test checks that Ctrl+F puts focus in FindEdit.
        QApplication::setActiveWindow(preview.get());
        preview->activateWindow();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(preview.get(), Qt::Key(key), modifiers);
    }
    // Picks a zoom from the zoom box as the user does.
    void chooseZoom(const QString &text)
    {
        auto *zoom = child<QComboBox>(preview.get(), "ZoomBox");
        const int index = zoom->findText(text);
        // A fatal assertion inside a helper returns only from the helper, so the calling test goes
        // on and reports the failure there.
        ASSERT_GE(index, 0) << text.toStdString();
        zoom->setCurrentIndex(index);
        // setCurrentIndex emits currentIndexChanged but not activated, which Qt emits only for
        // user choices, so it is emitted by hand here to reach what reacts to a user's pick.
        emit zoom->activated(index);
    }
    // Reads the text of the item the preview's current hit points at; callers use it only where a
    // hit is expected.
    QString hitText() const
    {
        const TextHit hit = preview->currentHit();
        const PreparedPage &page = preview->prepared().pages.at(hit.page);
        return page.text(page.items.at(hit.item));
    }

    // Records every message shown and answers modal dialogs for the whole test; tests read back
    // from it with lastText, expectMessages and unhandledModals.
    test::UiScript script;
    std::unique_ptr<ReportPreview> preview;
};

} // namespace

TEST_F(ReportPreviewTest, PagesTurnByKeyButtonAndPageBox)
{
    // Each step pairs an action with the zero-based page it should leave shown.
    struct Step
    {
        const char *what;
        std::function<void(ReportPreviewTest &)> act;
        int page;
    };
    // With three pages, index 2 is the last: PgDn there and PgUp at index 0 leave the page
    // unchanged. A page box value of 3 is index 2.
    const Step steps[] = {
        {"PgDn", [](ReportPreviewTest &t) { t.key(Qt::Key_PageDown); }, 1},
        {"End", [](ReportPreviewTest &t) { t.key(Qt::Key_End); }, 2},
        {"PgDn at the end", [](ReportPreviewTest &t) { t.key(Qt::Key_PageDown); }, 2},
        {"PgUp", [](ReportPreviewTest &t) { t.key(Qt::Key_PageUp); }, 1},
        {"Home", [](ReportPreviewTest &t) { t.key(Qt::Key_Home); }, 0},
        {"PgUp at the start", [](ReportPreviewTest &t) { t.key(Qt::Key_PageUp); }, 0},
        {"last button", [](ReportPreviewTest &t) { child<QToolButton>(t.preview.get(), "BtnLastPage")->click(); }, 2},
        {"prior button", [](ReportPreviewTest &t) { child<QToolButton>(t.preview.get(), "BtnPriorPage")->click(); }, 1},
        {"page box", [](ReportPreviewTest &t) { child<QSpinBox>(t.preview.get(), "PageBox")->setValue(3); }, 2},
    };
    for (const Step &s : steps) {
        s.act(*this);
        EXPECT_EQ(preview->currentPage(), s.page) << s.what;
        // The page box counts from one, so it shows the index plus one.
        EXPECT_EQ(child<QSpinBox>(preview.get(), "PageBox")->value(), s.page + 1) << s.what;
    }
    // The box's maximum is the page count, 3.
    EXPECT_EQ(child<QSpinBox>(preview.get(), "PageBox")->maximum(), 3);
}

TEST_F(ReportPreviewTest, FindMovesToThePageOfEachHitAndMarksIt)
{
    // Ctrl+F must put the focus in the find edit, so the text typed next is the search.
    key(Qt::Key_F, Qt::ControlModifier);
    auto *find = child<QLineEdit>(preview.get(), "FindEdit");
    EXPECT_TRUE(find->hasFocus());
    find->setText(QStringLiteral("合同47"));
    QTest::keyClick(find, Qt::Key_Return);
    ASSERT_TRUE(preview->currentHit().found());
    // Row 47 lies on the second page, index 1.
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(hitText(), QStringLiteral("47. 合同47"));

    // Only one such row: the next search comes round to the same hit.
    child<QToolButton>(preview.get(), "BtnFind")->click();
    EXPECT_EQ(hitText(), QStringLiteral("47. 合同47"));

    find->setText(QStringLiteral("合计"));
    // F3 searches again with the new text; the total line is on the last page only.
    key(Qt::Key_F3);
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_TRUE(hitText().startsWith(QStringLiteral("合计：75 份")));

    find->setText(QStringLiteral("没有这段文字"));
    child<QToolButton>(preview.get(), "BtnFind")->click();
    EXPECT_EQ(script.lastText(), QStringLiteral("没有找到“没有这段文字”。"));
    // A failed search clears the hit and shows a message naming the text.
    EXPECT_FALSE(preview->currentHit().found());
    EXPECT_EQ(preview->currentPage(), 2); // the page shown stays
}

// The page fits the width the window gives it as it opens, not the width its parts had
// before they were laid out.
TEST_F(ReportPreviewTest, OpensWithThePageAsWideAsItsView)
{
    // Lets the pending layout run, so the widths read below are the final ones.
    QApplication::processEvents();
    auto *canvas = preview->findChild<QWidget *>("PageCanvas");
    auto *scroll = preview->findChild<QAbstractScrollArea *>("PageScroll");
    ASSERT_TRUE(canvas && scroll);
    EXPECT_LE(canvas->width(), scroll->viewport()->width());
    // The canvas may fall up to 8 pixels short of the viewport but never be wider.
    EXPECT_GE(canvas->width(), scroll->viewport()->width() - 8);
}

TEST_F(ReportPreviewTest, ZoomStepsAndFits)
{
    auto *zoom = child<QComboBox>(preview.get(), "ZoomBox");
    chooseZoom("100%");
    // The pixels per millimetre at 100% is the base that the other zooms are checked against.
    const double hundred = preview->pixelsPerMm();
    // + and - walk the percentages listed in the box: 100 goes to 125, and two steps down from
    // there reach 75.
    key(Qt::Key_Plus);
    EXPECT_NEAR(preview->pixelsPerMm(), hundred * 1.25, 0.01);
    EXPECT_EQ(zoom->currentText(), "125%");
    key(Qt::Key_Minus);
    key(Qt::Key_Minus);
    EXPECT_NEAR(preview->pixelsPerMm(), hundred * 0.75, 0.01);

    // Ctrl with the wheel zooms like + and -.
    QWidget *viewport = static_cast<QAbstractScrollArea *>(preview->findChild<QWidget *>("PageScroll"))->viewport();
    auto wheel = [viewport](int delta) {
        // An angle delta of 120 is one wheel notch. With Ctrl held, +120 steps up from 75 to 100
        // and -120 steps back down.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    wheel(120);
    EXPECT_NEAR(preview->pixelsPerMm(), hundred, 0.01);
    wheel(-120);
    EXPECT_NEAR(preview->pixelsPerMm(), hundred * 0.75, 0.01);

    // A known window size gives both fit modes a fixed viewport to fit against.
    preview->resize(900, 700);
    chooseZoom("整页");
    auto *canvas = preview->findChild<QWidget *>("PageCanvas");
    auto *scroll = preview->findChild<QWidget *>("PageScroll");
    ASSERT_TRUE(canvas && scroll);
    EXPECT_LE(canvas->height(), scroll->height());
    chooseZoom("页宽");
    EXPECT_LE(canvas->width(), scroll->width());
    EXPECT_GT(canvas->height(), scroll->height()); // A4 portrait is taller than wide
}

TEST_F(ReportPreviewTest, ExportsAPdfThroughTheSaveDialog)
{
    Report report = listReport(75);
    // A file name cannot hold "/", so the suggested name is expected with "_" in its place.
    report.setTitle(QStringLiteral("合同/资料列表"));
    const QString expectedTitle = QStringLiteral("合同_资料列表");
    preview = std::make_unique<ReportPreview>(report, report.prepare());
    preview->show();
    QTemporaryDir dir;
    ui::FileDialogRequest asked;
    // Stands in for the save dialog: it keeps the request for the checks below and answers with a
    // path in the temporary folder.
    ui::setSaveFileHandler([&](const ui::FileDialogRequest &request) {
        asked = request;
        return dir.filePath("报表.pdf");
    });
    child<QToolButton>(preview.get(), "BtnExportPdf")->click();
    // An empty handler restores the default for later tests.
    ui::setSaveFileHandler({});
    EXPECT_EQ(asked.title, QStringLiteral("导出PDF文件"));
    EXPECT_EQ(asked.filter, QStringLiteral("PDF 文件 (*.pdf)"));
    // Offered in the documents folder, named by the report's title (a file name
    // cannot hold "/") and the day.
    EXPECT_EQ(asked.startFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
                                     + expectedTitle + QLatin1Char('-')
                                     + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf"));
    test::expectMessages(script, {{QStringLiteral("已导出到文件：") + dir.filePath("报表.pdf"), QStringLiteral("提示"),
                                   ui::Icon::Information}});
    const QStringList pages = test::pdfPages(dir.filePath("报表.pdf"));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("第 3 页 共 3 页")));
}

TEST_F(ReportPreviewTest, APdfThatCannotBeWrittenSaysWhyAndWhatToDo)
{
    QTemporaryDir dir;
    // The folder does not exist, so the write fails and the message carries the system's reason.
    const QString path = dir.filePath("没有的文件夹/报表.pdf");
    ui::setSaveFileHandler([&](const ui::FileDialogRequest &) { return path; });
    child<QToolButton>(preview.get(), "BtnExportPdf")->click();
    ui::setSaveFileHandler({});
    test::expectMessages(script, {{QStringLiteral("无法写入文件“") + path
                                       + QStringLiteral("”：文件或文件夹不存在。请确认路径正确后再试。"
                                                        "\n详细信息：No such file or directory"),
                                   QStringLiteral("提示"), ui::Icon::Warning}});
    // A failed export leaves no file behind, not even a partial one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ReportPreviewTest, PageSetupPreparesThePagesAgain)
{
    // Answers the page setup dialog by switching to landscape and accepting.
    script.onModal([](QDialog *d) {
        auto *setup = qobject_cast<QPageSetupDialog *>(d);
        ASSERT_TRUE(setup);
        setup->printer()->setPageOrientation(QPageLayout::Landscape);
        d->accept();
    });
    child<QToolButton>(preview.get(), "BtnPageSetup")->click();
    EXPECT_EQ(preview->prepared().page.orientation, QPageLayout::Landscape);
    // A4 landscape is 210 mm high; with 15 mm margins at top and bottom, 180 mm remain.
    EXPECT_EQ(preview->prepared().pageCount(), 4); // 180 mm of landscape height hold fewer rows
    EXPECT_TRUE(preview->prepared().pageText(3).contains(QStringLiteral("第 4 页 共 4 页")));

    // A cancelled dialog leaves the prepared pages as they were.
    script.onModal([](QDialog *d) { d->reject(); }); // cancelled: nothing changes
    child<QToolButton>(preview.get(), "BtnPageSetup")->click();
    EXPECT_EQ(preview->prepared().pageCount(), 4);
}

TEST_F(ReportPreviewTest, PrintsThePagesTypedWhereThePdfHasThemUnderTheReportsTitle)
{
    // Pretends that a printer is installed, so the print dialog opens.
    setPrinterInstalledHandler([] { return true; });
    QTemporaryDir dir;
    const QString exported = dir.filePath("exported.pdf");
    ui::setSaveFileHandler([&](const ui::FileDialogRequest &) { return exported; });
    // The exported PDF is the reference that the printed pages are compared with.
    child<QToolButton>(preview.get(), "BtnExportPdf")->click();
    ui::setSaveFileHandler({});

    const QString printed = dir.filePath("printed.pdf");
    script.onModal([&](QDialog *d) {
        auto *print = qobject_cast<QPrintDialog *>(d);
        ASSERT_TRUE(print);
        // Printing into a PDF file lets the printed pages be read back.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(printed);
        print->printer()->setPrintRange(QPrinter::PageRange);
        // Printing pages 1 and 3 gives a two-page file whose pages map to exported pages 0 and 2.
        print->printer()->setPageRanges(QPageRanges::fromString(QStringLiteral("1,3")));
        d->setResult(QDialog::Accepted); // accept() would read the settings back from its widgets
    });
    child<QToolButton>(preview.get(), "BtnPrint")->click();
    setPrinterInstalledHandler({});

    EXPECT_EQ(test::pdfTitle(printed), QStringLiteral("合同列表"));
    const QVector<QVector<test::PdfWord>> paper = test::pdfWords(printed);
    const QVector<QVector<test::PdfWord>> pdf = test::pdfWords(exported);
    ASSERT_EQ(paper.size(), 2);
    ASSERT_EQ(pdf.size(), 3);
    const int exportedPage[] = {0, 2};
    for (int page = 0; page < 2; ++page) {
        const QVector<test::PdfWord> &want = pdf.at(exportedPage[page]);
        ASSERT_EQ(paper.at(page).size(), want.size()) << "printed page " << page + 1;
        // Checks that each compared page really holds words, so matching sizes cannot both be
        // zero.
        ASSERT_GT(want.size(), 20);
        for (int i = 0; i < want.size(); ++i) {
            const test::PdfWord &word = paper.at(page).at(i);
            EXPECT_EQ(word.text, want.at(i).text);
            // A quarter of a millimetre is 0.7 points.
            EXPECT_NEAR(word.x, want.at(i).x, 0.7) << word.text.toStdString();
            EXPECT_NEAR(word.y, want.at(i).y, 0.7) << word.text.toStdString();
        }
    }
    // The second printed sheet is report page 3, so its footer still reads 第 3 页 共 3 页.
    EXPECT_TRUE(test::pdfPages(printed).at(1).contains(QStringLiteral("第 3 页 共 3 页")));
}

TEST_F(ReportPreviewTest, WithoutAPrinterPrintingSaysSoAndOffersThePdf)
{
    setPrinterInstalledHandler([] { return false; });
    QTemporaryDir dir;
    const QString path = dir.filePath("报表.pdf");
    ui::setSaveFileHandler([&](const ui::FileDialogRequest &) { return path; });
    // The first answer is No, so nothing is exported. The second is Yes, which exports through the
    // save handler.
    script.answer(ui::No);
    child<QToolButton>(preview.get(), "BtnPrint")->click();
    EXPECT_FALSE(QFile::exists(path));
    script.answer(ui::Yes);
    child<QToolButton>(preview.get(), "BtnPrint")->click();
    ui::setSaveFileHandler({});
    setPrinterInstalledHandler({});
    // No modal was left unanswered, so no print dialog opened without a printer.
    EXPECT_EQ(script.unhandledModals, 0) << "no print dialog without a printer";
    const QString message = QStringLiteral("本机没有安装打印机，无法打印。\n是否导出为PDF文件？");
    // The question appears once for each click, and the information message follows only the
    // export.
    test::expectMessages(script, {{message, QStringLiteral("打印"), ui::Icon::Question},
                                  {message, QStringLiteral("打印"), ui::Icon::Question},
                                  {QStringLiteral("已导出到文件：") + QDir::toNativeSeparators(path),
                                   QStringLiteral("提示"), ui::Icon::Information}});
    EXPECT_EQ(test::pdfPages(path).size(), 3);
}

TEST_F(ReportPreviewTest, EscCloses)
{
    // Esc hides the preview.
    key(Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
}
