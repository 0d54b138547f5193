// The designer's editing layer: every edit the canvas and the property panel make,
// driven here through the same operations, with undo, snapping and saving.
#include "platform/report/design_document.h"
#include "platform/report/design_geometry.h"
#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/report/report_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace polan::report;

namespace {

// Builds a ReportObject with only name, geometry and text set; every other field keeps its
// default.
ReportObject textObject(const QString &name, const QRectF &geometry, const QString &text)
{
    ReportObject o;
    o.name = name;
    o.geometry = geometry;
    o.text = text;
    return o;
}

// Title band (20 mm) with a heading, data band (8 mm) with two fields.
ReportTemplate twoBands()
{
    ReportTemplate t;
    Band title{"title", BandKind::ReportTitle, 20, {}, {}};
    title.objects.append(textObject("Meo_title", QRectF(10, 5, 100, 10), "合同资料列表"));
    // The data band is tied to the link RMDBDataSet1, and its two fields hold references to its
    // columns htbh and htmc built by fieldReference.
    Band data{"data", BandKind::MasterData, 8, "RMDBDataSet1", {}};
    data.objects.append(textObject("Meo_htbh", QRectF(0, 0, 30, 8), fieldReference("RMDBDataSet1", "htbh")));
    data.objects.append(textObject("Meo_htmc", QRectF(40, 0, 60, 8), fieldReference("RMDBDataSet1", "htmc")));
    t.bands = {title, data};
    return t;
}

class DesignDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The template is saved and loaded back before the DesignDocument wraps the report, so
        // edits start from what a file load gives and save writes back to path.
        path = dir.filePath("AllHtInfo.rmf");
        QString error;
        ASSERT_TRUE(saveTemplate(twoBands(), path, &error)) << error.toStdString();
        report.loadFromFile(path);
        document = std::make_unique<DesignDocument>(report);
    }
    // Reads an object's rectangle in millimetres within its band, through DesignDocument::object.
    QRectF geometry(int band, int index) const { return document->object({band, index}).geometry; }

    QTemporaryDir dir;
    QString path;
    Report report;
    // Declared after report, so the document is destroyed before the Report it was built on.
    std::unique_ptr<DesignDocument> document;
};

TEST_F(DesignDocumentTest, AMovedObjectAndAChangedTextAreInTheSavedFile)
{
    document->select({{0, 0}});
    // Moves the heading from (10, 5) by (5, 2.5) to (15, 7.5); both coordinates already sit on the
    // 2.5 grid.
    document->moveSelection(QPointF(5, 2.5));
    document->setText("合同清单");
    ASSERT_TRUE(document->isModified());
    QString error;
    // save clears the modified flag, and loadTemplate reads the file again to check that both the
    // move and the text reached it.
    ASSERT_TRUE(document->save(&error)) << error.toStdString();
    EXPECT_FALSE(document->isModified());

    const ReportTemplate again = loadTemplate(path);
    const ReportObject *title = again.findObject("Meo_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry, QRectF(15, 7.5, 100, 10));
    EXPECT_EQ(title->text, "合同清单");
    EXPECT_EQ(again.findObject("Meo_htbh")->geometry, QRectF(0, 0, 30, 8)); // not selected, not moved
}

TEST_F(DesignDocumentTest, UndoAndRedoOfAMove)
{
    document->select({{1, 1}});
    document->moveSelection(QPointF(10, 0));
    EXPECT_EQ(geometry(1, 1), QRectF(50, 0, 60, 8));
    // Undo returns the field to 40 and clears isModified again, since nothing differs from the
    // load, while the selection stays.
    document->undoStack()->undo();
    EXPECT_EQ(geometry(1, 1), QRectF(40, 0, 60, 8));
    EXPECT_FALSE(document->isModified());
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{1, 1}}));
    document->undoStack()->redo();
    EXPECT_EQ(geometry(1, 1), QRectF(50, 0, 60, 8));
    EXPECT_TRUE(document->isModified());
}

