/*
 * Runs the operator log-in at program start and ends the program when the window closes without a
 * log-in. FormShow makes sure the backup folder exists, sets the shared passphrase, opens the
 * database and fills the operator list. SureBtnClick checks the password through LoginForm and
 * records the current operator. FormClose reads m_loggedIn, which only a matching password sets.
 */
#include "app/login.h"

#include "app/password_cipher.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/shell/program_folder.h"
#include "platform/text/entry_text.h"
#include "platform/ui/message.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace polan {

// Only the OK handler goes through ui::guarded, so errors from the password check reach the
// exception dialog.
Tfrmlogin::Tfrmlogin(QWidget *parent) : LoginForm(QStringLiteral("操作员登陆"), parent)
{
    setObjectName(QStringLiteral("frmlogin"));
    connect(SureBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { SureBtnClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void ensureBackupFolder()
{
    // A failed mkpath only warns; the log-in goes on either way.
    const QString folder = programFolder() + QStringLiteral("backup");
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return;
    ui::messageBox(QStringLiteral("无法创建备份文件夹“%1”，请检查程序文件夹的写入权限。").arg(QDir::toNativeSeparators(folder)),
                   QStringLiteral("提示"), ui::Icon::Warning);
}

void Tfrmlogin::FormShow()
{
    // Dates are always formatted as yyyy-MM-dd by the program itself, so no
    // workstation setting is changed here.
    ensureBackupFolder();
    // Sets the passphrase that other code, such as Tfrmrelogin and productLink, reads later.
    PasswordPassphrase = FixedPassphrase;
    // A database that fails to open is reported, and the operator list stays empty.
    ui::guarded([this] {
        if (!DM->UniCon1.isOpen())
            DM->UniCon1.open();
        loadOperators();
    });
    PasswordEdt->setFocus();
}

void Tfrmlogin::SureBtnClick()
{
    if (!passwordMatches(FixedPassphrase)) {
        // On a third wrong password the program is already ending, so the dialog is rejected
        // instead of waiting for more input.
        if (ui::terminationRequested())
            reject();
        return;
    }
    CurrentOperator = trimmedEntry(UserCmb->currentText());
    // Set before accept(), so FormClose sees a completed log-in when the window closes.
    m_loggedIn = true;
    accept();
    if (QWidget *main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

void Tfrmlogin::BitBtn1Click()
{
    m_loggedIn = false;
    reject();
}

// Any close without a matching password, including cancel, ends the program with exit code 0.
void Tfrmlogin::FormClose()
{
    if (!m_loggedIn)
        ui::terminateApplication(0);
}

} // namespace polan
