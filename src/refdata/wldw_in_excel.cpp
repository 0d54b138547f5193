/*
 * Opens the shared Excel import window for counterparties, set to build a CounterpartySheet from
 * the workbook's first sheet and to load the result into UniQuery7.
 */
#include "refdata/wldw_in_excel.h"

#include "app/vmdata.h"
#include "refdata/counterparty_sheet.h"

namespace polan {

Tfrmwldw_in_excel::Tfrmwldw_in_excel(QWidget *parent)
    : ExcelImportWindow({"frmwldw_in_excel", QStringLiteral("往来单位EXCEL数据导入"), CounterpartyTemplateName,
                         [](sheet::FirstSheet sheet) { return std::make_unique<CounterpartySheet>(std::move(sheet)); },
                         &DM->UniQuery7},
                        parent)
{
}

} // namespace polan