TEST_F(DesignDocumentTest, ArrowKeyStepsInARowAreOneUndoStep)
{
    document->select({{0, 0}});
    // Three steps of 0.5 take left 10 to 11.5. The three calls in a row count as one undo step,
    // which undo takes back to 10.
    for (int i = 0; i < 3; ++i)
        document->nudgeSelection(QPointF(0.5, 0));
    EXPECT_EQ(geometry(0, 0).left(), 11.5); // unsnapped: the keys move by their own step
    EXPECT_EQ(document->undoStack()->count(), 1);
    document->undoStack()->undo();
    EXPECT_EQ(geometry(0, 0).left(), 10);
}

TEST_F(DesignDocumentTest, SeveralSelectedObjectsMoveTogether)
{
    // A rubber band over the data band's two fields, then Ctrl+click adds the heading.
    const double dataTop = document->bandTop(1);
    // The rectangle from dataTop + 1 to dataTop + 3 crosses both fields of the data band and
    // nothing of the title band, so objectsIn gives two refs.
    document->select(document->objectsIn(QRectF(-1, dataTop + 1, 200, 2)));
    document->toggleSelected({0, 0});
    ASSERT_EQ(document->selection().size(), 3);
    // Each left moves by 7.4 and lands on the 2.5 grid: 0 to 7.5, 40 to 47.5 and 10 to 17.5, all
    // in one undo step.
    document->moveSelection(QPointF(7.4, 0));
    EXPECT_EQ(geometry(1, 0).left(), 7.5);
    EXPECT_EQ(geometry(1, 1).left(), 47.5);
    EXPECT_EQ(geometry(0, 0).left(), 17.5);
    EXPECT_EQ(document->undoStack()->count(), 1);

    document->toggleSelected({1, 1}); // Ctrl+click again takes it out
    EXPECT_FALSE(document->isSelected({1, 1}));
}

TEST_F(DesignDocumentTest, WhenOneOfSeveralChangesBandTheOthersKeepTheirPlace)
{
    // The heading and a new text of the data band go down together: the heading
    // crosses into the data band, the text stays in it (the last band holds it).
    document->addObject(NewObject{ObjectKind::Text}, 1, QPointF(120, 0)); // {1, 2}
    document->select({{0, 0}, {1, 2}});
    // Taking the heading's top of 5 from the band-top difference and adding 1 lands that top 1 mm
    // below the data band's top. The new text moves by the same amount, past the data band's 8 mm.
    const double down = document->bandTop(1) - document->bandTop(0) - 5 + 1;
    // With snapping off the shift stays exact, so the landing point is not pulled onto the grid.
    document->setSnapping(false);
    document->moveSelection(QPointF(0, down));
    const QVector<ReportObject> &data = document->layout().bands.at(1).objects;
    ASSERT_EQ(data.size(), 4);
    EXPECT_EQ(data.at(0).name, "Meo_htbh");
    EXPECT_EQ(data.at(2).name, "Memo1");
    EXPECT_EQ(data.at(3).name, "Meo_title");
    // The selection keeps the order it was given in, now pointing at the heading's new index 3 and
    // the text's unchanged index 2.
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{1, 3}, {1, 2}}));
    EXPECT_EQ(data.at(3).geometry.top(), 0); // taller than the last band, it stays at its top
}

TEST_F(DesignDocumentTest, AnObjectDraggedIntoTheNextBandMovesIntoIt)
{
    document->select({{0, 0}});
    const double down = document->bandTop(1) - document->bandTop(0) - 5 + 1; // top lands 1 mm into the data band
    document->moveSelection(QPointF(0, down));
    // The heading leaves band 0 empty and is appended as the third object of band 1, and the
    // selection follows it to {1, 2}.
    ASSERT_EQ(document->layout().bands.at(0).objects.size(), 0);
    ASSERT_EQ(document->layout().bands.at(1).objects.size(), 3);
    EXPECT_EQ(document->object({1, 2}).name, "Meo_title");
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{1, 2}}));
    // Undo puts the heading back in its old band at its old index.
    document->undoStack()->undo();
    EXPECT_EQ(document->object({0, 0}).name, "Meo_title");
}

