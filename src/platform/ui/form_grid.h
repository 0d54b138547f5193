#pragma once
// The field grid of the editors: label/field pairs laid out in rows of a fixed number
// of pairs.
class QGridLayout;
class QLabel;
class QString;
class QWidget;

namespace polan::ui {

class FormGrid
{
public:
    // The grid lays out owner; without an owner it is added to a layout later.
    explicit FormGrid(int columns, QWidget *owner = nullptr);

    // Puts the pair after the last one, on a new row when fewer than span pairs are
    // left on this one; the field takes span pairs' room. A required field's label is blue.
    QLabel *add(const QString &caption, QWidget *field, bool required = false, int span = 1);
    // A widget across the whole grid, on a row of its own.
    void addFullRow(QWidget *widget);
    QGridLayout *layout() const { return m_grid; }

private:
    QGridLayout *m_grid;
    int m_columns;
    int m_row = 0;
    int m_column = 0;
};

} // namespace polan::ui
