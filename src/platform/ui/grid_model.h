#pragma once
// The grid's model: a data set's rows with the titles and alignments of the grid's
// columns. They are kept by field name, so they follow a field wherever the user
// drags its column and survive the model's resets.
#include "platform/db/dataset_model.h"
#include "platform/ui/data_grid.h"

#include <QHash>

namespace polan::ui {

class GridModel : public db::DataSetModel
{
    Q_OBJECT
public:
    explicit GridModel(db::DataSet *dataSet, QObject *parent = nullptr);

    // Replaces the columns; an empty list leaves the data set's own names and alignments.
    void setColumns(const QVector<GridColumn> &columns);
    // The column given for the field at this section, or nullptr.
    const GridColumn *column(int section) const;
    QString fieldName(int section) const;
    // A money field, or a column given as money (a computed sum the engine hands back
    // as a plain number).
    bool isMoney(int section) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void forgetSections() { m_sections.clear(); }

    QHash<QString, GridColumn> m_columns; // by lower-case field name
    // The given column of each section, found by name once per reset of the rows: a
    // view asks several roles of every cell it paints.
    mutable QVector<const GridColumn *> m_sections;
};

} // namespace polan::ui
