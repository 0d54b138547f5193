#pragma once
// The counterparty list: the counterparty categories as a tree that filters the grid
// over the data module's list query UniQuery7, with adding, changing and deleting
// through the editor, refresh, export and, when a caller picks, choosing a
// counterparty's name and contact person.
#include "platform/ui/form.h"
#include "refdata/pick.h"

class QGroupBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace polan {
namespace ui {
class DataGrid;
}

class Tfrmwldwzl : public ui::Form
{
    Q_OBJECT
public:
    // An active pick offers choosing; an empty one opens the window to manage the list.
    explicit Tfrmwldwzl(Pick pick = {}, QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QGroupBox *GroupBox1; // the categories
    QLineEdit *Edtsearch;
    QTreeWidget *TreeView1; // each node keeps its category's id in Qt::UserRole
    QGroupBox *GroupBox2;   // the counterparties
    QToolBar *ToolBar1;
    QToolButton *TBtnAdd;
    QToolButton *TBtnModify;
    QToolButton *TBtnDelete;
    QToolButton *TBtnSearch;
    QToolButton *TBtnRefresh;
    QToolButton *TBtnPrint;
    QToolButton *TBtnExcel;
    QToolButton *TBtnInExcel;
    QToolButton *TBtnChoice;
    QToolButton *TBtnClose;
    ui::DataGrid *DBGridEh1; // DM->UniQuery7

    void TreeView1Change();
    void EdtsearchChange();
    void TBtnAddClick();
    void TBtnModifyClick();
    void TBtnDeleteClick();
    void TBtnSearchClick();
    void TBtnRefreshClick();
    void TBtnPrintClick();
    void TBtnExcelClick();
    void TBtnInExcelClick();
    void TBtnChoiceClick();
    void TBtnCloseClick();
    void DBGridEh1DblClick();

    void layOut();
    void showCounterparties(const QString &sql);
    // Says that the grid holds nothing for the action; true when it is so.
    bool refusedAsEmpty(const QString &refusal) const;

    Pick m_pick;
};

} // namespace polan
