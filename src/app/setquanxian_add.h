#pragma once
// Operators are added with a name and a password, and deleted from the list; the
// built-in administrator and the operator logged in cannot be deleted.
#include "app/operator_window.h"

namespace polan {
class Tfrmsetquanxian_add : public OperatorWindow
{
    Q_OBJECT
public:
    explicit Tfrmsetquanxian_add(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void AddBtnClick();
    void DeleteBtnClick();

    ui::DataGrid *DBGrid1; // DM->UniQuery8
    QLineEdit *UserEdt;
    QLineEdit *PassEdt;
    QPushButton *AddBtn;
    QPushButton *DeleteBtn;
    QPushButton *CancelBtn;
};

} // namespace polan
