/*
 * The shared window for the tree-shaped classifications: the constructor builds the widgets and
 * wires every button, menu item and signal through ui::guarded wrappers, and FormShow fills the
 * tree and decides what the user may do. New, edit and delete all go through openNodeDialog, which
 * asks the subclass for its own dialog through newNodeDialog and shows it modally. The dialog
 * calls back into buildTree, rebuildTreeAt or renameCurrentNode to show its save. Delete writes to
 * the table here directly. Choosing hands the node's name to the opener's Pick and then accepts
 * the window.
 */
#include "refdata/category_tree.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/ui/message.h"
#include "refdata/category_node_dialog.h"
#include "refdata/locate_by_pinyin.h"
#include "refdata/store/category_nodes.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <memory>

namespace polan {
namespace {

// Captions for the message boxes: Hint goes with information and question boxes, Fault with error
// boxes.
const QString Hint = QStringLiteral("提示");
const QString Fault = QStringLiteral("错误");
// Indexes into the image list that buildTree passes: 2 is the root's icon and 0 the closed folder
// used for other nodes.
constexpr int RootImage = 2;
constexpr int NodeImage = 0;

} // namespace

CategoryTreeWindow::CategoryTreeWindow(const CategoryTreeMember &member, Pick pick, QWidget *parent)
    : ui::Form(parent), m_member(member), m_pick(std::move(pick))
{
    // For the contract member this gives "frmhtfl".
    setObjectName(QStringLiteral("frm") + member.unit);
    setWindowTitle(member.caption);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // Names change only through the add/edit dialog; in-place editing is switched off.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setToolTip(QStringLiteral("单击鼠标右键，可弹出快捷菜单！"));
    // A right-click emits customContextMenuRequested, which the last connection in the constructor
    // answers by popping up PopupMenu1.
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    Lblsearch = new QLabel(member.searchLabel, this);
    Lblsearch->setObjectName(QStringLiteral("Lblsearch"));
    Edtsearch = new QLineEdit(this);
    Edtsearch->setObjectName(QStringLiteral("Edtsearch"));
    Edtsearch->setToolTip(member.searchHint);
    Edtsearch->setPlaceholderText(member.searchHint);
    Lblsearch->setBuddy(Edtsearch);

    BtnAddlb = button(QStringLiteral("新建(&A)"), "BtnAddlb");
    BtnEdtlb = button(QStringLiteral("修改(&E)"), "BtnEdtlb");
    BtnDeletelb = button(QStringLiteral("删除(&D)"), "BtnDeletelb");
    // Only members with chooseButton get this button; every later use first checks it for null.
    BtnSelect = member.chooseButton ? button(QStringLiteral("选择(&S)"), "BtnSelect") : nullptr;
    BtnExit = button(QStringLiteral("退出(&X)"), "BtnExit");
    Lblhint = new QLabel(member.pickHint, this);
    Lblhint->setObjectName(QStringLiteral("Lblhint"));
    Lblhint->setStyleSheet(QStringLiteral("color: red;"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu items run the same handlers as the buttons, so they pass the same checks and
    // messages.
    popAdd = popupItem(member.popAdd, &CategoryTreeWindow::BtnAddlbClick);
    popEdit = popupItem(member.popEdit, &CategoryTreeWindow::BtnEdtlbClick);
    popDelete = popupItem(member.popDelete, &CategoryTreeWindow::BtnDeletelbClick);
    layOut();

    auto connectClick = [this](QPushButton *b, void (CategoryTreeWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guardedSlot(this, handler));
    };
    connectClick(BtnAddlb, &CategoryTreeWindow::BtnAddlbClick);
    connectClick(BtnEdtlb, &CategoryTreeWindow::BtnEdtlbClick);
    connectClick(BtnDeletelb, &CategoryTreeWindow::BtnDeletelbClick);
    if (BtnSelect)
        connectClick(BtnSelect, &CategoryTreeWindow::BtnSelectClick);
    connectClick(BtnExit, &CategoryTreeWindow::BtnExitClick);
    connect(Edtsearch, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { EdtsearchChange(); }); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { TreeView1DblClick(); }); });
    // The point arrives in viewport coordinates and must be mapped to global ones for popup.
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at)); });
}

QPushButton *CategoryTreeWindow::button(const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // Enter in the search box must not press a button.
    b->setAutoDefault(false);
    return b;
}

QAction *CategoryTreeWindow::popupItem(const NamedControl &item, void (CategoryTreeWindow::*handler)())
{
    QAction *action = PopupMenu1->addAction(item.caption);
    action->setObjectName(item.objectName);
    connect(action, &QAction::triggered, this, ui::guardedSlot(this, handler));
    return action;
}

