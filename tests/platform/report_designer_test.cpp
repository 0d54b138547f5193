// The designer window: the mouse, the keys, the tool bar and the property panel
// change the template, and what is saved is what the next print shows.
#include "platform/report/design_canvas.h"
#include "platform/report/design_document.h"
#include "platform/report/design_properties.h"
#include "platform/report/object_kinds.h"
#include "platform/report/report_designer.h"
#include "platform/report/report_file.h"
#include "platform/report/report_preview.h"
#include "report_fixture.h"
#include "support/pdf_text.h"
#include "support/ui_script.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::report;
using polan::test::child;

namespace {

// Each test saves listTemplate to a temporary file, loads it with three numbered rows bound to
// RMDBDataSet1, and opens a designer on it. canvas and document are raw pointers into that
// designer and must be taken again whenever a test replaces it.
class ReportDesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("AllHtInfo.rmf");
        ASSERT_TRUE(saveTemplate(listTemplate(), path));
        report.loadFromFile(path);
        report.bind("RMDBDataSet1", numberedRows(3));
        designer = std::make_unique<ReportDesigner>(report);
        designer->show();
        // Showing the window and making it active lets focus and keys reach the canvas as they
        // would in a user's window.
        QApplication::setActiveWindow(designer.get());
        canvas = child<DesignCanvas>(designer.get(), "DesignCanvas");
        document = designer->document();
    }

    // The pixel of a point of design space, and a drag between two such points.
    QPoint at(const QPointF &mm) const { return canvas->toPixel(mm).toPoint(); }
    // The middle of an object in design space, where a user would press to pick it.
    QPointF centre(const ObjectRef &ref) const { return document->objectRect(ref).center(); }
    // The move to the midpoint before the end gives the canvas a move with the button held down,
    // as a user's drag does.
    void drag(const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, at(from));
        QTest::mouseMove(canvas, at((from + to) / 2));
        QTest::mouseMove(canvas, at(to));
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, at(to));
    }
    void click(const QPointF &mm, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(canvas, Qt::LeftButton, modifiers, at(mm));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Focus first, so the canvas holds the focus a user's click would have given it.
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key(key), modifiers);
    }
    // Reads from report.layout(), the Report the designer edits, so a check sees changes without
    // saving.
    QRectF geometry(const QString &name) const { return report.layout().findObject(name)->geometry; }

    // Records the message boxes and modal dialogs the designer opens and gives their answers, as
    // the tests' uses of messages, onModal and answer show.
    test::UiScript script;
    QTemporaryDir dir;
    QString path;
    Report report;
    std::unique_ptr<ReportDesigner> designer;
    DesignCanvas *canvas = nullptr;
    DesignDocument *document = nullptr;
};

TEST_F(ReportDesignerTest, ATitleMovedWithTheMouseAndRetypedPrintsChangedAfterSaving)
{
    const ObjectRef title{0, 0};
    // The title's top-left (0, 0) moves by (20.4, 2.2) and snaps to (20, 2.5).
    drag(centre(title), centre(title) + QPointF(20.4, 2.2));
    EXPECT_EQ(geometry("Title").topLeft(), QPointF(20, 2.5));

    // The panel's text box and its apply button edit the selected title, as a user would.
    test::child<QPlainTextEdit>(child<DesignProperties>(designer.get(), "DesignProperties"), "MemoText")->setPlainText("合同台账一览");
    test::child<QPushButton>(child<DesignProperties>(designer.get(), "DesignProperties"), "BtnApplyText")->click();
    // ActSave writes the file and clears the modified flag.
    designer->action("ActSave")->trigger();
    EXPECT_FALSE(document->isModified());

    // The next print reads the file again.
    Report next;
    next.loadFromFile(path);
    next.bind("RMDBDataSet1", numberedRows(3));
    EXPECT_EQ(next.layout().findObject("Title")->geometry, QRectF(20, 2.5, 180, 12));
    const QString pdf = dir.filePath("after.pdf");
    ASSERT_TRUE(next.exportPdf(pdf));
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains("合同台账一览")) << text.toStdString();
    EXPECT_FALSE(text.contains("合同资料列表"));
    EXPECT_TRUE(text.contains("HT0003"));
}

