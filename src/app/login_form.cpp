/*
 * Builds the shared log-in layout and checks the typed password against the chosen operator's
 * stored, enciphered one. loadOperators fills the list from DM->UniCon1 and resets the
 * wrong-password count. passwordMatches compares the deciphered password with the trimmed entry.
 * On a wrong password it calls CheckFailedLogins, which ends the program on the third one, before
 * counting it. Subclasses wire SureBtn and BitBtn1 and pick the passphrase.
 */
#include "app/login_form.h"

#include "app/banner.h"
#include "app/password_cipher.h"
#include "app/store/operators.h"
#include "app/vmdata.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace polan {

LoginForm::LoginForm(const QString &caption, QWidget *parent) : ui::Form(parent)
{
    setWindowTitle(caption);
    // Only a title and a close button; the window has no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QLabel *banner = newBanner(QSize(400, 80), this);

    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    UserCmb = new QComboBox(group);
    UserCmb->setObjectName(QStringLiteral("UserCmb"));
    UserCmb->setEditable(false);
    PasswordEdt = new QLineEdit(group);
    PasswordEdt->setObjectName(QStringLiteral("PasswordEdt"));
    PasswordEdt->setEchoMode(QLineEdit::Password);
    auto *icon = new QLabel(group);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("操 作 员："), group), 0, 1);
    grid->addWidget(UserCmb, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("密    码："), group), 1, 1);
    grid->addWidget(PasswordEdt, 1, 2);
    Lblhint = new QLabel(QStringLiteral("管理员初始密码为：857，请及时修改。"), group);
    Lblhint->setObjectName(QStringLiteral("Lblhint"));
    Lblhint->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(Lblhint, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    SureBtn = new QPushButton(QStringLiteral("确定(&O)"), this);
    SureBtn->setObjectName(QStringLiteral("SureBtn"));
    BitBtn1 = new QPushButton(QStringLiteral("取消(&C)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Off, so Enter in the fields follows the chainEnter chain instead of pressing a default
    // button.
    SureBtn->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    auto *buttons = ui::buttonRow({SureBtn, BitBtn1});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(banner);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->addWidget(group);
    body->addLayout(buttons);
    layout->addLayout(body);
    // The window keeps the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(UserCmb, PasswordEdt);
    setTabOrder(PasswordEdt, SureBtn);
    setTabOrder(SureBtn, BitBtn1);
    // Enter moves from the operator list to the password box, and Enter there presses SureBtn.
    ui::chainEnter({UserCmb, PasswordEdt}, SureBtn, ui::LastEnter::PressButton);
}

void LoginForm::loadOperators()
{
    // Each reload starts a fresh count of wrong passwords.
    m_failures = 0;
    UserCmb->clear();
    UserCmb->addItems(operatorNames(DM->UniCon1));
    // With no operators the list stays empty, and any password check then fails.
    if (UserCmb->count() > 0)
        UserCmb->setCurrentIndex(0);
}

bool LoginForm::passwordMatches(const QString &passphrase)
{
    const std::optional<QString> stored = storedPassword(DM->UniCon1, trimmedEntry(UserCmb->currentText()));
    // A name without a row never logs in, whatever is typed.
    const bool match = stored && PasswordCipher(passphrase).decipher(*stored) == trimmedEntry(PasswordEdt->text());
    if (match)
        return true;
    // The check comes before the increment. Wrong attempts see counts 0, 1 and 2, so the third one
    // ends the program.
    if (CheckFailedLogins())
        return false;
    ++m_failures;
    ui::warningDialog(QStringLiteral("密码错误，请重新输入！"));
    // Clears the password box and puts the focus back in it for another try.
    ui::retypeIn(PasswordEdt);
    return false;
}

bool LoginForm::CheckFailedLogins()
{
    if (m_failures < 2)
        return false;
    ui::warningDialog(QStringLiteral("对不起，错误密码连续输入超过三次！"));
    ui::terminateApplication(0);
    return true;
}

} // namespace polan
