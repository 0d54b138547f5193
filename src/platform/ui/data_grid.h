#pragma once
// The data grid every window uses: a read-only table view over a data set's loaded
// rows with whole-row selection, Shift/Ctrl multi-selection (readable in selection
// order), movable and resizable columns, title clicks with sort markers, Ctrl+F find,
// check boxes for boolean columns, money as "###0.00", and one footer row aligned
// with the columns. Column properties belong to the field, not to the position, so
// they follow a column the user drags elsewhere. Fixed row height and no per-row
// widgets keep it smooth with 100,000 rows.
#include <QString>
#include <QTableView>
#include <QVector>

namespace polan::db {
class DataSet;
class DataSetModel;
} // namespace polan::db

namespace polan::ui {

enum class Footer { None, Text, Count, Sum };

struct GridColumn
{
    QString field;
    QString title;
    int width = 80;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool sortable = true;
    bool visible = true;
    Footer footer = Footer::None;
    QString footerText;                            // for Footer::Text
    Qt::Alignment footerAlignment = Qt::AlignLeft;
};

class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    // Shows the data set; without setColumns every field is a column titled by name.
    void setDataSet(db::DataSet *dataSet);
    db::DataSet *dataSet() const;
    // The columns in display order; fields the data set lacks are skipped.
    void setColumns(const QVector<GridColumn> &columns);
    // The columns as the user now sees them: display order, widths, visibility.
    QVector<GridColumn> columns() const;

    // Rows (of the data set) selected, in the order the user selected them.
    QList<int> selectedRows() const;
    void clearRowSelection();

    // The footer cell's text under the column of the field ("" when it has none).
    QString footerText(const QString &field) const;
    // Sort marker of the field's title: +1 ascending shown, -1 descending, 0 none.
    int sortMarker(const QString &field) const;

    // Opens the find dialog (also Ctrl+F).
    void showFindDialog();
    // Moves to the next row from the current one whose column (or any column when
    // field is empty) contains text; false when there is none.
    bool findNext(const QString &text, const QString &field = QString());

    // A title click: unless the column is not sortable, the marker turns (down on the
    // first click, then up, then down ...), the loaded rows are sorted in memory by the
    // field (ascending when the marker shows down), then titleClicked is emitted.
    void clickTitle(const QString &field);

signals:
    void titleClicked(const QString &field, bool markerDown);
    void rowDoubleClicked(int row);

private:
    class Private;
    Private *d;
};

} // namespace polan::ui
