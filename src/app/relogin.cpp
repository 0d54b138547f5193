/*
 * Lets another operator log in while the program runs. A matching password under
 * PasswordPassphrase replaces CurrentOperator. The new name is then passed on through
 * operatorChanged. Cancel only closes the window.
 */
#include "app/relogin.h"

#include "app/share.h"
#include "platform/text/entry_text.h"
#include "platform/ui/message.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace polan {

Tfrmrelogin::Tfrmrelogin(QWidget *parent) : LoginForm(QStringLiteral("更换操作员重新登陆"), parent)
{
    setObjectName(QStringLiteral("frmrelogin"));
    connect(SureBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { SureBtnClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmrelogin::FormShow()
{
    loadOperators();
    PasswordEdt->setFocus();
}

void Tfrmrelogin::SureBtnClick()
{
    // Uses the passphrase Tfrmlogin::FormShow set, not FixedPassphrase directly.
    if (!passwordMatches(PasswordPassphrase)) {
        if (ui::terminationRequested())
            reject();
        return;
    }
    CurrentOperator = trimmedEntry(UserCmb->currentText());
    accept();
    // Emitted after accept(), once CurrentOperator already holds the new name.
    emit operatorChanged(CurrentOperator);
}

} // namespace polan
