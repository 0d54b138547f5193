/*
 * Maps a data set's fields to the grid's given columns by lower-case field name. setColumns stores
 * the columns and signals the views only when they differ from those held. column() builds a table
 * of column pointers by section on its first call after a reset or a change; data and headerData
 * use it for alignments and titles and leave every other role to DataSetModel. isMoney joins the
 * field's own kind with the column's money flag.
 */
#include "platform/ui/grid_model.h"

#include "platform/db/dataset.h"

#include <algorithm>

namespace polan::ui {

namespace {
// Tells a reload under identical columns from a real change; a member left out here lets its
// change pass unseen by the views.
bool same(const GridColumn &a, const GridColumn &b)
{
    return a.field == b.field && a.title == b.title && a.width == b.width && a.alignment == b.alignment
           && a.sortable == b.sortable && a.visible == b.visible && a.footer == b.footer && a.footerText == b.footerText
           && a.footerAlignment == b.footerAlignment && a.money == b.money && a.widest == b.widest;
}
} // namespace

GridModel::GridModel(db::DataSet *dataSet, QObject *parent) : DataSetModel(dataSet, parent)
{
    // The fields may change from the start of a reset to its end.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &GridModel::forgetSections);
    connect(this, &QAbstractItemModel::modelReset, this, &GridModel::forgetSections);
}

void GridModel::setColumns(const QVector<GridColumn> &columns)
{
    QHash<QString, GridColumn> given;
    for (const GridColumn &c : columns)
        given.insert(c.field.toLower(), c);
    // Example: the same three columns given again after a reload match in size and member by
    // member, so the call returns without any signal.
    const bool unchanged = given.size() == m_columns.size()
                           && std::all_of(given.cbegin(), given.cend(), [&](const GridColumn &c) {
                                  const auto kept = m_columns.constFind(c.field.toLower());
                                  return kept != m_columns.constEnd() && same(*kept, c);
                              });
    if (unchanged)
        return; // a grid's rows reloaded under the same columns: nothing for the views to redo
    // Replacing the hash leaves the pointers in m_sections pointing into the old one, so they are
    // dropped before any view asks again.
    m_columns = given;
    forgetSections();
    if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
    }
}

QString GridModel::fieldName(int section) const
{
    const db::DataSet *set = dataSet();
    return set && section >= 0 && section < set->fieldCount() ? set->fieldInfo(section).name : QString();
}

const GridColumn *GridModel::column(int section) const
{
    // After forgetSections the table is empty, so the next call rebuilds it for the current
    // columnCount.
    if (m_sections.size() != columnCount()) {
        m_sections.resize(columnCount());
        for (int s = 0; s < m_sections.size(); ++s) {
            const auto it = m_columns.constFind(fieldName(s).toLower());
            // These pointers stay valid because m_columns only changes by assignment in
            // setColumns, which forgets them at once.
            m_sections[s] = it == m_columns.constEnd() ? nullptr : &it.value();
        }
    }
    return section >= 0 && section < m_sections.size() ? m_sections[section] : nullptr;
}

bool GridModel::isMoney(int section) const
{
    const db::DataSet *set = dataSet();
    if (!set || section < 0 || section >= set->fieldCount())
        return false;
    // The field's own kind is checked first; the column's flag can only add money, never take it
    // away.
    if (set->fieldInfo(section).kind == db::FieldKind::Money)
        return true;
    const GridColumn *c = column(section);
    return c && c->money;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        if (const GridColumn *c = column(index.column())) {
            // Amounts line up on their decimal point in every grid.
            if (isMoney(index.column()))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            // Example: a column given AlignLeft alone yields AlignLeft with AlignVCenter; one
            // given AlignRight with AlignTop keeps AlignTop.
            const Qt::Alignment vertical = c->alignment & Qt::AlignVertical_Mask;
            return int(c->alignment | (vertical ? vertical : Qt::AlignVCenter));
        }
    }
    return DataSetModel::data(index, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display role is replaced; row numbers and other roles come from the base
    // model.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const GridColumn *c = column(section))
            return c->title;
    }
    return DataSetModel::headerData(section, orientation, role);
}

} // namespace polan::ui
