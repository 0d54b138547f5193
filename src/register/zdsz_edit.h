#pragma once
// Renames the custom field on the current row of DM->UniQuery8, which the custom field
// window lists.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace polan {

class Tfrmzdsz_edit : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmzdsz_edit(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void SureBtnClick();

    QLabel *Lbloldname;
    QLineEdit *NewNameEdt;
    QPushButton *SureBtn;
    QPushButton *CancelBtn;
};

} // namespace polan
