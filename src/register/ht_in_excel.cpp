/*
 * Sets up the contract Excel import: the template file name, a ContractSheet built over the
 * workbook's first sheet with UniCon1, and UniQry1 as the target.
 */
#include "register/ht_in_excel.h"

#include "app/vmdata.h"
#include "platform/sheet/workbook_reader.h"
#include "register/store/contract_sheet.h"

namespace polan {

Tfrmht_in_excel::Tfrmht_in_excel(QWidget *parent)
    : ExcelImportWindow({"frmht_in_excel", QStringLiteral("合同EXCEL数据导入"), ContractTemplateName,
                         [](sheet::FirstSheet sheet) {
                             return std::make_unique<ContractSheet>(std::move(sheet), DM->UniCon1);
                         },
                         &DM->UniQry1},
                        parent)
{
}

} // namespace polan
