#pragma once
// The notice list "通知管理": every notice, newest first, in a grid over the data
// module's list query UniQuery8. The editor and the search dialog work on the same
// query, so the grid shows a save or a search at once.
#include "platform/ui/form.h"

class QToolBar;
class QToolButton;

namespace polan {
namespace ui {
class DataGrid;
}

class Tfrmtzsjtx : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmtzsjtx(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void TBtnAlltxClick();
    void TBtnAdd_txClick();
    void TBtnEdit_txClick();
    void DBGridEh1DblClick() { TBtnEdit_txClick(); }
    void TBtnDelete_txClick();
    void TBtnSearchClick();
    void TBtnExportClick();
    void TBtnPrintClick();
    void TBtnCloseClick();
    // Says that the grid holds no notices to act on; true when it is so.
    static bool refusedAsEmpty(const QString &action);
    void openEditor(bool addMode);

    QToolBar *ToolBar1;
    QToolButton *TBtnAdd_tx;
    QToolButton *TBtnEdit_tx;
    QToolButton *TBtnDelete_tx;
    QToolButton *TBtnSearch;
    QToolButton *TBtnAlltx;
    QToolButton *TBtnExport;
    QToolButton *TBtnPrint;
    QToolButton *TBtnClose;
    ui::DataGrid *DBGridEh1; // DM->UniQuery8
};

} // namespace polan
