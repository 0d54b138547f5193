/*
 * Shared helpers: counting a pattern in text, rights checks for CurrentOperator through
 * DM->UniCon1, daily record numbers for today, and filling a QTreeWidget from a table's tree rows.
 */
#include "app/helpers.h"

#include "app/share.h"
#include "app/store/operators.h"
#include "app/store/record_numbers.h"
#include "app/store/tree_rows.h"
#include "app/vmdata.h"
#include "platform/error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message.h"

#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QTreeWidget>

namespace polan {

// Removes every occurrence and divides the shrinkage by the pattern's length. For example, "AVEVE"
// with "VE" leaves "A", giving (5 - 1) / 2 = 2. Matches do not overlap: "AAA" with "AA" gives 1.
// An empty pattern gives 0.
int CountOccurrences(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return 0;
    QString rest = text;
    rest.remove(pattern, Qt::CaseSensitive);
    return int((text.size() - rest.size()) / pattern.size());
}

bool OperatorHasRight(const QString &column) { return operatorHasRight(DM->UniCon1, CurrentOperator, column); }

bool HasRight(const QString &column, const QString &refusal)
{
    if (OperatorHasRight(column))
        return true;
    ui::messageBox(refusal, QStringLiteral("提示"), ui::Icon::Information);
    return false;
}

void NextRecordNo(const QString &prefix, const QString &table, const QString &column, QLineEdit *box)
{
    // An empty result leaves the box's text untouched.
    if (const auto number = nextRecordNumber(DM->UniCon1, prefix, table, column, QDate::currentDate()))
        box->setText(*number);
}

ui::GridColumn numberColumn(ui::GridColumn column, const QString &prefix)
{
    // widest is set to today's number built with LastSerial, which serves as the sizing sample for
    // the column.
    column.widest = recordNumber(prefix, QDate::currentDate(), LastSerial);
    return column;
}

void BuildTree(QTreeWidget *tree, const QString &table, const QString &nameColumn, int rootImage, int childImage,
               const QVector<QIcon> &images)
{
    ui::BusyCursor busy;
    // An index outside the list gives an empty icon. When there are at least two images, the
    // second one at 16x16 becomes the selected look of every icon.
    auto icon = [&images](int index) {
        if (index < 0 || index >= images.size())
            return QIcon();
        QIcon combined = images[index];
        if (images.size() > 1)
            combined.addPixmap(images[1].pixmap(16, 16), QIcon::Selected);
        return combined;
    };
    // Updates stay off while the tree is rebuilt. Finish turns them back on.
    tree->setUpdatesEnabled(false);
    tree->clear();
    // Finish's destructor runs both at normal end and when Error is thrown. It re-enables updates,
    // then selects and expands the first top-level item and expands that item's first child.
    struct Finish
    {
        QTreeWidget *tree;
        ~Finish()
        {
            tree->setUpdatesEnabled(true);
            if (tree->topLevelItemCount() == 0)
                return;
            QTreeWidgetItem *first = tree->topLevelItem(0);
            tree->setCurrentItem(first);
            first->setExpanded(true);
            if (first->childCount() > 0)
                first->child(0)->setExpanded(true);
        }
    } finish{tree};

    QHash<qint64, QTreeWidgetItem *> nodes;
    // A parent row must come before its children in treeRows order. Each root is inserted at index
    // 0, so roots appear in reverse row order.
    for (const TreeRow &row : treeRows(DM->UniCon1, table, nameColumn)) {
        QTreeWidgetItem *item;
        if (row.pid == -1) {
            item = new QTreeWidgetItem(QStringList{row.name});
            tree->insertTopLevelItem(0, item);
            item->setIcon(0, icon(rootImage));
        } else {
            // An unknown pid gives nullptr, which ends the build with an Error.
            QTreeWidgetItem *parent = nodes.value(row.pid);
            if (!parent)
                throw Error(QStringLiteral("分类“%1”的上级分类（编号%2）不存在。").arg(row.name).arg(row.pid));
            item = new QTreeWidgetItem(parent, QStringList{row.name});
            item->setIcon(0, icon(childImage));
        }
        item->setData(0, Qt::UserRole, row.id);
        nodes.insert(row.id, item);
    }
}

} // namespace polan
