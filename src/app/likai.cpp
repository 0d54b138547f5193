/*
 * Locks the program until the current operator's password is typed. BitBtn1Click compares the
 * deciphered stored password with the trimmed entry. A match sets m_unlocked and accepts. reject
 * does nothing, so Esc cannot close the dialog, and closeEvent ignores any close while m_unlocked
 * is false.
 */
#include "app/likai.h"

#include "app/password_cipher.h"
#include "app/share.h"
#include "app/store/operators.h"
#include "app/vmdata.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {

Tfrmlikai::Tfrmlikai(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmlikai"));
    setWindowTitle(QStringLiteral("暂时离开锁定"));
    // Without WindowCloseButtonHint among the customised hints, the title bar offers no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *group = new QGroupBox(QStringLiteral("请输入登陆密码以解除锁定"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("密    码："), group));
    Edtpass = new QLineEdit(group);
    Edtpass->setObjectName(QStringLiteral("Edtpass"));
    Edtpass->setEchoMode(QLineEdit::Password);
    row->addWidget(Edtpass);
    auto *hint = new QLabel(QStringLiteral("系统管理员的初始密码：857"), group);
    hint->setStyleSheet(QStringLiteral("color: red"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(row);
    groupLayout->addWidget(hint);

    BitBtn1 = new QPushButton(QStringLiteral("确定(&O)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    auto *buttons = ui::buttonRow({BitBtn1});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the password box presses BitBtn1.
    ui::chainEnter({Edtpass}, BitBtn1, ui::LastEnter::PressButton);
    // Errors while reading the stored password are handed to ui::guarded, and the dialog stays
    // locked.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
}

void Tfrmlikai::BitBtn1Click()
{
    const std::optional<QString> stored = storedPassword(DM->UniCon1, CurrentOperator);
    // An operator with no stored password never matches.
    const bool match = stored && PasswordCipher(PasswordPassphrase).decipher(*stored) == trimmedEntry(Edtpass->text());
    if (!match) {
        ui::messageBox(QStringLiteral("请输入正确的登陆密码解除锁定！"), QStringLiteral("密码错误"), ui::Icon::Error);
        ui::retypeIn(Edtpass);
        return;
    }
    // m_unlocked is the flag closeEvent checks before letting a close through.
    m_unlocked = true;
    accept();
}

// Because this override is empty, Esc and any other reject call leave the dialog open.
void Tfrmlikai::reject()
{
    // Esc does not unlock.
}

void Tfrmlikai::closeEvent(QCloseEvent *event)
{
    if (!m_unlocked)
        event->ignore();
}

} // namespace polan
