/*
 * Tests that FormGrid lays label and field pairs into a QGridLayout, and that buttonRow builds a
 * row with a stretch followed by its buttons. The helpers read each widget's row, column and
 * column span back from the layout. Each failed check is tagged with the widget's object name.
 * With three pairs a row, a row has six grid columns: label at 0, 2 and 4, field at 1, 3 and 5.
 */
#include "platform/ui/form_grid.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {
struct Cell
{
    int row;
    int column;
    int columnSpan;
};

Cell cellOf(QGridLayout *grid, QWidget *widget)
{
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // The row span is read here but not kept, since no test compares it.
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    return {row, column, columnSpan};
}

void expectCell(QGridLayout *grid, QWidget *widget, Cell expected)
{
    const Cell cell = cellOf(grid, widget);
    // The object name is streamed into each failure so the message tells which field was
    // misplaced.
    EXPECT_EQ(cell.row, expected.row) << widget->objectName().toStdString();
    EXPECT_EQ(cell.column, expected.column) << widget->objectName().toStdString();
    EXPECT_EQ(cell.columnSpan, expected.columnSpan) << widget->objectName().toStdString();
}

QLineEdit *box(const char *name) { return ui::named(new QLineEdit, name); }
} // namespace

// Three pairs a row: a wide field that no longer fits starts a new row, and a full
// row closes the row it interrupts.
TEST(FormGrid, PlacesPairsInRowsAndStartsANewRowWhereAFieldNoLongerFits)
{
    QWidget owner;
    ui::FormGrid grid(3, &owner);
    QWidget *a = box("a"), *b = box("b"), *c = box("c"), *d = box("d"), *e = box("e"), *full = box("full");
    // add returns the label it makes. The checks at the end tie the true argument here to that
    // label's blue colour.
    QLabel *labelA = grid.add(QStringLiteral("甲："), a, true);
    // Span 2 means the field covers two pairs: its own field column plus the next label and field,
    // so it sits at column 3 with span 3.
    grid.add(QStringLiteral("乙："), b, false, 2);
    // Row 0 is full after b (columns 0 to 5), so c begins row 1, again spanning three columns from
    // column 1.
    grid.add(QStringLiteral("丙："), c, false, 2);
    // d takes the last pair of row 1: label at column 4, field at column 5.
    grid.add(QStringLiteral("丁："), d);
    // A full row takes all six columns (three pairs of two) on a row of its own.
    grid.addFullRow(full);
    // After the full row, the next pair starts a fresh row at the first pair.
    grid.add(QStringLiteral("戊："), e);

    // The layout is installed on the widget passed to the FormGrid constructor.
    EXPECT_EQ(grid.layout()->parentWidget(), &owner);
    expectCell(grid.layout(), a, {0, 1, 1});
    expectCell(grid.layout(), b, {0, 3, 3});
    expectCell(grid.layout(), c, {1, 1, 3});
    expectCell(grid.layout(), d, {1, 5, 1});
    expectCell(grid.layout(), full, {2, 0, 6});
    expectCell(grid.layout(), e, {3, 1, 1});
    EXPECT_EQ(cellOf(grid.layout(), labelA).column, 0);
    EXPECT_EQ(labelA->text(), QStringLiteral("甲："));
    EXPECT_EQ(labelA->styleSheet(), QStringLiteral("color: blue"));
    // Labels are right-aligned and vertically centred, so they sit against their fields.
    EXPECT_EQ(labelA->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(ButtonRow, PutsTheButtonsInOrderAfterAStretch)
{
    QWidget owner;
    auto *save = ui::named(new QPushButton(QStringLiteral("保存")), "save");
    auto *close = ui::named(new QPushButton(QStringLiteral("退出")), "close");
    QHBoxLayout *row = ui::buttonRow({save, close});
    // setLayout hands the row to the owner, so it is deleted with the owner at the end of the
    // test.
    owner.setLayout(row);

    ASSERT_EQ(row->count(), 3);
    // Only a stretch gives a spacer item, so a non-null spacerItem marks it as the first entry.
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), save);
    EXPECT_EQ(row->itemAt(2)->widget(), close);
}