TEST_F(ReportDesignerTest, RubberBandAndCtrlClickSelectSeveralThatTheKeysMoveAndResize)
{
    const double dataTop = document->bandTop(2);
    // The rubber band starts on empty space left of the page, at x = -3, and covers both fields of
    // the data band.
    drag(QPointF(-3, dataTop + 2), QPointF(150, dataTop + 6)); // over both fields of the data band
    ASSERT_EQ(document->selection().size(), 2);
    click(centre({0, 0}), Qt::ControlModifier);
    ASSERT_EQ(document->selection().size(), 3);
    EXPECT_EQ(child<QLabel>(designer.get(), "LblSelected")->text(), "已选择 3 个对象");

    // Each Right key moves the whole selection 2.5 mm: the title from 0 to 5 and the second data
    // field from 40 to 45.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(geometry("Title").left(), 5);
    EXPECT_EQ(report.layout().bands.at(2).objects.at(1).geometry.left(), 45);
    // Shift+Down grows each height by 2.5, the title's from 12 to 14.5.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(geometry("Title").height(), 14.5);

    // The undo action's text names the step it would take back. After one undo, the redo action
    // names it instead.
    EXPECT_EQ(designer->action("ActUndo")->text(), "撤销(&U) 改变大小");
    designer->action("ActUndo")->trigger(); // the resize
    EXPECT_EQ(designer->action("ActRedo")->text(), "重做(&R) 改变大小");
    designer->action("ActUndo")->trigger(); // both steps right, as one
    // The title is back at (0, 0, 180, 12), its place in the loaded template.
    EXPECT_EQ(geometry("Title"), QRectF(0, 0, 180, 12));
    designer->action("ActRedo")->trigger();
    EXPECT_EQ(geometry("Title").left(), 5);
}

TEST_F(ReportDesignerTest, TabWalksTheObjectsForTheKeyboard)
{
    // Tab starts at the first object and walks them in band order; Shift+Tab walks back.
    key(Qt::Key_Tab);
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{0, 0}}));
    key(Qt::Key_Tab);
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{1, 0}}));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ShiftModifier); // round to the last, the summary's text
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{4, 0}}));
    // Right moves the summary's text from 0 to 2.5, so the keys act on what Tab selected.
    key(Qt::Key_Right);
    EXPECT_EQ(report.layout().bands.at(4).objects.at(0).geometry.left(), 2.5);
}

TEST_F(ReportDesignerTest, HandlesResizeAndTheBandEdgeSetsTheBandHeight)
{
    click(centre({1, 0})); // the column head "合同编号", 40 x 8
    const QRectF head = document->objectRect({1, 0});
    // Pressing on the right edge of the selected 40 mm head and dragging 9.9 mm gives 49.9,
    // snapped to width 50.
    drag(QPointF(head.right(), head.center().y()), QPointF(head.right() + 9.9, head.center().y()));
    EXPECT_EQ(report.layout().bands.at(1).objects.at(0).geometry, QRectF(0, 0, 50, 8));

    const double bottom = document->bandTop(2) + report.layout().bands.at(2).height;
    // Dragging the data band's bottom edge down 4.1 mm sets its height, snapped onto the 2.5 grid
    // at 12.5.
    drag(QPointF(170, bottom), QPointF(170, bottom + 4.1));
    EXPECT_EQ(report.layout().bands.at(2).height, 12.5);
}

