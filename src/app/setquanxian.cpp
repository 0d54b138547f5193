/*
 * Lets an administrator tick an operator's rights and grant them. The grid lists table operator
 * through the shared DM->UniTable1, and the check tree holds one item per right, in allRights()
 * order, under group nodes. FormShow opens the list and loads the current operator's ticks, and
 * from then on the ticks are reloaded on each row move. The grant writes every tick back for that
 * operator. Unsaved ticks hold the list on their row until the user lets them go, and FormClose
 * removes the row-move connection.
 */
#include "app/setquanxian.h"

#include "app/rights.h"
#include "app/store/operators.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace polan {

Tfrmsetquanxian::Tfrmsetquanxian(QWidget *parent) : OperatorWindow(QStringLiteral("操作员及权限设置"), parent)
{
    setObjectName(QStringLiteral("frmsetquanxian"));
    GroupBox1 = new QGroupBox(QStringLiteral("操作员列表"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGrid1 = operatorGrid(DM->UniTable1, QStringLiteral("操作员名称"), GroupBox1);
    (new QVBoxLayout(GroupBox1))->addWidget(DBGrid1);

    GroupBox2 = new QGroupBox(QStringLiteral("操作员权限列表"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    RzCheckTree = new QTreeWidget(GroupBox2);
    RzCheckTree->setObjectName(QStringLiteral("RzCheckTree"));
    RzCheckTree->setHeaderHidden(true);
    (new QVBoxLayout(GroupBox2))->addWidget(RzCheckTree);
    buildRightsTree();

    BitBtn1 = namedButton(QStringLiteral("授权(&S)"), "BitBtn1");
    BitBtn2 = namedButton(QStringLiteral("退出(&X)"), "BitBtn2");
    auto *lists = new QHBoxLayout;
    lists->addWidget(GroupBox1, 2);
    lists->addWidget(GroupBox2, 3);
    auto *buttons = ui::buttonRow({BitBtn1, BitBtn2});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(640, 600);

    onClick(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeDroppingInput();
}

// A group node is started whenever a right's group differs from the previous right's, so rights of
// one group must stand together in allRights(): groups A, A, B, A give three nodes, A, B and A.
void Tfrmsetquanxian::buildRightsTree()
{
    QTreeWidgetItem *group = nullptr;
    for (const Right &right : allRights()) {
        if (!group || group->text(0) != right.group) {
            // Auto-tristate: the node shows whether all, some or none of its rights
            // are ticked, and ticking it ticks or clears them all.
            group = new QTreeWidgetItem(RzCheckTree, QStringList{right.group});
            group->setFlags(group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        }
        auto *item = new QTreeWidgetItem(group, QStringList{right.caption});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // m_rightItems keeps the order of allRights(), which is how a tick finds its column in
        // LoadOperatorRights and BitBtn1Click.
        m_rightItems.append(item);
    }
    RzCheckTree->expandAll();
}

QString Tfrmsetquanxian::listedOperator()
{
    db::Table &list = DM->UniTable1;
    // With no current row, as in an empty operator table, the name is empty.
    return list.currentRow() < 0 ? QString() : list.field(QStringLiteral("czy")).asString();
}

void Tfrmsetquanxian::FormShow()
{
    db::Table &list = DM->UniTable1;
    list.close();
    list.setTableName(QStringLiteral("operator"));
    list.open();
    // The connection below is unique, so showing the window again adds no second call per row
    // move.
    LoadOperatorRights();
    // From here on every move of the list's current row, by mouse or keyboard,
    // shows that operator's rights.
    connect(&list, &db::DataSet::currentRowChanged, this, &Tfrmsetquanxian::listedOperatorChanged, Qt::UniqueConnection);
}

void Tfrmsetquanxian::listedOperatorChanged()
{
    // Putting the row back below may raise currentRowChanged again; m_returning makes that call
    // return at once instead of asking again or loading.
    if (m_returning)
        return;
    // Ticks changed and not granted stay, with the list back on their operator, unless
    // the user lets them go.
    if (!mayDropInput()) {
        // The rollback clears m_returning when the block ends, whether by return or by an
        // exception.
        const QScopedValueRollback<bool> returning(m_returning, true);
        DM->UniTable1.setCurrentRow(m_shownRow);
        return;
    }
    // Loading runs under ui::guarded, so an error while loading goes there instead of leaving the
    // signal handler.
    ui::guarded([this] { LoadOperatorRights(); });
}

void Tfrmsetquanxian::LoadOperatorRights()
{
    ui::BusyCursor busy;
    // granted[i] belongs to the i-th column of rightColumns(), which follows allRights() as
    // m_rightItems does, so position i ties a value to its tree item.
    const QVector<bool> granted = operatorRights(DM->UniCon1, listedOperator(), rightColumns());
    for (int i = 0; i < granted.size(); ++i)
        m_rightItems[i]->setCheckState(0, granted[i] ? Qt::Checked : Qt::Unchecked);
    // The row is kept so that a refused row move can return to it.
    m_shownRow = DM->UniTable1.currentRow();
    // The loaded ticks become the baseline; only ticks changed after this count as unsaved input.
    inputSaved();
}

void Tfrmsetquanxian::BitBtn1Click()
{
    const QString name = listedOperator();
    // The administrator is refused before any confirmation, and nothing is written for it.
    if (name == AdministratorName) {
        ui::messageBox(QStringLiteral("不能给超级用户——系统管理员授权！"), HintCaption, ui::Icon::Warning);
        return;
    }
    if (!confirm(QStringLiteral("确实要给操作员【") + name + QStringLiteral("】授权吗？")))
        return;
    {
        // The busy cursor's scope ends before the success message, so the message shows with the
        // normal cursor.
        ui::BusyCursor busy;
        // Every right is written, changed or not, in one statement.
        QVector<QPair<QString, bool>> rights;
        const QStringList columns = rightColumns();
        // Only right items are read, since a group node's state comes from its children and has no
        // column. An item counts as granted only when it is Checked.
        for (int i = 0; i < columns.size(); ++i)
            rights.append({columns[i], m_rightItems[i]->checkState(0) == Qt::Checked});
        grantRights(DM->UniCon1, name, rights);
    }
    // After a grant the ticks match the table, so moving the list or closing no longer asks.
    inputSaved();
    ui::messageBox(QStringLiteral("该操作员授权成功！"), QStringLiteral("提醒"), ui::Icon::Information);
}

// Removes every connection from UniTable1's signals to this window, including the row-move one
// made in FormShow, so moves of the shared table after closing no longer reach it.
void Tfrmsetquanxian::FormClose() { disconnect(&DM->UniTable1, nullptr, this, nullptr); }

} // namespace polan
