#pragma once
// The list window of a flat reference list: the list in a grid over the data module's
// list query UniQuery8, with adding and changing through the entry dialog (which
// works on the same query, so the grid shows a save at once), deleting, export, and,
// when a caller picks, choosing a value.
#include "platform/ui/form.h"
#include "refdata/flat_list_members.h"
#include "refdata/pick.h"

class QToolBar;
class QToolButton;

namespace polan {
namespace ui {
class DataGrid;
}

class FlatListWindow : public ui::Form
{
    Q_OBJECT
public:
    // An active pick offers choosing; the status list is never opened to pick.
    FlatListWindow(FlatList list, Pick pick, QWidget *parent = nullptr);

    const FlatListMember &member() const { return m_member; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QToolBar *ToolBar1;
    QToolButton *TBtnAdd;
    QToolButton *TBtnModify;
    QToolButton *TBtnDelete;
    QToolButton *TBtnExport;
    QToolButton *TBtnChoice = nullptr; // none in a list that is never picked from
    QToolButton *TBtnClose;
    ui::DataGrid *DBGridEh1; // DM->UniQuery8

    void TBtnAddClick();
    void TBtnModifyClick();
    void TBtnDeleteClick();
    void TBtnExportClick();
    // Hands the current value and every value of the list, in the grid's order, to
    // the caller, then closes.
    void TBtnChoiceClick();
    void DBGridEh1DblClick();
    void TBtnCloseClick();

    // Says that the grid holds nothing for the action; true when it is so.
    bool refusedAsEmpty(const QString &refusal) const;
    void openEntryDialog(bool addMode);
    void showCount();

    const FlatListMember &m_member;
    Pick m_pick;
};

// The list windows by their class names; each but the status list can pick.
template <FlatList L> class PickableFlatList : public FlatListWindow
{
    static_assert(L != FlatList::Htzt, "the status list has no pick mode");

public:
    explicit PickableFlatList(Pick pick = {}, QWidget *parent = nullptr) : FlatListWindow(L, std::move(pick), parent) {}
};

class Tfrmhtztset : public FlatListWindow
{
public:
    explicit Tfrmhtztset(QWidget *parent = nullptr) : FlatListWindow(FlatList::Htzt, {}, parent) {}
};
using Tfrmhtxs_set = PickableFlatList<FlatList::Htxs>;
using Tfrmzxfs_set = PickableFlatList<FlatList::Zxfs>;
using Tfrmjsfs_set = PickableFlatList<FlatList::Jsfs>;
using Tfrmmoneytype_set = PickableFlatList<FlatList::Moneytype>;
using Tfrmdepartset = PickableFlatList<FlatList::Depart>;
using Tfrmzrr_set = PickableFlatList<FlatList::Zrr>;
using Tfrmywy_set = PickableFlatList<FlatList::Ywy>;

} // namespace polan
