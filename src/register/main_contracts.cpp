// The main window's commands on contracts: the editor in its four modes, deletion with
// the follow-up records, and the two batch changes.
#include "app/vmdata.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "register/batch_edit.h"
#include "register/htgl_add.h"
#include "register/main.h"
#include "register/store/contract_deletion.h"

#include <QLineEdit>
#include <memory>

namespace polan {
namespace {

// The editor lives only for the modal session. In Copy mode the copy is prepared before the window
// is shown; the other modes only pass the mode on.
void openEditor(TfrmMain *main, ContractEditorMode mode)
{
    auto editor = std::make_unique<Tfrmhtgl_add>(main, mode);
    if (mode == ContractEditorMode::Copy)
        editor->startAsCopyOfCurrent();
    ui::showModal(editor.get());
}

// A closed query counts as empty, the same as an open one with zero records.
bool registerHasRows() { return DM->UniQry1.isOpen() && DM->UniQry1.recordCount() > 0; }

} // namespace

void TfrmMain::Menu_htgl_addClick() { openEditor(this, ContractEditorMode::New); }

void TfrmMain::Menu_htgl_copyClick() { openEditor(this, ContractEditorMode::Copy); }

void TfrmMain::Menu_htgl_modifyClick()
{
    if (!registerHasRows()) {
        ui::messageBox(QStringLiteral("没有要修改的合同数据！"), QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    openEditor(this, ContractEditorMode::Modify);
}

void TfrmMain::Menu_htgl_viewClick()
{
    // Without a contract there is nothing to show: refused like modify.
    if (!registerHasRows()) {
        ui::messageBox(QStringLiteral("没有要查看的合同数据！"), QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    openEditor(this, ContractEditorMode::View);
}

void TfrmMain::Menu_htgl_deleteClick()
{
    db::Query &contracts = DM->UniQry1;
    if (!registerHasRows()) {
        ui::messageBox(QStringLiteral("没有要删除的合同数据！"), QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    // With more than one selected row, the question shows the count and the whole selection is
    // deleted. With zero or one, the question names the current record's htbh and htmc, and only
    // the current row is deleted.
    const QList<int> selected = DBGridEh1->selectedRows();
    const bool several = selected.size() > 1;
    const QString question = several
                                 ? QStringLiteral("确实要批量删除选择中的这些合同资料吗？  (共计：%1条)").arg(selected.size())
                                 : QStringLiteral("确实要删除该合同(合同编号：%1，合同名称：%2)吗？")
                                       .arg(contracts.field(QStringLiteral("htbh")).asString(),
                                            contracts.field(QStringLiteral("htmc")).asString());
    if (ui::messageBox(question, QStringLiteral("提示"), ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
        return;

    ContractDeletion deletion;
    {
        // The busy cursor is scoped to this block, so it is restored before any message box
        // appears.
        ui::BusyCursor busy;
        deletion = deleteContracts(DM->UniCon1, contracts, several ? selected : QList<int>{contracts.currentRow()});
    }
    // A failed batch names the first contract number found missing; a failed single delete gives a
    // generic warning.
    if (!deletion.deleted) {
        if (several)
            ui::messageBox(QStringLiteral("所选择合同编号为：") + deletion.missingNumber
                               + QStringLiteral(" 的合同资料不存在，可能已被其它客户端删除！"),
                           QStringLiteral("批量删除错误"), ui::Icon::Warning);
        else
            ui::messageBox(QStringLiteral("准备删除的这条合同记录不存在，可能已经被其它客户端删除！"),
                           QStringLiteral("提醒"), ui::Icon::Warning);
        return;
    }
    // A single successful delete shows no message. A batch success clears the grid selection and
    // then reports.
    if (several) {
        DBGridEh1->clearRowSelection();
        ui::messageBox(QStringLiteral("合同数据批量删除成功！"), QStringLiteral("提示"), ui::Icon::Information);
    }
}

void TfrmMain::Menu_htgl_edithtflClick() { openBatchEdit(BatchField::Category); }

void TfrmMain::Menu_htgl_editzrbmClick() { openBatchEdit(BatchField::Department); }

void TfrmMain::openBatchEdit(BatchField field)
{
    // Needs at least one selected row; the current row alone is not enough.
    if (DBGridEh1->selectedRows().isEmpty()) {
        ui::messageBox(QStringLiteral("请在表格内用Shift或Ctrl键并配合鼠标左键选择要批量修改的合同！"),
                       QStringLiteral("提醒"), ui::Icon::Information);
        return;
    }
    // The field decides which batch window is built. The window is handed the grid so it can read
    // the selection.
    auto window = makeBatchEditWindow(field, this, DBGridEh1);
    ui::showModal(window.get());
}

} // namespace polan