TEST_F(ReportDesignerTest, ToolsPlaceObjectsWhereTheUserClicks)
{
    const double summaryTop = document->bandTop(4);
    // For each object kind the tool arms insertion for one click. The click at (120.6, 0.4) into
    // the summary lands at (120, 0), insertion disarms, and Delete removes the new object, so only
    // the summary's own object remains.
    for (const ObjectKindTraits &k : objectKinds()) {
        SCOPED_TRACE(k.toolAction);
        ASSERT_TRUE(designer->action(k.toolAction));
        designer->action(k.toolAction)->trigger();
        ASSERT_TRUE(canvas->insertionArmed());
        click(QPointF(120.6, summaryTop + 0.4));
        const ReportObject &added = report.layout().bands.at(4).objects.last();
        EXPECT_EQ(added.kind, k.kind);
        // Kinds with text start with the same placeholder text, and the others have none.
        EXPECT_EQ(added.text, k.hasText ? QStringLiteral("文本") : QString());
        EXPECT_EQ(added.geometry.topLeft(), QPointF(120, 0));
        EXPECT_FALSE(canvas->insertionArmed());
        key(Qt::Key_Delete);
    }
    EXPECT_EQ(report.layout().bands.at(4).objects.size(), 1);
}

TEST_F(ReportDesignerTest, TheFieldChooserListsEachLinksColumnsAndPlacesTheChosenField)
{
    DesignProperties *panel = child<DesignProperties>(designer.get(), "DesignProperties");
    EXPECT_EQ(test::child<QComboBox>(panel, "CmbLink")->currentText(), "RMDBDataSet1");
    ASSERT_EQ(test::child<QListWidget>(panel, "LstColumns")->count(), 3);
    EXPECT_EQ(test::child<QListWidget>(panel, "LstColumns")->item(2)->text(), "htje");

    // With no column chosen, ActAddField shows a message and leaves insertion unarmed.
    designer->action("ActAddField")->trigger(); // no column chosen yet
    EXPECT_EQ(script.lastText(), "请先在右侧的字段列表中选择要添加的字段！");
    EXPECT_FALSE(canvas->insertionArmed());

    test::child<QListWidget>(panel, "LstColumns")->setCurrentRow(2);
    designer->action("ActAddField")->trigger();
    // After htje is picked, the next click places a field holding its reference.
    click(QPointF(140, document->bandTop(2) + 1));
    EXPECT_EQ(report.layout().bands.at(2).objects.last().text, "[RMDBDataSet1.\"htje\"]");

    // Into an existing text, at the cursor.
    click(centre({0, 0}));
    // With the cursor at the end of the title's text, BtnInsertField appends the reference of
    // column 0 there.
    test::child<QPlainTextEdit>(panel, "MemoText")->moveCursor(QTextCursor::End);
    test::child<QListWidget>(panel, "LstColumns")->setCurrentRow(0);
    test::child<QPushButton>(panel, "BtnInsertField")->click();
    EXPECT_EQ(geometry("Title").isValid(), true);
    EXPECT_EQ(report.layout().findObject("Title")->text, "合同资料列表[RMDBDataSet1.\"htbh\"]");
}

TEST_F(ReportDesignerTest, EnteringADataBandOffersItsLinksColumns)
{
    report.bind("RMDBDataSet2", std::make_shared<TableLink>(QStringList{"sfbh", "sjje"}, QVector<QVector<QVariant>>{}));
    designer = std::make_unique<ReportDesigner>(report); // the panel lists the links bound when it opens
    // The old canvas and document pointers belonged to the replaced designer, so they are taken
    // again from the new one.
    canvas = child<DesignCanvas>(designer.get(), "DesignCanvas");
    document = designer->document();
    // Band 2 is tied to RMDBDataSet2 while the panel shows RMDBDataSet1. Clicking into the band
    // switches the chooser to the band's link and its columns.
    document->setBandLink(2, "RMDBDataSet2");
    DesignProperties *panel = child<DesignProperties>(designer.get(), "DesignProperties");
    test::child<QComboBox>(panel, "CmbLink")->setCurrentText("RMDBDataSet1");
    click(centre({2, 0}));
    EXPECT_EQ(test::child<QComboBox>(panel, "CmbLink")->currentText(), "RMDBDataSet2");
    EXPECT_EQ(test::child<QListWidget>(panel, "LstColumns")->item(1)->text(), "sjje");
    test::child<QComboBox>(panel, "CmbLink")->setCurrentText("RMDBDataSet1"); // the user's choice stands within the band
    // A second click in band 2 keeps RMDBDataSet1 rather than switching back to the band's link.
    click(centre({2, 1}));
    EXPECT_EQ(test::child<QComboBox>(panel, "CmbLink")->currentText(), "RMDBDataSet1");
}