// Each case sets snapping and the grid step, moves the heading by delta, and gives the expected
// top-left.
struct SnapCase
{
    const char *name;
    bool snapping;
    double step;
    QPointF delta;
    QPointF expected; // top-left of the heading, which starts at (10, 5)
};

// Lets googletest show a case by its name in failure output.
void PrintTo(const SnapCase &c, std::ostream *os) { *os << c.name; }

class SnapTest : public DesignDocumentTest, public ::testing::WithParamInterface<SnapCase>
{
};

TEST_P(SnapTest, MovedObjectLandsOnTheGrid)
{
    const SnapCase &c = GetParam();
    document->setSnapping(c.snapping);
    document->setGridStep(c.step);
    document->select({{0, 0}});
    document->moveSelection(c.delta);
    EXPECT_EQ(geometry(0, 0).topLeft(), c.expected);
}

// RoundsUp: (10, 5) plus (3.3, 1.4) is (13.3, 6.4), and the nearest 2.5 multiples are (12.5, 7.5).
// RoundsDown: (11.1, 3.8) goes to (10, 5). FiveMillimetres: (12.6, 7.4) goes to (15, 5). Off keeps
// (13.3, 6.4). A move to x = -20 is held at the band's left edge, 0.
INSTANTIATE_TEST_SUITE_P(Grid, SnapTest,
                         ::testing::Values(SnapCase{"RoundsUp", true, 2.5, {3.3, 1.4}, {12.5, 7.5}},
                                           SnapCase{"RoundsDown", true, 2.5, {1.1, -1.2}, {10, 5}},
                                           SnapCase{"FiveMillimetres", true, 5, {2.6, 2.4}, {15, 5}},
                                           SnapCase{"Off", false, 2.5, {3.3, 1.4}, {13.3, 6.4}},
                                           SnapCase{"NeverLeftOfTheBand", true, 2.5, {-30, 0}, {0, 5}}),
                         [](const ::testing::TestParamInfo<SnapCase> &paramInfo) {
                             // The case name becomes the suffix of the test's name.
                             return std::string(paramInfo.param.name);
                         });

TEST_F(DesignDocumentTest, ResizingSnapsOnlyTheDraggedEdges)
{
    // The right handle dragged 6.1 takes the right edge from 30 to 36.1, snapped to 35. The left
    // edge at 0 was not dragged and stays.
    document->setObjectGeometry({1, 0}, resizedByHandle(geometry(1, 0), Handle::Right, QPointF(6.1, 0), 1));
    EXPECT_EQ(geometry(1, 0), QRectF(0, 0, 35, 8));
    document->select({{1, 0}, {1, 1}});
    // Keyboard resizing adds 2.5 to each height, 8 to 10.5, without snapping the result to the
    // grid.
    document->resizeSelection(QSizeF(0, 2.5)); // Shift+Down
    EXPECT_EQ(geometry(1, 0).height(), 10.5);
    EXPECT_EQ(geometry(1, 1).height(), 10.5);
    // A width of 60 less 100 would be -40; it is held at 1.
    document->resizeSelection(QSizeF(-100, 0));
    EXPECT_EQ(geometry(1, 1).width(), 1); // never below the least side
}

