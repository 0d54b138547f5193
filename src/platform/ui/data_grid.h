#pragma once
// The data grid every window uses: a read-only table view over a data set's loaded
// rows with whole-row selection, Shift/Ctrl multi-selection (readable in selection
// order), movable and resizable columns, title clicks with sort markers, Ctrl+F find,
// check boxes for boolean columns, money as "###0.00", and one footer row aligned
// with the columns. Column properties belong to the field, not to the position, so
// they follow a column the user drags elsewhere. Fixed row height and no per-row
// widgets keep it smooth with 100,000 rows.
#include <QString>
#include <QStringList>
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
    // Every member has a default, so {field, title, width} and the like build one
    // without the missing-initializer warnings of a partial aggregate.
    GridColumn(QString fieldName = QString(), QString caption = QString(), int pixels = 80,
               Qt::Alignment align = Qt::AlignLeft, bool canSort = true, bool shown = true, Footer footerKind = Footer::None,
               QString footerCaption = QString(), Qt::Alignment footerAlign = Qt::AlignLeft)
        : field(std::move(fieldName)), title(std::move(caption)), width(pixels), alignment(align), sortable(canSort),
          visible(shown), footer(footerKind), footerText(std::move(footerCaption)), footerAlignment(footerAlign)
    {
    }

    QString field;
    QString title;
    int width;
    Qt::Alignment alignment;
    bool sortable;
    bool visible;
    Footer footer;
    QString footerText; // for Footer::Text
    Qt::Alignment footerAlignment;
    // A value the column shows whole in any font however narrow it was given (the
    // widest number the program makes for it); empty for none.
    QString widest;
    // Money whatever the engine made of it (a computed sum comes back as a plain
    // number): exported as a number in the format "0.00".
    bool money = false;
};

// The title-click sort of every grid: the loaded rows in memory by the field, ascending
// when the column's marker shows down, else descending; the database is not asked again.
void SortByTitle(db::DataSet &rows, const QString &field, bool markerDown);

class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // Shows the data set; without setColumns every field is a column titled by name.
    void setDataSet(db::DataSet *dataSet);
    db::DataSet *dataSet() const;
    // The columns in display order; fields the data set lacks are skipped. A column's
    // alignment replaces the data set's own (numbers right). The layout the user made
    // (order, widths) is kept when the data set is sorted or reopened.
    void setColumns(const QVector<GridColumn> &columns);
    // The columns as the user now sees them: display order, widths, visibility.
    QVector<GridColumn> columns() const;
    // The width that shows every given visible column whole with its footer, row numbers
    // and scroll bar included, in the grid's font (for windows that size themselves to
    // their grid).
    int neededWidth() const;
    // After every load (and as the grid is resized, until the user sizes a column) the
    // columns cut by their values grow within the grid's width: the given fields first
    // (parties, names), sharing what the other columns leave, then the others into the
    // width left free. A column is never made narrower than given.
    void fitColumnsToContents(const QStringList &firstFields);

    // Rows (of the data set) selected, in the order the user selected them. Until the
    // user chooses several, the current row is the selection and follows the data set.
    QList<int> selectedRows() const;
    void clearRowSelection();

    // The footer cell's text under the column of the field ("" when it has none).
    QString footerText(const QString &field) const;
    Qt::Alignment footerAlignment(const QString &field) const;
    // The footer cell under the field's column, in the grid's coordinates (empty
    // when the column is not shown or there is no footer row).
    QRect footerCellRect(const QString &field) const;
    // Sort marker of the field's title: +1 ascending shown, -1 descending, 0 none.
    // Reopening the data set clears it, as the rows are then in the query's order.
    int sortMarker(const QString &field) const;

    // Opens the find dialog (also Ctrl+F).
    void showFindDialog();
    // Moves to the next row from the current one whose column (or any column when
    // field is empty) contains text; false when there is none.
    bool findNext(const QString &text, const QString &field = QString());

    // A title click: unless the column is not sortable, the marker turns (down on the
    // first click, then up, then down ...), SortByTitle sorts the loaded rows, then
    // titleClicked is emitted.
    void clickTitle(const QString &field);

signals:
    void titleClicked(const QString &field, bool markerDown);
    void rowDoubleClicked(int row);

protected:
    void changeEvent(QEvent *event) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A cell too narrow for its value shows the whole value as its tooltip.
    bool viewportEvent(QEvent *event) override;

private:
    class Private;
    Private *d;
};

} // namespace polan::ui