TEST_F(ReportDesignerTest, FontAlignmentFrameAndFormatFromThePanel)
{
    click(centre({2, 0}));
    DesignProperties *panel = child<DesignProperties>(designer.get(), "DesignProperties");
    // setCurrentIndex alone emits no activated signal, so it is emitted by hand as a user's pick
    // would. Index 2 gives right alignment here and the #,##0.00 format below.
    test::child<QComboBox>(panel, "CmbHAlign")->setCurrentIndex(2);
    emit test::child<QComboBox>(panel, "CmbHAlign")->activated(2);
    test::child<QCheckBox>(panel, "ChkBold")->setChecked(true);
    test::child<QCheckBox>(panel, "ChkFrameBottom")->setChecked(true);
    test::child<QComboBox>(panel, "CmbFormat")->setCurrentIndex(2);
    emit test::child<QComboBox>(panel, "CmbFormat")->activated(2);
    const ReportObject &o = report.layout().bands.at(2).objects.at(0);
    EXPECT_EQ(o.style.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(o.style.bold);
    EXPECT_TRUE(o.style.frame.bottom);
    EXPECT_FALSE(o.style.frame.top);
    EXPECT_EQ(o.format, "#,##0.00");
    // Alignment, bold, bottom frame and format each made their own undo step, four in all.
    EXPECT_EQ(document->undoStack()->count(), 4);
}

TEST_F(ReportDesignerTest, ABandsTitleStripChoosesItForThePanel)
{
    click(centre({2, 0}));
    // A band's title strip sits above its top, so half the strip's height above bandTop(3) lands
    // inside the footer's strip. Clicking there clears the selection and makes band 3 current.
    click(QPointF(60, document->bandTop(3) - BandTitleMm / 2)); // the page footer's strip
    EXPECT_TRUE(document->selection().isEmpty());
    EXPECT_EQ(document->currentBand(), 3);
    DesignProperties *panel = child<DesignProperties>(designer.get(), "DesignProperties");
    EXPECT_EQ(test::child<QLabel>(panel, "LblBandKind")->text(), "页脚");
    EXPECT_EQ(test::child<QDoubleSpinBox>(panel, "SpnBandHeight")->value(), 8);
    test::child<QDoubleSpinBox>(panel, "SpnBandHeight")->setValue(15);
    // The height applies on editingFinished and the link on activated, both emitted here by hand.
    emit test::child<QDoubleSpinBox>(panel, "SpnBandHeight")->editingFinished();
    EXPECT_EQ(report.layout().bands.at(3).height, 15);
    test::child<QComboBox>(panel, "CmbBandLink")->setCurrentText("RMDBDataSet1");
    emit test::child<QComboBox>(panel, "CmbBandLink")->activated(test::child<QComboBox>(panel, "CmbBandLink")->currentIndex());
    EXPECT_EQ(report.layout().bands.at(3).dataLink, "RMDBDataSet1");
}

TEST_F(ReportDesignerTest, DoubleClickOnATextPutsTheCursorInItsText)
{
    // A double-click selects the title and moves focus to the panel's text box, with all of its
    // text selected.
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, at(centre({0, 0})));
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{0, 0}}));
    EXPECT_TRUE(
        test::child<QPlainTextEdit>(child<DesignProperties>(designer.get(), "DesignProperties"), "MemoText")->hasFocus());
    EXPECT_EQ(test::child<QPlainTextEdit>(child<DesignProperties>(designer.get(), "DesignProperties"), "MemoText")
                  ->textCursor()
                  .selectedText(),
              "合同资料列表");
}