TEST_F(DesignDocumentTest, AddedObjectsGetUniqueNamesAndTheirKinds)
{
    // Placed at x = 101, the field lands at 100 on the grid. It gets the column's reference as
    // text and the first free name, Memo1; the plain text after it gets Memo2.
    const ObjectRef field = document->addObject(NewObject{ObjectKind::Text, true}, 1, QPointF(101, 0),
                                                fieldReference("RMDBDataSet1", "htje"));
    const ObjectRef text = document->addObject(NewObject{ObjectKind::Text}, 1, QPointF(0, 0));
    const ObjectRef line = document->addObject(NewObject{ObjectKind::Line}, 0, QPointF(0, 18));
    const ObjectRef box = document->addObject(NewObject{ObjectKind::Rectangle}, 0, QPointF(0, 0));
    EXPECT_EQ(document->object(field).text, "[RMDBDataSet1.\"htje\"]");
    EXPECT_EQ(document->object(field).geometry.topLeft(), QPointF(100, 0));
    EXPECT_EQ(document->object(field).name, "Memo1");
    EXPECT_EQ(document->object(text).name, "Memo2");
    EXPECT_EQ(document->object(line).kind, ObjectKind::Line);
    // A line is added with zero height.
    EXPECT_EQ(document->object(line).geometry.height(), 0);
    EXPECT_EQ(document->object(box).kind, ObjectKind::Rectangle);
    // Only the last added object is selected.
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({box}));
    // Band 5 does not exist, so addObject gives an empty ObjectRef.
    EXPECT_EQ(document->addObject(NewObject{ObjectKind::Text}, 5, QPointF()), ObjectRef{});
}

TEST_F(DesignDocumentTest, DeletingABandTakesItsObjectsAndUndoBringsThemBack)
{
    document->deleteBand(1);
    ASSERT_EQ(document->layout().bands.size(), 1);
    EXPECT_EQ(document->layout().findObject("Meo_htbh"), nullptr);
    document->undoStack()->undo();
    ASSERT_EQ(document->layout().bands.size(), 2);
    EXPECT_NE(document->layout().findObject("Meo_htbh"), nullptr);
}

TEST_F(DesignDocumentTest, AddedBandsGoInReportOrder)
{
    // The footer, added first, goes after the data band at index 2. The header then goes between
    // title and data at 1, pushing the footer to 3, and the band added last becomes current.
    const int footer = document->addBand(BandKind::PageFooter);
    const int header = document->addBand(BandKind::PageHeader);
    const QVector<Band> &bands = document->layout().bands;
    ASSERT_EQ(bands.size(), 4);
    EXPECT_EQ(header, 1);
    EXPECT_EQ(bands.at(1).kind, BandKind::PageHeader);
    EXPECT_EQ(bands.at(3).kind, BandKind::PageFooter);
    EXPECT_EQ(footer, 2); // where it went before the header came
    EXPECT_EQ(document->currentBand(), 1);
    // Band heights snap to 2.5: 11.2 is nearer 10 than 12.5, and 12 is nearer 12.5.
    document->setBandHeight(1, 11.2);
    EXPECT_EQ(document->layout().bands.at(1).height, 10);
    document->setBandHeight(1, 12);
    EXPECT_EQ(document->layout().bands.at(1).height, 12.5);
}

