#pragma once
// The contract grid's columns as the user set them, kept in table fieldshow: which are
// shown, their captions, widths and order. Rows are matched by field, never by caption:
// a custom caption may equal another column's.
#include <QString>

namespace polan {
namespace ui {
class DataGrid;
}

// Gives the grid the design columns in fieldshow's order, with its captions, widths and
// visibility; alignment, footer, check box and sortability stay with their field.
void ApplyFieldShow(ui::DataGrid *grid);

// Stores the width and display position of every shown column of the grid in one
// transaction and says so; hidden columns keep what they had.
void saveGridLayout(ui::DataGrid *grid);

// Contract number and name can never be hidden.
bool mustShowField(const QString &field);

} // namespace polan
