#pragma once
// The layout and the password check shared by the log-in and the change-of-operator
// windows: operator list, password box, hint, OK and cancel.
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;

namespace polan {

class LoginForm : public ui::Form
{
    Q_OBJECT
public:
    explicit LoginForm(const QString &caption, QWidget *parent = nullptr);

protected:
    QComboBox *UserCmb;
    QLineEdit *PasswordEdt;
    QLabel *Lblhint;
    QPushButton *SureBtn;
    QPushButton *BitBtn1;

    // Fills the operator list from `operator`, in the order they were added.
    void loadOperators();
    // Compares the typed password with the chosen operator's. A wrong one counts,
    // ends the program on the third in a row, or says so and returns false.
    bool passwordMatches(const QString &passphrase);
    // With two wrong passwords in a row already counted, the current one is the third:
    // says so and ends the program (true); otherwise does nothing (false).
    bool CheckFailedLogins();

    int m_failures = 0;
};

} // namespace polan
