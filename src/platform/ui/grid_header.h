#pragma once
// The data grid's title row and row numbers. A section's size from its text is
// measured once per text, font and style: shaping every title again after each reload
// of a grid's rows cost more than loading the rows.
#include <QHash>
#include <QHeaderView>

namespace polan::ui {

class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent *event) override;
    // Nothing when the sections do not show the selection: a title row otherwise
    // repaints whole on every move of a grid's current row.
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;

private:
    mutable QHash<QString, QSize> m_sizes; // by text, for sections sized by their text alone
};

} // namespace polan::ui