TEST_F(ReportDesignerTest, BandsAreAddedAndDeletedFromTheToolBar)
{
    QMenu *bands = designer->action("ActAddBand")->menu();
    ASSERT_NE(bands, nullptr);
    // The add-band menu has 8 entries. The fifth adds a DetailData band at index 3 in report order
    // and makes it current, and ActDeleteBand then removes that current band.
    ASSERT_EQ(bands->actions().size(), 8);
    bands->actions().at(4)->trigger(); // 明细数据
    ASSERT_EQ(report.layout().bands.size(), 6);
    EXPECT_EQ(report.layout().bands.at(3).kind, BandKind::DetailData);
    EXPECT_EQ(document->currentBand(), 3);
    designer->action("ActDeleteBand")->trigger();
    EXPECT_EQ(report.layout().bands.size(), 5);
}

TEST_F(ReportDesignerTest, PreviewShowsTheTemplateAsEdited)
{
    click(centre({0, 0}));
    // The text is only set in the panel, neither applied nor saved, yet the preview's first page
    // shows it.
    test::child<QPlainTextEdit>(child<DesignProperties>(designer.get(), "DesignProperties"), "MemoText")->setPlainText("未保存的标题");
    QString shown;
    // Runs while the preview dialog is open, reading its prepared pages before it closes.
    script.onModal([&](QDialog *d) {
        auto *preview = static_cast<ReportPreview *>(d);
        shown = preview->prepared().pageText(0);
    });
    designer->action("ActPreview")->trigger();
    EXPECT_EQ(script.modalsOpened, QStringList{"ReportPreview"});
    EXPECT_TRUE(shown.contains("未保存的标题")) << shown.toStdString();
}

// Scrolling the property panel with the pointer resting on one of its boxes scrolls
// the panel; the box's value and the report stay as they were until the user clicks
// into the box.
TEST_F(ReportDesignerTest, TheWheelOverThePanelScrollsItAndChangesNoValue)
{
    report.bind("RMDBDataSet2", numberedRows(2)); // a second link the data-link box could turn to
    designer = std::make_unique<ReportDesigner>(report);
    // The 420 px height leaves the panel more to show than fits, so it can scroll, which the
    // checks below need.
    designer->resize(1000, 420);
    designer->show();
    QApplication::setActiveWindow(designer.get());
    document = designer->document();
    document->setCurrentBand(2);
    document->select({{2, 1}});
    auto *panel = child<DesignProperties>(designer.get(), "DesignProperties");
    auto *panelScroll = qobject_cast<QScrollArea *>(panel->parentWidget()->parentWidget());
    ASSERT_NE(panelScroll, nullptr);
    QScrollBar *bar = panelScroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the panel is taller than its window";
    auto *link = test::child<QComboBox>(panel, "CmbBandLink");
    ASSERT_EQ(link->currentText(), "RMDBDataSet1");
    const QByteArray before = templateToJson(report.layout());

    // One wheel notch is an angle delta of 120 in Qt, and a negative count turns the wheel down.
    auto wheel = [](QWidget *box, int notches) {
        QWheelEvent turn(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * notches),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &turn);
    };
    // For each box the wheel scrolls the panel down and back and gives the box no focus. The box
    // keeps Qt::StrongFocus, so a click or Tab can still focus it.
    for (const char *name : {"CmbBandLink", "SpnBandHeight", "CmbHAlign", "CmbVAlign", "SpnFontSize", "CmbFormat",
                             "CmbFont", "SpnLeft", "SpnLineWidth"}) {
        auto *box = panel->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        const int scrolled = bar->value();
        wheel(box, -1);
        EXPECT_GT(bar->value(), scrolled) << name << ": the panel scrolls down";
        wheel(box, 1);
        EXPECT_EQ(bar->value(), scrolled) << name << ": and back up";
        EXPECT_FALSE(box->hasFocus()) << name;
        EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus) << name;
    }
    // The template, the link box, the band height and the undo stack are all as before the
    // scrolling.
    EXPECT_EQ(templateToJson(report.layout()), before);
    EXPECT_EQ(link->currentText(), "RMDBDataSet1");
    EXPECT_DOUBLE_EQ(test::child<QDoubleSpinBox>(panel, "SpnBandHeight")->value(), 8);
    EXPECT_EQ(document->undoStack()->count(), 0);

    // Clicked into, the box is the user's to turn.
    link->setFocus();
    ASSERT_TRUE(link->hasFocus());
    // Focused, the link box takes the wheel: one notch up moves it off RMDBDataSet1, leaving band
    // 2 with no link, in one undo step.
    wheel(link, 1);
    EXPECT_EQ(report.layout().bands.at(2).dataLink, QString());
    EXPECT_EQ(document->undoStack()->count(), 1);
}

