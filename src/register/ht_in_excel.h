#pragma once
// The Excel import of contracts into the register's query UniQry1.
#include "app/excel_import_window.h"

namespace polan {

inline const QString ContractTemplateName = QStringLiteral("合同数据导入模板.xls");

class Tfrmht_in_excel : public ExcelImportWindow
{
    Q_OBJECT
public:
    explicit Tfrmht_in_excel(QWidget *parent = nullptr);
};

} // namespace polan
