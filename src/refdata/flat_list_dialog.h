#pragma once
// The entry dialog of a flat reference list. It appends to or changes the current row
// of the list query UniQuery8 that its list window shows. The value is stored trimmed,
// never empty, without a single quote and unique in its table; an addition leaves the
// dialog open and empty for the next entry, a change closes it.
#include "platform/ui/form.h"
#include "refdata/flat_list_members.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace polan {

class FlatListDialog : public ui::Form
{
    Q_OBJECT
public:
    FlatListDialog(FlatList list, bool addMode, QWidget *parent = nullptr);

    const FlatListMember &member() const { return m_member; }
    bool addMode() const { return m_addMode; }

protected:
    void FormShow() override;

private:
    QGroupBox *GroupBox1;
    QLineEdit *NameBox;           // object name as the list names it ("Edthtzt", "Edtzrr", ...)
    QLineEdit *Edtpyjm = nullptr; // only in the lists that keep pinyin initials
    QPushButton *BtnSave;
    QPushButton *BtnExit;

    // Proposes the initials of the name on every change of a name that is not blank.
    void NameBoxChange();
    void BtnSaveClick();
    void BtnExitClick();

    void layOut();
    void setUpEnter();
    void refuse(const QString &text, const QString &caption, bool duplicate);
    QString storedValue() const;

    const FlatListMember &m_member;
    const bool m_addMode;
};

// The entry dialogs by their class names.
template <FlatList L> class FlatListDialogOf : public FlatListDialog
{
public:
    explicit FlatListDialogOf(bool addMode, QWidget *parent = nullptr) : FlatListDialog(L, addMode, parent) {}
};
using Tfrmhtztset_add = FlatListDialogOf<FlatList::Htzt>;
using Tfrmhtxs_set_add = FlatListDialogOf<FlatList::Htxs>;
using Tfrmzxfs_set_add = FlatListDialogOf<FlatList::Zxfs>;
using Tfrmjsfs_set_add = FlatListDialogOf<FlatList::Jsfs>;
using Tfrmmoneytype_set_add = FlatListDialogOf<FlatList::Moneytype>;
using Tfrmdepartset_add = FlatListDialogOf<FlatList::Depart>;
using Tfrmzrr_set_add = FlatListDialogOf<FlatList::Zrr>;
using Tfrmywy_set_add = FlatListDialogOf<FlatList::Ywy>;

} // namespace polan
