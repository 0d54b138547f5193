// The main window's print menu: the nine contract reports and the Excel export.
#include "app/vmdata.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/message.h"
#include "register/contract_print.h"
#include "register/main.h"

namespace polan {

// Every print command passes PrintFrom::Menu and differs only in its ContractReport value; any
// check on the current contract is left to previewContractReport.
void TfrmMain::Menu_Print_CurrentHtinfoClick()
{
    previewContractReport(ContractReport::Current, PrintFrom::Menu, this);
}
void TfrmMain::Menu_Print_HtAndSfkinfoClick()
{
    previewContractReport(ContractReport::Payments, PrintFrom::Menu, this);
}
void TfrmMain::Menu_Print_HtAndZxqkinfoClick()
{
    previewContractReport(ContractReport::Execution, PrintFrom::Menu, this);
}
void TfrmMain::Menu_Print_HtAndBginfoClick() { previewContractReport(ContractReport::Changes, PrintFrom::Menu, this); }
void TfrmMain::Menu_Print_HtAndWyinfoClick() { previewContractReport(ContractReport::Breaches, PrintFrom::Menu, this); }
void TfrmMain::Menu_Print_HtAndSpinfoClick() { previewContractReport(ContractReport::Claims, PrintFrom::Menu, this); }
void TfrmMain::Menu_Print_HtAllClick() { previewContractReport(ContractReport::AllContracts, PrintFrom::Menu, this); }
void TfrmMain::Menu_Print_HtInfo_OneClick() { previewContractReport(ContractReport::StyleOne, PrintFrom::Menu, this); }
void TfrmMain::Menu_Print_HtInfo_TwoClick() { previewContractReport(ContractReport::StyleTwo, PrintFrom::Menu, this); }

void TfrmMain::Menu_Print_HtInfoExportClick()
{
    // Same emptiness rule as the contract commands: a closed or empty register is refused.
    const db::Query &grid = DM->UniQry1;
    if (!grid.isOpen() || grid.recordCount() == 0) {
        ui::messageBox(QStringLiteral("表格内没有要导出的合同信息记录！"), QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    if (ui::messageBox(QStringLiteral("确实要导出合同信息数据到EXCEL文件吗？"), QStringLiteral("提示"),
                       ui::Icon::Question, ui::Yes | ui::No)
        != ui::Yes)
        return;
    // The busy cursor lasts until the export returns, because it is scoped to the end of the
    // method.
    ui::BusyCursor busy;
    ui::exportGridToExcel(DBGridEh1);
}

} // namespace polan
