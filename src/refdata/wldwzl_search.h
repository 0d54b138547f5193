#pragma once
// The counterparty query "往来单位资料查询": up to ten criteria, fuzzy or exact, all of
// which must hold; a query reloads the counterparty list's query UniQuery7 and closes.
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace polan {

class Tfrmwldwzl_search : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmwldwzl_search(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    QLineEdit *Edtdwbh;
    QLineEdit *Edtdwmc;
    QLineEdit *Edtpyjm;
    QLineEdit *Edtlxdh;
    QLineEdit *Edtkhyh;
    QComboBox *Edtdwfl; // the categories but the root; typing allowed
    QLineEdit *Edtlxr;
    QLineEdit *Edtlxdz;
    QLineEdit *Edtmobile;
    QLineEdit *Edtyhzh;
    QRadioButton *Opt1; // 模糊查询
    QRadioButton *Opt2; // 精确查询
    QPushButton *BtnSearch;
    QPushButton *BtnCancel;

    void EdtdwflExit();
    void BtnSearchClick();
};

} // namespace polan
