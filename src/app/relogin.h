#pragma once
// Change of operator: another operator's password makes them the current operator.
#include "app/login_form.h"

namespace polan {

class Tfrmrelogin : public LoginForm
{
    Q_OBJECT
public:
    explicit Tfrmrelogin(QWidget *parent = nullptr);

signals:
    void operatorChanged(const QString &name);

protected:
    void FormShow() override;

private:
    void SureBtnClick();
};

} // namespace polan