// A detail band with one key of its relation would print every detail under every
// master: neither saved nor previewed until both keys are set or both cleared.
TEST_F(ReportDesignerTest, AHalfSetRelationIsRefusedOnSaveAndPreviewNamingWhatIsMissing)
{
    // The file as first saved, compared after each refused save.
    const QByteArray saved = templateToJson(loadTemplate(path));
    const int band = document->addBand(BandKind::DetailData);
    document->setBandLink(band, "RMDBDataSet1");
    const struct
    {
        const char *masterKey;
        const char *detailKey;
        const char *message;
    } cases[] = {
        {"htbh", "", "“明细数据（detailData1）”区域只设置了主数据字段，没有设置明细关联字段。请选择明细关联字段，或把主数据字段也清空。"},
        {"", "htbh", "“明细数据（detailData1）”区域只设置了明细关联字段，没有设置主数据字段。请选择主数据字段，或把明细关联字段也清空。"},
    };
    for (const auto &c : cases) {
        // Each half-set relation draws the same message twice, once from save and once from
        // preview. No modal opens, the file stays as it was, and the document stays modified.
        document->setBandRelation(band, c.masterKey, c.detailKey);
        script.messages.clear();
        designer->action("ActSave")->trigger();
        designer->action("ActPreview")->trigger();
        EXPECT_TRUE(script.modalsOpened.isEmpty());
        EXPECT_EQ(script.texts(), QStringList(2, QString::fromUtf8(c.message)));
        EXPECT_EQ(templateToJson(loadTemplate(path)), saved) << "the file is left as it was";
        EXPECT_TRUE(document->isModified());
    }

    // With both keys set, save passes without a message and the file keeps the detail key.
    document->setBandRelation(band, "htbh", "htbh");
    script.messages.clear();
    designer->action("ActSave")->trigger();
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(loadTemplate(path).bands.at(band).detailKey, "htbh");
}

TEST_F(ReportDesignerTest, PageSetupChangesTheTemplatesPageAsOneUndoStep)
{
    // The page setup dialog is answered by turning the printer to landscape and accepting.
    script.onModal([](QDialog *d) {
        auto *setup = qobject_cast<QPageSetupDialog *>(d);
        ASSERT_TRUE(setup);
        setup->printer()->setPageOrientation(QPageLayout::Landscape);
        d->accept();
    });
    designer->action("ActPageSetup")->trigger();
    EXPECT_EQ(report.layout().page.orientation, QPageLayout::Landscape);
    // The canvas widens to 297 mm at the current scale plus 48 px, within one pixel.
    EXPECT_NEAR(canvas->width(), 297 * canvas->pixelsPerMm() + 48, 1); // the paper is drawn across
    designer->action("ActUndo")->trigger();
    EXPECT_EQ(report.layout().page.orientation, QPageLayout::Portrait);

    script.onModal([](QDialog *d) { d->reject(); });
    designer->action("ActPageSetup")->trigger();
    EXPECT_EQ(document->undoStack()->index(), 0); // cancelled: no step
    EXPECT_EQ(report.layout().page.orientation, QPageLayout::Portrait);
}

