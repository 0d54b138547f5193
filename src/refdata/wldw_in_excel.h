#pragma once
// The Excel import of counterparties into the counterparty list's query UniQuery7.
#include "app/excel_import_window.h"

namespace polan {

inline const QString CounterpartyTemplateName = QStringLiteral("往来单位资料导入模板.xls");

class Tfrmwldw_in_excel : public ExcelImportWindow
{
    Q_OBJECT
public:
    explicit Tfrmwldw_in_excel(QWidget *parent = nullptr);
};

} // namespace polan
