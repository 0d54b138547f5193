#pragma once
// The grid's footer row: one cell under each column, placed from the column header
// so it stays under its column through moves, resizes and horizontal scrolling.
// Values are worked out when first needed after the rows change.
#include <QHash>
#include <QPointer>
#include <QWidget>

class QHeaderView;

namespace polan::ui {

class GridModel;

// The sum cell of a column whose amounts add up beyond what can be counted exactly.
inline const QString SumOutOfRangeText = QStringLiteral("合计超出范围");

class GridFooter : public QWidget
{
    Q_OBJECT
public:
    GridFooter(QHeaderView *header, QWidget *parent);

    void setModel(GridModel *model);
    // True when some column has a footer cell, i.e. the row should be shown.
    bool hasCells() const;
    QString text(int section) const;
    // Where the cell's text sits: as the column asks, but a sum of amounts on the
    // right, under the amounts it adds up.
    Qt::Alignment alignment(int section) const;
    QRect cellRect(int section) const; // in the footer's coordinates
    // The column width that shows the cell's text whole (0 without a cell).
    int neededWidth(int section) const;
    void invalidate();

signals:
    // A cell's text does not fit its column: the column should be this wide.
    void cellTooNarrow(int section, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString compute(int section) const;
    QString sumText(int section) const;

    QHeaderView *m_header;
    QPointer<GridModel> m_model;
    mutable QHash<int, QString> m_texts; // by section, until the rows change
};

} // namespace polan::ui