TEST_F(ReportDesignerTest, ZoomScalesTheCanvasAndPageWidthFitsTheView)
{
    auto *zoom = child<QComboBox>(designer.get(), "CmbZoom");
    const int atHundred = canvas->width();
    // Setting the zoom box's text is enough to rescale the canvas.
    zoom->setCurrentText("200%");
    EXPECT_NEAR(canvas->width(), 2 * atHundred, 50); // the grey border does not grow
    const QPointF title = centre({0, 0});
    // The title at left 0 ends at 5 after a 5 mm drag at 200%.
    drag(title, title + QPointF(5, 0)); // the mouse still speaks millimetres
    EXPECT_EQ(geometry("Title").left(), 5);
    zoom->setCurrentText("页宽");
    auto *view = child<QScrollArea>(designer.get(), "CanvasScroll");
    // Page width keeps the canvas no wider than the scroll area and no narrower than its viewport
    // less a vertical scroll bar and 2 px.
    EXPECT_LE(canvas->width(), view->width());
    EXPECT_GE(canvas->width(), view->viewport()->width() - view->verticalScrollBar()->width() - 2);
}

// Each case gives the answer to the save question, whether the window then closes, and the title
// text expected in the file and in the report.
struct CloseCase
{
    const char *name;
    ui::Button answer;
    bool closes;
    const char *inFile; // the title's text in the file afterwards
    const char *inReport;
};

void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }

class DesignerCloseTest : public ReportDesignerTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(DesignerCloseTest, ClosingWithChangesAsksToSave)
{
    const CloseCase &c = GetParam();
    // The edit marks the document modified, so closing will ask.
    click(centre({0, 0}));
    document->setText("改过的标题");
    script.answer(c.answer);
    // reject is the close path, and the script answers the one question it asks.
    designer->reject();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages.at(0).text, "报表已修改，是否保存？");
    EXPECT_EQ(script.messages.at(0).icon, ui::Icon::Question);
    EXPECT_EQ(designer->isVisible(), !c.closes);
    EXPECT_EQ(loadTemplate(path).findObject("Title")->text, QString::fromUtf8(c.inFile));
    EXPECT_EQ(report.layout().findObject("Title")->text, QString::fromUtf8(c.inReport));
}

// Yes saves and closes. No closes and the report goes back to the file's text. Cancel keeps the
// window open, with the edit in the report but not in the file.
INSTANTIATE_TEST_SUITE_P(Answers, DesignerCloseTest,
                         ::testing::Values(CloseCase{"Save", ui::Yes, true, "改过的标题", "改过的标题"},
                                           CloseCase{"Drop", ui::No, true, "合同资料列表", "合同资料列表"},
                                           CloseCase{"Stay", ui::Cancel, false, "合同资料列表", "改过的标题"}),
                         [](const ::testing::TestParamInfo<CloseCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

TEST_F(ReportDesignerTest, AnUnchangedDesignClosesWithoutAsking)
{
    // With nothing changed, reject closes the window and asks nothing.
    designer->reject();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_FALSE(designer->isVisible());
}

TEST_F(ReportDesignerTest, AMissingReportFolderIsMadeAgainOnSave)
{
    const QString elsewhere = dir.filePath("report/AllHtInfo.rmf");
    Report fresh;
    fresh.loadFromFile(elsewhere); // no such folder: an empty design
    ReportDesigner freshDesigner(fresh);
    freshDesigner.document()->addBand(BandKind::ReportTitle);
    // Save makes the missing folder and writes the one added band, with no message shown.
    freshDesigner.action("ActSave")->trigger();
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(loadTemplate(elsewhere).bands.size(), 1);
}

TEST_F(ReportDesignerTest, ASaveThatFailsSaysWhyAndKeepsTheChanges)
{
    // The template's place is taken by a folder, so the file cannot be written.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    click(centre({0, 0}));
    document->setText("改过的标题");
    designer->action("ActSave")->trigger();
    ASSERT_EQ(script.messages.size(), 1);
    // The message names the path and the cause, gives the system's reason on a second line, and is
    // captioned as an error; the change stays unsaved.
    EXPECT_EQ(script.lastText().toStdString(),
              (QStringLiteral("报表保存失败：无法写入文件“") + path
               + QStringLiteral("”：那里已有一个同名的文件夹。请移走或改名后再试。\n详细信息：Is a directory"))
                  .toStdString());
    EXPECT_EQ(script.messages.at(0).caption, "错误");
    EXPECT_TRUE(document->isModified());
}

} // namespace
