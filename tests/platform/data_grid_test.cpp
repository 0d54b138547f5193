/*
 * Exercises ui::DataGrid, a table view bound to a db query through the grid fixture. Title clicks
 * sort the rows and emit titleClicked, and footer cells show counts, fixed text or exact sums that
 * follow posts and removals. Columns are given by field name and keep their title, width,
 * alignment and footer when the user moves them, the query is reopened or its SQL orders the
 * fields differently. Selection, current row, search and the find dialog follow both user input
 * and the data set. The helpers click the header or a row at the centre of its cell, so tests
 * drive the grid through real mouse events as well as its own calls.
 */
#include "grid_fixture.h"

#include "platform/ui/busy_cursor.h"
#include "support/ui_script.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

using namespace polan;
using test::GridRow;

namespace {

class DataGridTest : public test::GridTest
{
protected:
    // Rows go into the table before open() so the query's first read includes them; the columns
    // are set once the result is open, the order every test here follows.
    void openStandard(const QVector<GridRow> &rows)
    {
        addRows(rows);
        open();
        grid->setColumns(standardColumns());
    }

    // Sends a real left click to the centre of the field's header section, through QHeaderView's
    // own click handling rather than DataGrid::clickTitle. sectionViewportPosition accounts for
    // moved sections and horizontal scrolling, so this still hits the right title after columns
    // are reordered.
    void clickTitleOf(const QString &field)
    {
        QHeaderView *header = grid->horizontalHeader();
        const int s = section(field);
        const QPoint centre(header->sectionViewportPosition(s) + header->sectionSize(s) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    // Clicks the centre of the row's code cell; the modifiers let tests build Ctrl and Shift
    // selections as a user would.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, section(QStringLiteral("code"))));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Paints the grid's pending updates, as the event loop would.
    static void paintPending() { QCoreApplication::processEvents(); }

    // Takes the titles from grid->columns(), which the tests below expect in the order the user
    // sees, not the model's section order.
    QStringList titlesInDisplayOrder() const
    {
        QStringList titles;
        for (const ui::GridColumn &c : grid->columns())
            titles.append(c.title);
        return titles;
    }
};

// Counts the paint events a widget receives.
class PaintCount : public QObject
{
public:
    // Installs itself as an event filter on the widget; it is not the widget's child, so it lives
    // as long as the test's local variable.
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adds one per paint event; returning false lets the widget paint as usual, so counting
        // does not change what is drawn.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST_F(DataGridTest, TitleClicksSortUpThenDownAndTellTheWindow)
{
    openStandard(sampleRows());
    show();
    // Started before the first click so all three emissions are recorded.
    QSignalSpy clicked(grid.get(), &ui::DataGrid::titleClicked);

    // The first click on a column sorts ascending, shown by marker 1; a second click on the same
    // column flips it to descending, marker -1.
    grid->clickTitle(QStringLiteral("name"));
    EXPECT_EQ(codes(), (QStringList{"C3", "C1", "C2"}));
    EXPECT_EQ(grid->sortMarker(QStringLiteral("name")), 1);
    grid->clickTitle(QStringLiteral("name"));
    EXPECT_EQ(codes(), (QStringList{"C2", "C1", "C3"}));
    EXPECT_EQ(grid->sortMarker(QStringLiteral("name")), -1);

    // A click on the header itself, on another column: that one starts ascending.
    clickTitleOf(QStringLiteral("amount"));
    EXPECT_EQ(codes(), (QStringList{"C3", "C2", "C1"})); // the empty amount first
    EXPECT_EQ(grid->sortMarker(QStringLiteral("amount")), 1);
    // Only one column carries a marker: sorting by amount clears the one on name.
    EXPECT_EQ(grid->sortMarker(QStringLiteral("name")), 0);

    ASSERT_EQ(clicked.size(), 3);
    // Each emission carries the field and whether the new order is ascending.
    EXPECT_EQ(clicked[0], (QVariantList{QStringLiteral("name"), true}));
    EXPECT_EQ(clicked[1], (QVariantList{QStringLiteral("name"), false}));
    EXPECT_EQ(clicked[2], (QVariantList{QStringLiteral("amount"), true}));
    // No busy cursor is left active once the sorts return.
    EXPECT_FALSE(ui::BusyCursor::active());

    // Reopened, the rows are in the query's order again and no marker claims otherwise.
    query->close();
    query->open();
    EXPECT_EQ(codes(), (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(grid->sortMarker(QStringLiteral("amount")), 0);
}

TEST_F(DataGridTest, UnsortableColumnIgnoresTitleClicks)
{
    openStandard(sampleRows());
    show();
    // A sort by name is set first, so the checks below can see that clicks on day leave it and its
    // marker untouched.
    grid->clickTitle(QStringLiteral("name"));
    QSignalSpy clicked(grid.get(), &ui::DataGrid::titleClicked);

    // Both the grid's own call and a real header click on day must do nothing.
    grid->clickTitle(QStringLiteral("day"));
    clickTitleOf(QStringLiteral("day"));

    EXPECT_EQ(codes(), (QStringList{"C3", "C1", "C2"}));
    EXPECT_EQ(grid->sortMarker(QStringLiteral("day")), 0);
    EXPECT_EQ(grid->sortMarker(QStringLiteral("name")), 1);
    // The spy started after the name sort, so any emission here would come from day.
    EXPECT_EQ(clicked.size(), 0);
}

TEST_F(DataGridTest, FooterCountsSumsExactlyAndFollowsTheRows)
{
    // Three half-cents: 0.015 as a double would round to 0.01.
    const GridRow halfCent{QStringLiteral("H"), QStringLiteral("h"), QStringLiteral("0.005"), QString(), 0};
    openStandard({halfCent, halfCent, halfCent});
    // The count footer counts rows: 3.
    EXPECT_EQ(grid->footerText(QStringLiteral("code")), QStringLiteral("3"));
    EXPECT_EQ(grid->footerText(QStringLiteral("amount")), QStringLiteral("0.02"));
    // A footer can be fixed text instead of a computed value.
    EXPECT_EQ(grid->footerText(QStringLiteral("name")), QStringLiteral("合计"));
    // A column with no footer gives an empty string.
    EXPECT_EQ(grid->footerText(QStringLiteral("day")), QString());

    // Rows added to the table show only after close and open; the footers are computed again from
    // the reloaded rows, now 3 half-cents plus the sample rows, 6 in all.
    addRows(sampleRows());
    query->close();
    query->open();
    EXPECT_EQ(grid->footerText(QStringLiteral("code")), QStringLiteral("6"));
    EXPECT_EQ(grid->footerText(QStringLiteral("amount")), QStringLiteral("1234.52"));

    query->last();
    // The count falls by one here and rises by one with the append below, so it ends at 6 again;
    // the sum changes by the edit and the append alone.
    query->remove(); // C3, no amount
    query->first();
    query->edit();
    query->field(QStringLiteral("amount")).setValue(100);
    query->post();
    query->append();
    query->field(QStringLiteral("code")).setValue(QStringLiteral("N"));
    query->field(QStringLiteral("amount")).setValue(-0.5);
    query->post();
    EXPECT_EQ(grid->footerText(QStringLiteral("code")), QStringLiteral("6"));
    // One half-cent became 100 and -0.5 was added; the footers follow each post without a reload.
    EXPECT_EQ(grid->footerText(QStringLiteral("amount")), QStringLiteral("1334.02"));
}

TEST_F(DataGridTest, FooterShowsTheLargestSumWhole)
{
    // The largest amount the editors take, in 100,000 rows.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                        "insert into grid_rows (code, amount) select 'R' || i, 999999999.99 from n"));
    openStandard({});
    show();
    const QString sum = grid->footerText(QStringLiteral("amount"));
    // 100,000 × 999,999,999.99 = 99,999,999,999,000 exactly, shown whole with its two decimals.
    EXPECT_EQ(sum, QStringLiteral("99999999999000.00"));
    QCoreApplication::processEvents(); // the column widens after the paint that found it too narrow
    const QRect cell = grid->footerCellRect(QStringLiteral("amount"));
    // Measured in the grid's own font, the whole sum must fit inside its footer cell with a few
    // pixels to spare.
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(sum), cell.width() - 6);
}

TEST_F(DataGridTest, CutCellShowsItsWholeValueAsTooltip)
{
    const QString longName = QStringLiteral("上海珀澜建筑装饰工程有限公司第三分公司");
    openStandard({{QStringLiteral("C1"), longName, QStringLiteral("1"), QString(), 0},
                  {QStringLiteral("C2"), QStringLiteral("短"), QStringLiteral("2"), QString(), 0}});
    show();
    const auto hover = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, section(QStringLiteral("name"))));
        // A tooltip help event at the cell's centre, in viewport and global coordinates, reaches
        // the view as a real hover would.
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        // Gives the text of a visible tooltip, or an empty string when none is shown.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Precondition: the long name is wider than its column, otherwise the tooltip checks would
    // prove nothing.
    ASSERT_LT(grid->horizontalHeader()->sectionSize(section(QStringLiteral("name"))),
              grid->fontMetrics().horizontalAdvance(longName));
    EXPECT_EQ(hover(1), QString()); // a whole value needs none
    EXPECT_EQ(hover(0), longName);
}

TEST_F(DataGridTest, ColumnsFittedToContentsGiveTheFirstFieldsRoomThenTheFreeWidth)
{
    const QString longName = QStringLiteral("上海珀澜建筑装饰工程有限公司第三分公司");
    const QString longDay = QStringLiteral("二〇二四年一月五日（星期五）上午");
    openStandard({{QStringLiteral("C1"), longName, QStringLiteral("1"), longDay, 0}});
    grid->resize(900, 300);
    show();
    const QHeaderView *header = grid->horizontalHeader();
    // The name column's width before fitting, compared against below.
    const int nameGiven = header->sectionSize(section(QStringLiteral("name")));
    // Only name is listed, yet at 900 pixels day is checked whole too: with room to spare every
    // cut column widens.
    grid->fitColumnsToContents({QStringLiteral("name")});
    const auto whole = [&](const QString &field, const QString &value) {
        return header->sectionSize(section(field)) >= grid->fontMetrics().horizontalAdvance(value);
    };
    EXPECT_TRUE(whole(QStringLiteral("name"), longName));
    EXPECT_TRUE(whole(QStringLiteral("day"), longDay));

    // Narrower: the first field takes what the others leave at their given widths, so
    // every column stays in view; the other cut column gets nothing more.
    grid->resize(560, 300);
    // Lets the grid handle the resize and fit its columns again before the widths are read.
    QCoreApplication::processEvents();
    int used = 0;
    for (int s = 0; s < header->count(); ++s)
        used += header->isSectionHidden(s) ? 0 : header->sectionSize(s);
    EXPECT_GT(header->sectionSize(section(QStringLiteral("name"))), nameGiven);
    EXPECT_FALSE(whole(QStringLiteral("name"), longName));
    EXPECT_LE(used, grid->viewport()->width());
    EXPECT_FALSE(whole(QStringLiteral("day"), longDay));

    // Shorter rows loaded later give the widths back.
    exec(QStringLiteral("update grid_rows set name = 'n', day = 'd'"));
    grid->resize(900, 300);
    query->close();
    query->open();
    // The reloaded rows are measured anew, so name shrinks below the long name's width even at 900
    // pixels.
    EXPECT_LT(header->sectionSize(section(QStringLiteral("name"))), grid->fontMetrics().horizontalAdvance(longName));
}

TEST_F(DataGridTest, FooterRowLeavesTheLastRowReachable)
{
    addRows(numberedRows(60));
    open();
    show();
    QRect footer;
    const auto expectLastRowAboveFooter = [&](const char *when) {
        // Scrolled to the bottom, row 59 must lie wholly inside the viewport, not partly under the
        // footer strip.
        grid->scrollToBottom();
        const QRect last = grid->visualRect(grid->model()->index(59, section(QStringLiteral("code"))));
        EXPECT_TRUE(grid->viewport()->rect().contains(last)) << when;
        footer = grid->footerCellRect(QStringLiteral("code"));
        // The footer strip starts right below the viewport; bottom() is inclusive, hence the + 1.
        EXPECT_EQ(footer.top(), grid->viewport()->geometry().bottom() + 1) << when;
        EXPECT_GT(footer.height(), 0) << when;
    };
    grid->setColumns(standardColumns()); // the footer row appears on a shown grid
    expectLastRowAboveFooter("footer added");
    grid->resize(500, 250);
    expectLastRowAboveFooter("resized");
    // Repeated in per-pixel mode, where the scroll range is counted in pixels rather than rows.
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    expectLastRowAboveFooter("scrolling by pixel");

    // Without footer cells there is no footer row, and the rows get its strip back.
    const int withFooter = grid->viewport()->height();
    // A single column with no footer settings, so no footer cell remains.
    grid->setColumns({{QStringLiteral("code"), QStringLiteral("编号")}});
    EXPECT_TRUE(grid->footerCellRect(QStringLiteral("code")).isNull());
    EXPECT_EQ(grid->viewport()->height(), withFooter + footer.height());
}

TEST_F(DataGridTest, ColumnPropertiesTravelWithTheirFieldWhenMoved)
{
    openStandard(sampleRows());
    show();
    QHeaderView *header = grid->horizontalHeader();
    // moveSection works on visual positions, so each field's current visual index is looked up
    // first; after the three moves the order is done, day, amount, code, name.
    header->moveSection(header->visualIndex(section(QStringLiteral("done"))), 0);
    header->moveSection(header->visualIndex(section(QStringLiteral("day"))), 1);
    header->moveSection(header->visualIndex(section(QStringLiteral("amount"))), 2);
    // resizeSection takes the logical index, so the width belongs to the amount field wherever it
    // sits.
    header->resizeSection(section(QStringLiteral("amount")), 130);
    ASSERT_EQ(titlesInDisplayOrder(), (QStringList{"完成", "日期", "金额", "编号", "名称"}));

    // What the user sees at each place now belongs to the field moved there.
    const auto cellAt = [&](int visual) { return grid->model()->index(0, header->logicalIndex(visual)); };
    // Check box, money text, right alignment and footer each follow their field to its new place.
    EXPECT_EQ(cellAt(0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cellAt(2).data().toString(), QStringLiteral("1234.50"));
    EXPECT_EQ(cellAt(2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(cellAt(3).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(grid->footerText(QStringLiteral("amount")), QStringLiteral("1234.51"));
    clickTitleOf(QStringLiteral("day")); // unsortable wherever it is
    EXPECT_EQ(codes(), (QStringList{"C1", "C2", "C3"}));

    // The footer cell stays under its column, also when scrolled sideways.
    grid->resize(260, 200);
    // Scrolled fully right in a narrow grid, so footer cells must follow horizontal scrolling.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    for (const QString &field : {QStringLiteral("amount"), QStringLiteral("code")}) {
        const QRect column = grid->visualRect(grid->model()->index(0, section(field)));
        const QRect footer = grid->footerCellRect(field);
        // visualRect is in viewport coordinates, so the viewport's x offset within the grid is
        // added before comparing with the footer rect.
        EXPECT_EQ(footer.left(), grid->viewport()->x() + column.left()) << qPrintable(field);
        // The footer cell is exactly as wide as its column's section.
        EXPECT_EQ(footer.width(), header->sectionSize(section(field))) << qPrintable(field);
    }

    // Sorting and reopening keep the user's order and widths.
    grid->clickTitle(QStringLiteral("name"));
    query->close();
    query->open();
    EXPECT_EQ(titlesInDisplayOrder(), (QStringList{"完成", "日期", "金额", "编号", "名称"}));
    // The width set by hand survives the sort and reopening to within a pixel.
    EXPECT_NEAR(header->sectionSize(section(QStringLiteral("amount"))), 130, 1);
}

TEST_F(DataGridTest, ColumnsOfMissingFieldsAreSkippedAndHiddenOnesReported)
{
    addRows(sampleRows());
    open();
    QVector<ui::GridColumn> given = standardColumns();
    // A column for a field the result lacks, placed second, must be dropped without shifting the
    // others.
    given.insert(1, {QStringLiteral("nosuch"), QStringLiteral("没有")});
    // After the insert at 1, index 3 holds amount.
    given[3].visible = false; // amount
    grid->setColumns(given);

    const QVector<ui::GridColumn> shown = grid->columns();
    ASSERT_EQ(titlesInDisplayOrder(), (QStringList{"编号", "名称", "金额", "日期", "完成"}));
    // In what columns() reports, nosuch is gone, so amount is at index 2; it still reads as
    // hidden.
    EXPECT_FALSE(shown[2].visible);
    // A hidden column keeps its width.
    EXPECT_EQ(shown[2].width, 90);
    // id has no column given, so its section is hidden.
    EXPECT_TRUE(grid->horizontalHeader()->isSectionHidden(section(QStringLiteral("id"))));
    EXPECT_EQ(grid->footerText(QStringLiteral("nosuch")), QString());
    // The model's header data carries the title, not the field name.
    EXPECT_EQ(grid->model()->headerData(section(QStringLiteral("name")), Qt::Horizontal).toString(),
              QStringLiteral("名称"));
}

// The same fields in another order after a reload: each title, alignment and footer
// stays with its field, not with the position it had.
TEST_F(DataGridTest, ColumnsFollowTheirFieldsWhenAReloadOrdersThemOtherwise)
{
    addRows(sampleRows());
    // Only code and amount are selected, so the columns given for other fields are dropped.
    query->setSql(QStringLiteral("select code, amount from grid_rows order by id"));
    open();
    grid->setColumns(standardColumns());
    const auto titleAt = [&](int s) { return grid->model()->headerData(s, Qt::Horizontal).toString(); };
    const auto alignmentAt = [&](int s) { return grid->model()->index(0, s).data(Qt::TextAlignmentRole).toInt(); };
    ASSERT_EQ(titleAt(0), QStringLiteral("编号"));

    // The same fields swapped; opening again without setColumns must match each column to its
    // field by name.
    query->setSql(QStringLiteral("select amount, code from grid_rows order by id"));
    open();
    EXPECT_EQ(titleAt(0), QStringLiteral("金额"));
    EXPECT_EQ(titleAt(1), QStringLiteral("编号"));
    // Section 0 is now amount, right-aligned, and section 1 code, left-aligned.
    EXPECT_EQ(alignmentAt(0), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(alignmentAt(1), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(grid->footerText(QStringLiteral("code")), QStringLiteral("3"));
    EXPECT_EQ(grid->footerText(QStringLiteral("amount")), QStringLiteral("1234.51"));
}

TEST_F(DataGridTest, WithoutColumnsEveryFieldShowsUnderItsName)
{
    addRows(sampleRows());
    open();
    EXPECT_EQ(titlesInDisplayOrder(), (QStringList{"id", "code", "name", "amount", "day", "done"}));
    // Amounts sit on the right even with no column settings.
    EXPECT_EQ(grid->model()->index(0, section(QStringLiteral("amount"))).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // Default columns sort too.
    grid->clickTitle(QStringLiteral("name"));
    EXPECT_EQ(codes(), (QStringList{"C3", "C1", "C2"}));
}

// Widths are given for a small Windows font; in whatever font the grid shows, a date
// column of the usual 66 fits a whole date, a five-character name fits its column,
// and an amount and its sum sit on the right even where its column was given otherwise.
TEST_F(DataGridTest, ColumnsFitTheirValuesInTheGridsFontAndAmountsSitRight)
{
    addRows(sampleRows());
    open();
    for (const int points : {9, 10, 12, 16}) {
        grid->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), points));
        // Widths here are in pixels for a small font; the amount column asks for left alignment
        // and a centred footer.
        grid->setColumns({{QStringLiteral("code"), QStringLiteral("合同编号"), 90},
                          {QStringLiteral("day"), QStringLiteral("日期"), 66},
                          {QStringLiteral("name"), QStringLiteral("录入人"), 66},
                          {QStringLiteral("amount"), QStringLiteral("金额"), 70, Qt::AlignLeft, true, true,
                           ui::Footer::Sum, QString(), Qt::AlignHCenter},
                          {QStringLiteral("id"), QStringLiteral("序号"), 40, Qt::AlignLeft, true, true,
                           ui::Footer::Count, QString(), Qt::AlignHCenter}});
        // The cell paints its text inside the grid line and the item's text margins, and
        // cuts it where its exact (fractional) width does not fit.
        const QFontMetrics metrics(grid->font());
        // Room for text is the section less one pixel of grid line and, on each side, the
        // focus-frame margin plus one, the text margin Qt's common style uses for item views.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1);
        const auto shows = [&](const char *field, const QString &value) {
            const int room = grid->horizontalHeader()->sectionSize(section(QLatin1String(field))) - 1 - margins;
            // elidedText gives the text back unchanged only when it fits in room pixels at its
            // exact fractional width.
            return metrics.elidedText(value, Qt::ElideRight, room) == value;
        };
        EXPECT_TRUE(shows("day", QStringLiteral("2026-12-31"))) << points << " pt";
        EXPECT_TRUE(shows("code", QStringLiteral("HT-20261212-001"))) << points << " pt";
        EXPECT_TRUE(shows("amount", QStringLiteral("12345678.90"))) << points << " pt";
        EXPECT_TRUE(shows("amount", QStringLiteral("999999999.99"))) << "the largest amount, " << points << " pt";
        EXPECT_TRUE(shows("amount", QStringLiteral("4999999999.95"))) << "a sum of five of them, " << points << " pt";
        EXPECT_TRUE(shows("name", QStringLiteral("系统管理员"))) << points << " pt";
        // columns() reports the width as given, 66, not the pixel width the section takes in the
        // larger font.
        EXPECT_EQ(grid->columns().at(1).width, 66) << "widths read back as given";
    }
    EXPECT_EQ(grid->model()->index(0, section(QStringLiteral("amount"))).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // Right though Qt::AlignHCenter was given for it; the id footer keeps the centring it was
    // given.
    EXPECT_EQ(grid->footerAlignment(QStringLiteral("amount")), Qt::AlignRight) << "the sum sits under its amounts";
    EXPECT_EQ(grid->footerAlignment(QStringLiteral("id")), Qt::AlignHCenter) << "other footers as given";
}

TEST_F(DataGridTest, SelectionKeepsTheOrderOfTheClicks)
{
    openStandard(numberedRows(6));
    show();
    EXPECT_EQ(grid->selectedRows(), QList<int>{0}); // the current row

    grid->clearRowSelection();
    // Ctrl-clicks add rows in click order, and selectedRows keeps that order rather than row
    // order.
    clickRow(3, Qt::ControlModifier);
    clickRow(1, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedRows(), (QList<int>{3, 1, 2}));
    // The last click also makes row 2 current in the data set.
    EXPECT_EQ(query->currentRow(), 2);

    // The program walking the data set leaves the user's choice alone.
    query->first();
    EXPECT_EQ(grid->selectedRows(), (QList<int>{3, 1, 2}));

    clickRow(1, Qt::ControlModifier); // off again
    EXPECT_EQ(grid->selectedRows(), (QList<int>{3, 2}));
    // The last click was on row 1, so the range is 1 to 5: rows 3 and 2 keep their places and 1, 4
    // and 5 follow in row order.
    clickRow(5, Qt::ShiftModifier); // the range from the last click
    EXPECT_EQ(grid->selectedRows(), (QList<int>{3, 2, 1, 4, 5}));

    query->setCurrentRow(3);
    // Row 3 leaves the selection and 4 and 5 shift up to 3 and 4: {3, 2, 1, 4, 5} becomes {2, 1,
    // 3, 4}.
    query->remove(); // rows after it move up
    EXPECT_EQ(grid->selectedRows(), (QList<int>{2, 1, 3, 4}));

    clickRow(4);
    // A plain click replaces the whole selection with its row.
    EXPECT_EQ(grid->selectedRows(), QList<int>{4});
    grid->clearRowSelection();
    EXPECT_TRUE(grid->selectedRows().isEmpty());
}

TEST_F(DataGridTest, MovingTheCurrentRowRepaintsRowsAndNumbersButNotTheTitles)
{
    openStandard(numberedRows(5));
    show();
    // The first paints are flushed before the counters are installed, so only paints caused by the
    // move are counted.
    paintPending();
    PaintCount titles(grid->horizontalHeader()->viewport());
    PaintCount numbers(grid->verticalHeader()->viewport());
    PaintCount rows(grid->viewport());

    query->setCurrentRow(3);
    paintPending();
    EXPECT_GT(rows.paints, 0);
    EXPECT_GT(numbers.paints, 0); // the current row's number is highlighted
    // The titles do not depend on the current row, so none repaint.
    EXPECT_EQ(titles.paints, 0);

    // A title the user clicks still turns its marker.
    grid->clickTitle(QStringLiteral("code"));
    paintPending();
    EXPECT_GT(titles.paints, 0);
}

// The grid's cells are drawn pixel for pixel as Qt's own item delegate draws them:
// cut texts with their ellipsis, Chinese beside Latin, amounts on the right, check
// boxes, the selected row, in several fonts.
TEST_F(DataGridTest, CellsLookExactlyAsQtsOwnItemDrawingMakesThem)
{
    openStandard({{QStringLiteral("HT-20261212-001"), QStringLiteral("北京珀澜科技有限公司年度维护合同"),
                   QStringLiteral("123456789.99"), QStringLiteral("2026-12-31"), 1},
                  {QStringLiteral("C2"), QStringLiteral("abc 甲乙丙 def"), QStringLiteral("0.005"),
                   QStringLiteral("2023-12-31"), 0},
                  {QString(), QString(), QStringLiteral("null"), QString(), 1}});
    show();
    // Row 1 is current, so the selected-row look is part of the comparison.
    query->setCurrentRow(1);
    // Kept so it can be restored at the end: the QStyledItemDelegate on the stack must not stay
    // installed once it goes out of scope.
    QAbstractItemDelegate *own = grid->itemDelegate();
    QStyledItemDelegate qts;
    for (const QFont &font : {QFont(QStringLiteral("Noto Sans CJK SC"), 9), QFont(QStringLiteral("DejaVu Sans"), 10),
                              QFont(QStringLiteral("DejaVu Sans"), 14)}) {
        grid->setFont(font);
        // The previous pass left Qt's delegate installed, so the grid's own is set back before
        // each grab.
        grid->setItemDelegate(own);
        const QImage drawn = grid->grab().toImage();
        grid->setItemDelegate(&qts);
        // Whole images of the grid are compared, so any pixel that differs fails.
        EXPECT_TRUE(drawn == grid->grab().toImage()) << font.toString().toStdString();
    }
    grid->setItemDelegate(own);
}

TEST_F(DataGridTest, CurrentRowFollowsTheDataSetAndMovesIt)
{
    openStandard(numberedRows(5));
    show();
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // Moving the data set's row moves the view's current index and selection with it.
    query->setCurrentRow(3);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(grid->selectedRows(), QList<int>{3});

    clickRow(1);
    EXPECT_EQ(query->currentRow(), 1);
    // Keyboard navigation in the grid moves the data set's current row.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(query->currentRow(), 2);
    EXPECT_EQ(grid->selectedRows(), QList<int>{2});

    grid->clickTitle(QStringLiteral("code"));
    grid->clickTitle(QStringLiteral("code")); // descending: R2 is now row 2 of R4..R0
    EXPECT_EQ(query->currentRow(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 2);

    QSignalSpy doubled(grid.get(), &ui::DataGrid::rowDoubleClicked);
    const QRect cell = grid->visualRect(grid->model()->index(4, section(QStringLiteral("code"))));
    // A single click first, then a double click; the signal must fire once and carry the row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(doubled.size(), 1);
    // The signal's first argument is the row, 4.
    EXPECT_EQ(doubled[0][0].toInt(), 4);
}

TEST_F(DataGridTest, FindNextLooksAfterTheCurrentRowAndWraps)
{
    openStandard({
        {QStringLiteral("C1"), QStringLiteral("alpha"), QStringLiteral("10"), QStringLiteral("2024-01-05"), 0},
        {QStringLiteral("C2"), QStringLiteral("beta"), QStringLiteral("1234.5"), QStringLiteral("2024-02-01"), 0},
        {QStringLiteral("C3"), QStringLiteral("Alphabet"), QStringLiteral("20"), QStringLiteral("2024-03-01"), 0},
        {QStringLiteral("C4"), QStringLiteral("gamma"), QStringLiteral("30"), QStringLiteral("2024-04-01"), 0},
    });
    QVector<ui::GridColumn> columns = standardColumns();
    // With code hidden, the search for C3 below has no visible column that holds it.
    columns[0].visible = false; // code
    grid->setColumns(columns);

    struct Case
    {
        int from;
        QString text;
        QString field;
        bool found;
        int row;
    };
    // from is the current row before the search, found the expected result and row the current row
    // after it, unchanged when nothing is found. The first case shows the search starts after the
    // current row, ignores case and matches part of a value: alpha finds Alphabet in row 2.
    const Case cases[] = {
        {0, QStringLiteral("alpha"), QStringLiteral("name"), true, 2},
        {2, QStringLiteral("alpha"), QStringLiteral("name"), true, 0},    // wraps to the top
        {3, QStringLiteral("gamma"), QStringLiteral("name"), true, 3},    // only the current row has it
        {0, QStringLiteral("2024-03"), QString(), true, 2},               // any visible column
        {0, QStringLiteral("1234.50"), QString(), true, 1},               // money as shown
        {1, QStringLiteral("2024-03"), QStringLiteral("name"), false, 1}, // not in that column
        {0, QStringLiteral("C3"), QString(), false, 0},                   // hidden column
        {0, QStringLiteral("C3"), QStringLiteral("nosuch"), false, 0},
        {0, QString(), QString(), false, 0},
    };
    for (const Case &c : cases) {
        query->setCurrentRow(c.from);
        // An empty field searches every visible column.
        EXPECT_EQ(grid->findNext(c.text, c.field), c.found) << qPrintable(c.text) << " in " << qPrintable(c.field);
        EXPECT_EQ(query->currentRow(), c.row) << qPrintable(c.text) << " in " << qPrintable(c.field);
    }
}

TEST_F(DataGridTest, CtrlFOpensAFindDialogThatSearchesTheChosenColumn)
{
    openStandard(sampleRows());
    show();
    // script.messages holds the messages the grid shows while the script exists, read below.
    test::UiScript script;
    grid->setFocus();
    QTest::keyClick(grid.get(), Qt::Key_F, Qt::ControlModifier);

    // The dialog is found among the grid's children by its object name.
    auto *dialog = grid->findChild<QDialog *>(QStringLiteral("FindDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Not modal, so the user can keep working in the grid while it is open.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查找"));
    auto *text = test::child<QLineEdit>(dialog, "EdtFindText");
    auto *column = test::child<QComboBox>(dialog, "CmbFindColumn");
    auto *findNext = test::child<QPushButton>(dialog, "BtnFindNext");
    auto *close = test::child<QPushButton>(dialog, "BtnClose");
    ASSERT_TRUE(text && column && findNext && close);
    EXPECT_EQ(findNext->text(), QStringLiteral("查找下一个"));
    EXPECT_EQ(close->text(), QStringLiteral("关闭"));
    QStringList offered;
    for (int i = 0; i < column->count(); ++i)
        offered.append(column->itemText(i));
    // The first entry searches all columns; the rest are the visible titles in display order,
    // without id.
    EXPECT_EQ(offered, (QStringList{"全部列", "编号", "名称", "金额", "日期", "完成"}));

    text->setText(QStringLiteral("2024-03"));
    column->setCurrentIndex(column->findText(QStringLiteral("日期")));
    findNext->click();
    // A match moves the current row and shows no message.
    EXPECT_EQ(query->currentRow(), 2);
    EXPECT_TRUE(script.messages.isEmpty());

    column->setCurrentIndex(column->findText(QStringLiteral("名称")));
    findNext->click();
    // Nothing matches in name: the current row stays and one message names the text searched for.
    EXPECT_EQ(query->currentRow(), 2);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("没有找到“2024-03”。"));
    EXPECT_EQ(script.messages[0].caption, QStringLiteral("提示"));

    close->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DataGridTest, ATitleIsMeasuredByItsOwnTextWhenTheColumnsChange)
{
    openStandard(sampleRows());
    QHeaderView *header = grid->horizontalHeader();
    const int s = section(QStringLiteral("name"));
    // The title's size hint, compared against after the title changes.
    const int shortTitle = header->sectionSizeHint(s);

    QVector<ui::GridColumn> columns = standardColumns();
    columns[1].title = QStringLiteral("往来单位名称及其联系人和详细地址");
    grid->setColumns(columns);
    const int longTitle = header->sectionSizeHint(s);
    EXPECT_GT(longTitle, shortTitle);

    // The rows reloaded under the same columns keep the title's size.
    open();
    EXPECT_EQ(header->sectionSizeHint(s), longTitle);
    grid->setColumns(standardColumns());
    // Back to the short title, the hint shrinks back.
    EXPECT_EQ(header->sectionSizeHint(s), shortTitle);
}
