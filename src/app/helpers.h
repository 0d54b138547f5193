#pragma once
// Small routines many windows share: the single-quote check, the rights check, the
// daily record number and the building of a category tree. (The title-click sort,
// ui::SortByTitle, lives with the data grid, which runs it on every title click.)
#include <QIcon>
#include <QString>
#include <QVector>

#include "platform/ui/data_grid.h"

class QLineEdit;
class QTreeWidget;

namespace polan {
inline const QString NoRightText = QStringLiteral("对不起，您没有这个权限！");

int CountOccurrences(const QString &text, const QString &pattern);

// Reads the right afresh for CurrentOperator, saying nothing.
bool OperatorHasRight(const QString &column);
// The same, and when it is missing says so (in the caller's words if it has its own).
bool HasRight(const QString &column, const QString &refusal = NoRightText);

// Fills the box with the next daily number (nextRecordNumber); leaves it as it was past
// 9999 or on error.
void NextRecordNo(const QString &prefix, const QString &table, const QString &column, QLineEdit *box);

// The column given, wide enough in any font for every daily number of the prefix.
ui::GridColumn numberColumn(ui::GridColumn column, const QString &prefix);

// Rebuilds a tree view from a tree table (id, pid with -1 for roots, a name column).
// Each node keeps its row's id in Qt::UserRole. images are the window's image list.
void BuildTree(QTreeWidget *tree, const QString &table, const QString &nameColumn, int rootImage, int childImage,
               const QVector<QIcon> &images = {});

} // namespace polan
