#pragma once
// The log-in window the main window runs when it is first shown; without a right
// password the program does not go on.
#include "app/login_form.h"

namespace polan {

class Tfrmlogin : public LoginForm
{
    Q_OBJECT
public:
    explicit Tfrmlogin(QWidget *parent = nullptr);

    bool loggedIn() const { return m_loggedIn; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void SureBtnClick();
    void BitBtn1Click();

    bool m_loggedIn = false;
};

// Creates the program's backup folder when it is missing; says so when it cannot.
void ensureBackupFolder();

} // namespace polan
