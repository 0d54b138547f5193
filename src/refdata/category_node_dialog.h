#pragma once
// The add/edit dialog shared by the three classifications. Adding puts a node under
// the parent the window hands over; editing renames the node the window hands over.
#include "platform/ui/form.h"
#include "platform/ui/message.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace polan {

class CategoryTreeWindow;
struct CategoryTreeMember;

class CategoryNodeDialog : public ui::Form
{
    Q_OBJECT
public:
    // The parent of the node to add, or of the node being edited (none for a top node).
    void setParentNode(const QTreeWidgetItem *parent);
    // The node being renamed: shows its name, then its stored initials over the proposal.
    void setNodeToRename(const QString &name, const QString &initials);

protected:
    CategoryNodeDialog(CategoryTreeWindow &opener, bool addMode);

    void FormShow() override;

private:
    // The name box's change handler (EdthtflmcChange, EdtxmflmcChange, EdtdwflmcChange).
    void EdtNameChange();
    void BtnSaveClick();
    void BtnExitClick();

    // Says why the name is refused and puts the focus back into the name box.
    void refuse(const QString &text, const QString &caption, ui::Icon icon);

    QLabel *LblParent;  // object name by member: Lblhtflname, Lblxmflname, Lblflname
    QLineEdit *EdtName; // object name by member: Edthtflmc, Edtxmflmc, Edtdwflmc
    QLineEdit *Edtpyjm;
    QPushButton *BtnSave;
    QPushButton *BtnExit;

    CategoryTreeWindow &m_opener;
    const CategoryTreeMember &m_member;
    const bool m_addMode;
    qint64 m_parentId = -1;
    QString m_oldName; // of the node being renamed
};

} // namespace polan
