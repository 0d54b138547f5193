#pragma once
// The Excel import of contracts: every data row of the chosen workbook's first sheet
// becomes a contract, all in one transaction, so a refused row leaves nothing stored.
#include "platform/ui/form.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace polan {

inline const QString ContractTemplateName = QStringLiteral("合同数据导入模板.xls");

class Tfrmht_in_excel : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmht_in_excel(QWidget *parent = nullptr);

    QLineEdit *Edtexcelpath;
    QPushButton *BitBtn1;
    QProgressBar *ProgressBar1;
    QPushButton *Btnok;
    QPushButton *BtnOpen;
    QPushButton *Btnexit;

    void BitBtn1Click();
    void BtnokClick();
    void BtnOpenClick();

protected:
    void FormClose() override;

private:
    void importWorkbook(const QString &path);
    void undoRun();
};

} // namespace polan