TEST_F(DesignDocumentTest, StyleAndFormatChangeOnlyTextObjects)
{
    // The line becomes {1, 2}. Style and format go to both selected objects, but only the text
    // field takes them.
    document->addObject(NewObject{ObjectKind::Line}, 1, QPointF(0, 7));
    document->select({{1, 0}, {1, 2}});
    document->setStyle(
        [](TextStyle &s) {
            s.alignment = Qt::AlignRight | Qt::AlignVCenter;
            s.frame.setAll(true);
        },
        "对齐");
    document->setFormat("#,##0.00");
    EXPECT_EQ(document->object({1, 0}).style.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(document->object({1, 0}).style.frame.any());
    EXPECT_EQ(document->object({1, 0}).format, "#,##0.00");
    EXPECT_FALSE(document->object({1, 2}).style.frame.any());
    EXPECT_TRUE(document->object({1, 2}).format.isEmpty());
}

TEST_F(DesignDocumentTest, AlignLinesObjectsUpWithTheFirstSelected)
{
    // The first selected, {1, 1} at (40, 0, 60, 8), is the reference. The others get right edge
    // 100 and then top 0, while the reference stays where it is.
    document->select({{1, 1}, {1, 0}, {0, 0}});
    document->alignSelection(DesignDocument::Edge::Right);
    EXPECT_EQ(geometry(1, 0).right(), 100);
    EXPECT_EQ(geometry(0, 0).right(), 100);
    EXPECT_EQ(geometry(1, 1), QRectF(40, 0, 60, 8));
    document->alignSelection(DesignDocument::Edge::Top);
    EXPECT_EQ(geometry(0, 0).top(), 0);
    // Undo takes back only the top alignment, returning the heading's top to 5.
    document->undoStack()->undo();
    EXPECT_EQ(geometry(0, 0).top(), 5);
}

TEST_F(DesignDocumentTest, CopiesPasteOneGridStepAwayWithNamesOfTheirOwn)
{
    document->select({{1, 0}, {1, 1}});
    // The copies paste one grid step right and down, (0, 0) to (2.5, 2.5), into the copied
    // objects' band, with the new names Memo1 and Memo2.
    document->copySelection();
    document->paste();
    ASSERT_EQ(document->layout().bands.at(1).objects.size(), 4);
    EXPECT_EQ(document->selection(), QVector<ObjectRef>({{1, 2}, {1, 3}}));
    EXPECT_EQ(geometry(1, 2), QRectF(2.5, 2.5, 30, 8));
    EXPECT_EQ(document->object({1, 2}).text, document->object({1, 0}).text);
    EXPECT_EQ(document->object({1, 2}).name, "Memo1");
    EXPECT_EQ(document->object({1, 3}).name, "Memo2");

    document->setCurrentBand(0); // a chosen band takes what is pasted
    document->paste();
    // Names go on from the earlier copies, Memo3 and Memo4, the latter landing at index 2 of band
    // 0.
    EXPECT_EQ(document->layout().bands.at(0).objects.size(), 3);
    EXPECT_EQ(document->object({0, 2}).name, "Memo4");

    document->select({{0, 0}});
    // The cut removes the heading and so frees its name.
    document->cutSelection();
    EXPECT_EQ(document->layout().findObject("Meo_title"), nullptr);
    document->paste();
    EXPECT_EQ(document->object(document->selection().first()).name, "Meo_title"); // a cut object keeps its name
    document->paste();
    EXPECT_EQ(document->object(document->selection().first()).name, "Memo5"); // a second copy cannot
    EXPECT_EQ(document->object(document->selection().first()).text, "合同资料列表");
}

TEST_F(DesignDocumentTest, ObjectNamesStayUnique)
{
    document->select({{1, 0}});
    // A name another object already uses is refused and the old one kept; surrounding spaces are
    // trimmed before the name is set.
    document->setObjectName("Meo_htmc");
    EXPECT_EQ(document->object({1, 0}).name, "Meo_htbh");
    document->setObjectName(" Meo_hj ");
    EXPECT_EQ(document->object({1, 0}).name, "Meo_hj");
}

TEST(DesignGeometry, HandlesResizeWithoutCrossing)
{
    const QRectF r(10, 10, 20, 10);
    // (30.5, 15) lies half a millimetre right of the edge at x = 30 and finds Right. (9.5, 9.5)
    // lies just outside the top-left corner. (20, 15) is inside, away from every edge, and finds
    // no handle.
    EXPECT_EQ(handleAt(r, QPointF(30.5, 15), 1), Handle::Right);
    EXPECT_EQ(handleAt(r, QPointF(9.5, 9.5), 1), Handle::TopLeft);
    EXPECT_EQ(handleAt(r, QPointF(20, 15), 1), Handle::None);
    // TopLeft by (-5, -5) moves only the top and left edges, growing the rectangle to 25 x 15.
    EXPECT_EQ(resizedByHandle(r, Handle::TopLeft, QPointF(-5, -5), 1), QRectF(5, 5, 25, 15));
    // The left edge dragged 40 would pass the right edge at 30, so it stops at 29, leaving width
    // 1.
    EXPECT_EQ(resizedByHandle(r, Handle::Left, QPointF(40, 0), 1), QRectF(29, 10, 1, 10));
    // A zero-height rectangle, as a line has, widens to 45 by the right handle, and the vertical
    // part of the drag is ignored.
    EXPECT_EQ(resizedByHandle(QRectF(0, 5, 40, 0), Handle::Right, QPointF(5, 3), 1), QRectF(0, 5, 45, 0));
}

} // namespace
