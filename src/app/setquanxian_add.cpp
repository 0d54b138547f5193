/*
 * Adds and deletes operators. The grid shows DM->UniQuery8, which is reopened with
 * operatorListSql() on each show and closed on close. A new operator is appended through that same
 * query with its name and enciphered password. A deletion removes the query's current row. Adding
 * checks the entries one by one and stops at the first refusal, naming the box at fault.
 */
#include "app/setquanxian_add.h"

#include "app/helpers.h"
#include "app/password_cipher.h"
#include "app/share.h"
#include "app/store/operators.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/row_write.h"
#include "platform/text/entry_text.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/stored_text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {

Tfrmsetquanxian_add::Tfrmsetquanxian_add(QWidget *parent) : OperatorWindow(QStringLiteral("添加或删除操作员"), parent)
{
    setObjectName(QStringLiteral("frmsetquanxian_add"));
    DBGrid1 = operatorGrid(DM->UniQuery8, QStringLiteral("操作员列表"), this);
    UserEdt = namedEdit("UserEdt");
    PassEdt = namedEdit("PassEdt");
    AddBtn = namedButton(QStringLiteral("添加(&A)"), "AddBtn");
    AddBtn->setAutoDefault(true);
    DeleteBtn = namedButton(QStringLiteral("删除(&D)"), "DeleteBtn");
    CancelBtn = namedButton(QStringLiteral("取消(&C)"), "CancelBtn");

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("操作员名："), UserEdt);
    fields->addRow(QStringLiteral("登陆密码："), PassEdt);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AddBtn);
    buttons->addWidget(DeleteBtn);
    buttons->addWidget(CancelBtn);
    auto *side = new QVBoxLayout;
    side->addLayout(fields);
    side->addLayout(buttons);
    side->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(side);
    resize(560, 360);

    ui::chainEnter({UserEdt, PassEdt}, AddBtn, ui::LastEnter::FocusButton);
    onClick(AddBtn, [this] { AddBtnClick(); });
    onClick(DeleteBtn, [this] { DeleteBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeDroppingInput();
}

void Tfrmsetquanxian_add::FormShow()
{
    db::Query &list = DM->UniQuery8;
    list.close();
    list.setSql(operatorListSql());
    list.open();
}

void Tfrmsetquanxian_add::AddBtnClick()
{
    // The checks run in a fixed order: the texts in the window, an empty name, a quote in the
    // name, an empty password, a password that refuseUnstorablePassword rejects, and last a name
    // already in the table.
    if (!ui::checkTextsIn(this))
        return;
    const QString name = trimmedEntry(UserEdt->text());
    if (name.isEmpty()) {
        refuse(UserEdt, QStringLiteral("请填写操作员名！"), HintCaption, ui::Icon::Information);
        return;
    }
    // Any single quote refuses the name: "Li's" has one occurrence and is turned away.
    if (CountOccurrences(name, QStringLiteral("'")) > 0) {
        refuse(UserEdt, QStringLiteral("操作员姓名中不能出现引号！"), HintCaption, ui::Icon::Information);
        return;
    }
    const QString password = trimmedEntry(PassEdt->text());
    if (password.isEmpty()) {
        refuse(PassEdt, QStringLiteral("请填写该操作员的登陆密码！"), HintCaption, ui::Icon::Information);
        return;
    }
    if (refuseUnstorablePassword(PassEdt, password))
        return;
    // The duplicate test asks the database through UniCon1, not the listed rows, and it is the
    // only check here that reads the table.
    if (operatorExists(DM->UniCon1, name)) {
        refuse(UserEdt, QStringLiteral("操作员名称重复，请检查！"), QStringLiteral("提醒"), ui::Icon::Error);
        return;
    }
    // The right columns are left to their defaults: a new operator holds no right.
    db::Query &list = DM->UniQuery8;
    // Only czy and pass are given. The password is stored enciphered with PasswordPassphrase, the
    // same cipher the password window deciphers with.
    db::writeRow(list, db::RowWrite::Append,
                 {{QStringLiteral("czy"), name},
                  {QStringLiteral("pass"), PasswordCipher(PasswordPassphrase).encipher(password)}});
    ui::messageBox(QStringLiteral("操作员添加成功！"), HintCaption, ui::Icon::Information);
    UserEdt->clear();
    PassEdt->clear();
    // Clearing the boxes and marking the input saved stop a later close from asking about an
    // operator already added.
    inputSaved();
    UserEdt->setFocus();
}

void Tfrmsetquanxian_add::DeleteBtnClick()
{
    db::Query &list = DM->UniQuery8;
    // A closed or empty list has no current row to delete.
    if (!list.isOpen() || list.recordCount() == 0) {
        ui::messageBox(QStringLiteral("没有要删除的操作员！"), HintCaption, ui::Icon::Information);
        return;
    }
    // The operator deleted is the list's current row, not the name typed in UserEdt.
    const QString name = list.field(QStringLiteral("czy")).asString();
    // The logged-in operator is checked before the administrator, and each refusal writes nothing.
    if (name == CurrentOperator) {
        ui::messageBox(QStringLiteral("不能删除当前登陆操作员！"), HintCaption, ui::Icon::Warning);
        return;
    }
    if (name == AdministratorName) {
        ui::messageBox(QStringLiteral("不能删除超级用户——系统管理员！"), HintCaption, ui::Icon::Warning);
        return;
    }
    if (!confirm(QStringLiteral("确实要删除操作员〖") + name + QStringLiteral("〗吗？")))
        return;
    // Deletes the query's current row, the one whose name was just confirmed.
    list.remove();
}

// Closing releases the list; FormShow reopens it with fresh rows the next time.
void Tfrmsetquanxian_add::FormClose() { DM->UniQuery8.close(); }

} // namespace polan
