#pragma once
// The tree window shared by the three classifications: the tree with its pop-up menu,
// a search box, new / edit / delete through the member's add/edit dialog, and, when
// opened to pick, choosing a node for the opener.
#include "platform/ui/form.h"
#include "refdata/category_tree_member.h"
#include "refdata/pick.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace polan {

class CategoryNodeDialog;

class CategoryTreeWindow : public ui::Form
{
    Q_OBJECT
public:
    const CategoryTreeMember &member() const { return m_member; }

    // Rebuilds the tree from the table; the root ends up selected.
    void buildTree();
    // Builds the tree again with the node of this id chosen and open (the root when it
    // is gone), so a save leaves the user where they were.
    void rebuildTreeAt(qint64 nodeId);
    // Gives the node the window opened its dialog on a new name.
    void renameCurrentNode(const QString &name);

protected:
    // An inactive pick opens the window to manage the tree, with no choosing offered.
    CategoryTreeWindow(const CategoryTreeMember &member, Pick pick, QWidget *parent);
    // The member's own add/edit dialog, owned by the caller.
    virtual CategoryNodeDialog *newNodeDialog(bool addMode) = 0;

    void FormShow() override;

private:
    QGroupBox *GroupBox1;
    QTreeWidget *TreeView1; // each node keeps its row's id in Qt::UserRole
    QLabel *Lblsearch;
    QLineEdit *Edtsearch;
    QPushButton *BtnAddlb;
    QPushButton *BtnEdtlb;
    QPushButton *BtnDeletelb;
    QPushButton *BtnSelect; // nullptr for a member without a choose button
    QPushButton *BtnExit;
    QLabel *Lblhint;
    QMenu *PopupMenu1;
    QAction *popAdd; // object names by member: N1 / pop_addlb, N3 / pop_editlb, N2 / pop_deletelb
    QAction *popEdit;
    QAction *popDelete;

    void BtnAddlbClick();
    void BtnEdtlbClick();
    void BtnDeletelbClick();
    void EdtsearchChange();
    void BtnSelectClick();
    void TreeView1DblClick();
    void BtnExitClick();

    QPushButton *button(const QString &caption, const char *name);
    QAction *popupItem(const NamedControl &item, void (CategoryTreeWindow::*handler)());
    void layOut();
    bool isRoot(const QTreeWidgetItem *node) const;
    int rowCount() const;
    void allowChanges(bool allowed);
    void openNodeDialog(bool addMode, const std::function<void(CategoryNodeDialog &)> &prepare);

    const CategoryTreeMember &m_member;
    Pick m_pick;
};

} // namespace polan
