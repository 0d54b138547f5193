/*
 * Changes the logged-in operator's password. The name box shows CurrentOperator as it was when the
 * window was built, and it cannot be edited. The OK handler reads the stored password for that
 * name through UniCon1 and compares its deciphered form with the old entry. It then checks the two
 * new entries and writes the new password enciphered with the same cipher. Finally it closes the
 * window as accepted.
 */
#include "app/setquanxian_edit.h"

#include "app/password_cipher.h"
#include "app/share.h"
#include "app/store/operators.h"
#include "app/vmdata.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {

Tfrmsetquanxian_edit::Tfrmsetquanxian_edit(QWidget *parent) : OperatorWindow(QStringLiteral("修改操作员口令"), parent)
{
    setObjectName(QStringLiteral("frmsetquanxian_edit"));
    EdtName = namedEdit("EdtName");
    // CurrentOperator is read once here; the handler uses this box's text as the name.
    EdtName->setText(CurrentOperator);
    EdtName->setEnabled(false);
    Edtoldpass = namedEdit("Edtoldpass", QLineEdit::Password);
    Edtnewpass1 = namedEdit("Edtnewpass1", QLineEdit::Password);
    Edtnewpass2 = namedEdit("Edtnewpass2", QLineEdit::Password);
    BtnOk = namedButton(QStringLiteral("确定(&O)"), "BtnOk");
    BtnOk->setAutoDefault(true);
    BitBtn2 = namedButton(QStringLiteral("取消(&C)"), "BitBtn2");

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("操作员名称："), EdtName);
    fields->addRow(QStringLiteral("原 密 码："), Edtoldpass);
    fields->addRow(QStringLiteral("新 密 码："), Edtnewpass1);
    fields->addRow(QStringLiteral("确认密码："), Edtnewpass2);
    auto *buttons = ui::buttonRow({BtnOk, BitBtn2});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    EdtName->setMinimumWidth(220);

    ui::chainEnter({Edtoldpass, Edtnewpass1, Edtnewpass2}, BtnOk, ui::LastEnter::FocusButton);
    onClick(BtnOk, [this] { BtnOkClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeDroppingInput();
}

void Tfrmsetquanxian_edit::BtnOkClick()
{
    // All entries are trimmed before use, so "abc " and "abc" count as the same password.
    const QString name = trimmedEntry(EdtName->text());
    const std::optional<QString> stored = storedPassword(DM->UniCon1, name);
    const PasswordCipher cipher(PasswordPassphrase);
    // A name without a row has no old password that could match.
    if (!stored || cipher.decipher(*stored) != trimmedEntry(Edtoldpass->text())) {
        refuse(Edtoldpass, QStringLiteral("输入的旧密码错误，您无权修改！"), QStringLiteral("出错了"), ui::Icon::Warning);
        return;
    }
    const QString password = trimmedEntry(Edtnewpass1->text());
    if (password.isEmpty()) {
        refuse(Edtnewpass1, QStringLiteral("请输入要修改的新密码！"), HintCaption, ui::Icon::Information);
        return;
    }
    const QString confirmation = trimmedEntry(Edtnewpass2->text());
    if (confirmation.isEmpty()) {
        refuse(Edtnewpass2, QStringLiteral("请输入确认密码！"), HintCaption, ui::Icon::Information);
        return;
    }
    // Both entries must be filled before they are compared; a mismatch sends the user back to the
    // first one.
    if (password != confirmation) {
        refuse(Edtnewpass1, QStringLiteral("两次输入的密码不一致！"), HintCaption, ui::Icon::Warning);
        return;
    }
    if (refuseUnstorablePassword(Edtnewpass1, password))
        return;
    // The cipher built for the comparison also enciphers the new password.
    setStoredPassword(DM->UniCon1, name, cipher.encipher(password));
    ui::messageBox(QStringLiteral("操作员密码修改成功！请牢记新密码。"), HintCaption, ui::Icon::Information);
    // The window closes only after the write; every refusal above leaves it open with its entries.
    accept();
}

} // namespace polan
