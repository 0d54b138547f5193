/*
 * Builds the notice list window: a tool bar over a grid bound to DM->UniQuery8, with each button
 * wired to a handler. Showing the window loads all notices into that query, and closing it closes
 * the query. Edit, delete, export and print first check through refusedAsEmpty that the query is
 * open and has rows. Add and edit open the notice editor as a modal dialog, and search opens the
 * search dialog. Delete removes the query's current row directly, after a yes/no question.
 */
#include "followup/tzsjtx.h"

#include "app/vmdata.h"
#include "followup/notice_columns.h"
#include "followup/store/notices.h"
#include "followup/tzsjtx_add.h"
#include "followup/tzsjtx_search.h"
#include "platform/db/dataset.h"
#include "platform/report/grid_print.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/icon_theme.h"
#include "platform/ui/message.h"
#include "platform/ui/tool_bar.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace polan {
namespace {

const QString HintCaption = QStringLiteral("提示");

bool confirmed(const QString &question)
{
    // Only the Yes button counts; any other answer returns false, and the caller then does
    // nothing.
    return ui::messageBox(question, HintCaption, ui::Icon::Question, ui::Yes | ui::No) == ui::Yes;
}

} // namespace

Tfrmtzsjtx::Tfrmtzsjtx(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmtzsjtx"));
    setWindowTitle(QStringLiteral("通知管理"));

    ToolBar1 = ui::makeToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnAdd_tx = ui::addToolButton(ToolBar1, "TBtnAdd_tx", QStringLiteral("新增(&N)"), QStyle::SP_FileIcon);
    TBtnEdit_tx = ui::addToolButton(ToolBar1, "TBtnEdit_tx", QStringLiteral("修改(&M)"), QStyle::SP_FileDialogDetailedView);
    TBtnDelete_tx = ui::addToolButton(ToolBar1, "TBtnDelete_tx", QStringLiteral("删除(&D)"), QStyle::SP_TrashIcon);
    TBtnSearch = ui::addToolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"), QStyle::SP_FileDialogContentsView);
    TBtnAlltx = ui::addToolButton(ToolBar1, "TBtnAlltx", QStringLiteral("所有通知(&A)"), QStyle::SP_BrowserReload);
    ToolBar1->addSeparator();
    TBtnExport = ui::addToolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"), QStyle::SP_DialogSaveButton);
    TBtnPrint = ui::addToolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"), ui::printIcon());
    TBtnClose = ui::addToolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"), QStyle::SP_DialogCloseButton);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    // The grid shares the data module's query, so anything that reopens or edits UniQuery8 shows
    // here.
    DBGridEh1->setDataSet(&DM->UniQuery8);
    DBGridEh1->setColumns(noticeColumns({"tzbh", "tzmc", "tznr", "tzry", "zycd", "tznb", "kstx_date", "jstx_date", "bz",
                                         "lrrq", "lrr", "xgrq", "xgr"}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1, 1);
    resize(900, 520);

    // Wires each button's clicked signal to its member handler through ui::guardedSlot; the lambda
    // only saves repeating the connect call.
    auto run = [this](QToolButton *button, void (Tfrmtzsjtx::*handler)()) {
        connect(button, &QToolButton::clicked, this, ui::guardedSlot(this, handler));
    };
    run(TBtnAdd_tx, &Tfrmtzsjtx::TBtnAdd_txClick);
    run(TBtnEdit_tx, &Tfrmtzsjtx::TBtnEdit_txClick);
    run(TBtnDelete_tx, &Tfrmtzsjtx::TBtnDelete_txClick);
    run(TBtnSearch, &Tfrmtzsjtx::TBtnSearchClick);
    run(TBtnAlltx, &Tfrmtzsjtx::TBtnAlltxClick);
    run(TBtnExport, &Tfrmtzsjtx::TBtnExportClick);
    run(TBtnPrint, &Tfrmtzsjtx::TBtnPrintClick);
    run(TBtnClose, &Tfrmtzsjtx::TBtnCloseClick);
    // A double click on a row runs the edit handler, including its empty check.
    connect(DBGridEh1, &ui::DataGrid::rowDoubleClicked, this, [this] { ui::guarded([this] { DBGridEh1DblClick(); }); });
}

// Reloads the full list when the window is shown, replacing whatever the query held before.
void Tfrmtzsjtx::FormShow() { TBtnAlltxClick(); }

void Tfrmtzsjtx::TBtnAlltxClick()
{
    ui::BusyCursor busy;
    db::Query &list = DM->UniQuery8;
    // The query is closed before the statement is replaced, since it may still be open on an
    // earlier list or search.
    list.close();
    list.setSql(allNoticesSql());
    list.open();
}

bool Tfrmtzsjtx::refusedAsEmpty(const QString &action)
{
    const db::Query &list = DM->UniQuery8;
    // A closed query counts as empty too, so the check also holds before the first load and after
    // FormClose.
    if (list.isOpen() && list.recordCount() > 0)
        return false;
    ui::messageBox(QStringLiteral("表格内没有要") + action + QStringLiteral("的通知数据！"), HintCaption,
                   ui::Icon::Information);
    return true;
}

void Tfrmtzsjtx::openEditor(bool addMode)
{
    // The editor lives on the stack only for the modal run; addMode chooses between adding and
    // editing the current row.
    Tfrmtzsjtx_add editor(addMode, this);
    ui::showModal(&editor);
}

void Tfrmtzsjtx::TBtnAdd_txClick() { openEditor(true); }

void Tfrmtzsjtx::TBtnEdit_txClick()
{
    if (!refusedAsEmpty(QStringLiteral("修改")))
        openEditor(false);
}

void Tfrmtzsjtx::TBtnDelete_txClick()
{
    if (refusedAsEmpty(QStringLiteral("删除")))
        return;
    if (confirmed(QStringLiteral("确实要删除当前选中的通知记录吗？")))
        DM->UniQuery8.remove();
}

void Tfrmtzsjtx::TBtnSearchClick()
{
    Tfrmtzsjtx_search dialog(this);
    ui::showModal(&dialog);
}

void Tfrmtzsjtx::TBtnExportClick()
{
    // The empty check runs first, so an empty grid never asks the export question.
    if (refusedAsEmpty(QStringLiteral("导出")) || !confirmed(QStringLiteral("确实要导出通知记录到EXCEL文件吗？")))
        return;
    ui::BusyCursor busy;
    ui::exportGridToExcel(DBGridEh1);
}

void Tfrmtzsjtx::TBtnPrintClick()
{
    // Previews the grid as it stands, with the caption given as the report's title.
    if (!refusedAsEmpty(QStringLiteral("打印")))
        report::previewGrid(*DBGridEh1, QStringLiteral("通知记录"), this);
}

// Close rejects the form like a cancel; the list query is closed only in FormClose.
void Tfrmtzsjtx::TBtnCloseClick() { reject(); }

// Leaves the shared query closed; the next showing opens it again through TBtnAlltxClick.
void Tfrmtzsjtx::FormClose() { DM->UniQuery8.close(); }

} // namespace polan
