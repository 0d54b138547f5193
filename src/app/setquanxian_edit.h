#pragma once
// The logged-in operator changes their own password, proving it with the old one.
#include "app/operator_window.h"

namespace polan {

class Tfrmsetquanxian_edit : public OperatorWindow
{
    Q_OBJECT
public:
    // For the operator logged in (CurrentOperator).
    explicit Tfrmsetquanxian_edit(QWidget *parent = nullptr);

private:
    void BtnOkClick();

    QLineEdit *EdtName;
    QLineEdit *Edtoldpass;
    QLineEdit *Edtnewpass1;
    QLineEdit *Edtnewpass2;
    QPushButton *BtnOk;
    QPushButton *BitBtn2;
};

} // namespace polan
