#pragma once
// The lock screen: blocks the program until the current operator's password is
// typed. Neither Esc nor the window manager can dismiss it.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace polan {

class Tfrmlikai : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmlikai(QWidget *parent = nullptr);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BitBtn1Click();

    QLineEdit *Edtpass;
    QPushButton *BitBtn1;
    bool m_unlocked = false;
};

} // namespace polan