void CategoryTreeWindow::layOut()
{
    GroupBox1 = new QGroupBox(m_member.groupCaption, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *search = new QHBoxLayout;
    search->addWidget(Lblsearch);
    search->addWidget(Edtsearch, 1);
    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(TreeView1, 1);
    group->addLayout(search);

    auto *buttons = new QVBoxLayout;
    buttons->addSpacing(10);
    // A null BtnSelect is skipped, so a member without a choose button simply has one button
    // fewer.
    for (QPushButton *b : {BtnAddlb, BtnEdtlb, BtnDeletelb, BtnSelect}) {
        if (b)
            buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(BtnExit);

    auto *body = new QHBoxLayout;
    body->addWidget(GroupBox1, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(Lblhint);
    setFixedSize(460, 520);
}

void CategoryTreeWindow::FormShow()
{
    // The tree is rebuilt on each show, so rows changed since the last show appear.
    buildTree();
    Lblhint->setVisible(m_pick.active());
    if (BtnSelect)
        BtnSelect->setEnabled(m_pick.active());
    // Only the counterparty member sets rightColumn, so contract and project trees keep new, edit
    // and delete enabled.
    if (!m_member.rightColumn.isEmpty()) {
        allowChanges(OperatorHasRight(m_member.rightColumn));
    }
}

void CategoryTreeWindow::allowChanges(bool allowed)
{
    // BtnSelect and BtnExit are left alone, so an operator without the right can still choose or
    // leave.
    for (QPushButton *b : {BtnAddlb, BtnEdtlb, BtnDeletelb})
        b->setEnabled(allowed);
    for (QAction *a : {popAdd, popEdit, popDelete})
        a->setEnabled(allowed);
}

void CategoryTreeWindow::buildTree()
{
    const QStyle *s = style();
    // Image list: other nodes, the selected node, the root.
    const QVector<QIcon> images{s->standardIcon(QStyle::SP_DirClosedIcon), s->standardIcon(QStyle::SP_DirOpenIcon),
                                s->standardIcon(QStyle::SP_DirHomeIcon)};
    BuildTree(TreeView1, m_member.table, m_member.nameColumn, RootImage, NodeImage, images);
}

void CategoryTreeWindow::rebuildTreeAt(qint64 nodeId)
{
    buildTree();
    // Walks every item, parents before children, and stops at the first whose stored id matches;
    // when none does, the selection buildTree left stays.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toLongLong() == nodeId) {
            TreeView1->setCurrentItem(*it);
            (*it)->setExpanded(true);
            return;
        }
    }
}

void CategoryTreeWindow::renameCurrentNode(const QString &name)
{
    if (QTreeWidgetItem *node = TreeView1->currentItem())
        node->setText(0, name);
}

// Any node whose shown text equals rootName counts as the root.
bool CategoryTreeWindow::isRoot(const QTreeWidgetItem *node) const { return node->text(0) == m_member.rootName; }

// Counts rows in the table, not items in the tree.
int CategoryTreeWindow::rowCount() const { return categoryRowCount(DM->UniCon1, m_member); }

void CategoryTreeWindow::openNodeDialog(bool addMode, const std::function<void(CategoryNodeDialog &)> &prepare)
{
    // The unique_ptr owns the dialog, and it is deleted as soon as the modal loop returns.
    const std::unique_ptr<CategoryNodeDialog> dialog(newNodeDialog(addMode));
    prepare(*dialog);
    ui::showModal(dialog.get());
}

void CategoryTreeWindow::BtnAddlbClick()
{
    const QTreeWidgetItem *parent = TreeView1->currentItem();
    if (!parent)
        return; // an empty table has no node to add under
    openNodeDialog(true, [parent](CategoryNodeDialog &dialog) { dialog.setParentNode(parent); });
}

void CategoryTreeWindow::BtnEdtlbClick()
{
    // The checks run in order: an empty table is reported first, no selection returns silently,
    // and the root is refused with an error.
    if (rowCount() == 0) {
        ui::messageBox(m_member.texts.editEmptyTable, Hint, ui::Icon::Information);
        return;
    }
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    if (isRoot(node)) {
        ui::messageBox(m_member.texts.editRoot, Fault, ui::Icon::Error);
        return;
    }
    const QString name = node->text(0);
    // Capturing by reference is enough here because the dialog is modal and prepare runs before
    // this method returns.
    openNodeDialog(false, [&](CategoryNodeDialog &dialog) {
        dialog.setParentNode(node->parent());
        // The initials are read from the stored row found by this name, not computed from it.
        dialog.setNodeToRename(name, categoryInitials(DM->UniCon1, m_member, name));
    });
}

void CategoryTreeWindow::BtnDeletelbClick()
{
    if (rowCount() == 0) {
        ui::messageBox(m_member.texts.deleteEmptyTable, Hint, ui::Icon::Information);
        return;
    }
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    if (isRoot(node)) {
        ui::messageBox(m_member.texts.deleteRoot, Fault, ui::Icon::Error);
        return;
    }
    // Only a leaf may be deleted, so no row is left under a parent that is gone.
    if (node->childCount() > 0) {
        ui::messageBox(m_member.texts.deleteWithChildren, Fault, ui::Icon::Error);
        return;
    }
    const QString name = node->text(0);
    if (ui::messageBox(m_member.texts.deleteConfirm.arg(name), Hint, ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
        return;
    // The row is deleted by its name first; deleting the item then also removes it from its parent
    // in the tree.
    deleteCategoryNode(DM->UniCon1, m_member, name);
    delete node;
}

void CategoryTreeWindow::EdtsearchChange()
{
    // The search runs over the member's own table and name column on every keystroke.
    const LookupSource source{m_member.table, m_member.nameColumn, true, false};
    SearchTreeByPinyin(TreeView1, source, Edtsearch->text(), m_member.texts.searchQuote, Edtsearch);
}

void CategoryTreeWindow::BtnSelectClick()
{
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (!m_pick.active() || !node)
        return;
    // An empty chooseRoot text means the root may be chosen like any other node.
    if (!m_member.texts.chooseRoot.isEmpty() && isRoot(node)) {
        ui::messageBox(m_member.texts.chooseRoot, Fault, ui::Icon::Error);
        return;
    }
    // Only the node's name is handed over; the other two fields stay empty.
    m_pick.choose(PickResult{node->text(0), QString(), QStringList()});
    accept();
}

void CategoryTreeWindow::TreeView1DblClick()
{
    // Chooses only while picking, as the choose button does.
    BtnSelectClick();
}

void CategoryTreeWindow::BtnExitClick() { close(); }

} // namespace polan
