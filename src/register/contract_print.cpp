/*
 * Shows a modal preview of one contract report, opened either from the main window's menu or from
 * the report designer window. The list report takes its rows from contractListRows() and binds
 * them to its master link. Every other report reads the current contract number from the register
 * grid and opens the print queries for that contract. The template is then loaded, optionally
 * replaced by the designer's layout, and previewed.
 */
#include "register/contract_print.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message.h"

namespace polan {

namespace {

void refuse(const QString &text) { ui::messageBox(text, QStringLiteral("提示"), ui::Icon::Information); }

} // namespace

void previewContractReport(ContractReport report, PrintFrom from, QWidget *parent, const report::ReportTemplate *design)
{
    // from only chooses the wording of the refusal texts (printing for the menu, previewing for
    // the designer); the steps are the same either way.
    const bool menu = from == PrintFrom::Menu;
    const db::DataSet *listRows = nullptr;
    if (report == ContractReport::AllContracts) {
        {
            // The inner braces end the busy cursor before the emptiness test, so any refusal box
            // appears with the normal cursor.
            ui::BusyCursor busy;
            listRows = &contractListRows(); // every contract, whatever the grid shows
        }
        if (listRows->recordCount() == 0) {
            refuse(menu ? QStringLiteral("没有要打印的合同数据！") : QStringLiteral("没有要预览的合同数据！"));
            return;
        }
    } else {
        db::Query &grid = DM->UniQry1;
        // A negative current row means no record is positioned, so reading htbh below would have
        // no row to read.
        if (!grid.isOpen() || grid.recordCount() == 0 || grid.currentRow() < 0) {
            refuse(menu ? QStringLiteral("表格内没有要打印的当前合同信息！")
                        : QStringLiteral("表格内没有要预览的当前合同信息！"));
            return;
        }
        const QString htbh = grid.field(QStringLiteral("htbh")).asString();
        ui::BusyCursor busy;
        openContractPrintQueries(htbh);
    }
    const ContractReportDef &def = contractReportDef(report);
    std::unique_ptr<report::Report> r = loadContractReport(def);
    // A layout from the designer replaces the one read from the file and skips the readability
    // check; without one, a template that report::refuseUnreadable rejects ends the call before
    // any preview.
    if (design)
        r->setLayout(*design);
    else if (report::refuseUnreadable(*r))
        return;
    // Only the list report gets here with rows, which may be the register's own UniQry1 rather
    // than the print query loadContractReport bound to the link.
    if (listRows)
        r->bind(QLatin1String(def.masterLink), *listRows);
    r->showPreview(parent);
}

} // namespace polan
