/*
 * Shows the default and current caption of DM->UniQuery8's current row and stores a new caption.
 * FormShow fills the fields from that row. SureBtnClick checks the entry and passes it to
 * renameCustomField. The list must therefore stand on the row to rename before the dialog opens.
 */
#include "register/zdsz_edit.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "register/store/custom_captions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {

Tfrmzdsz_edit::Tfrmzdsz_edit(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmzdsz_edit"));
    setWindowTitle(QStringLiteral("自定义字段名称修改"));

    Lbloldname = new QLabel(this);
    Lbloldname->setObjectName(QStringLiteral("Lbloldname"));
    NewNameEdt = new QLineEdit(this);
    NewNameEdt->setObjectName(QStringLiteral("NewNameEdt"));
    SureBtn = new QPushButton(QStringLiteral("确定(&O)"), this);
    SureBtn->setObjectName(QStringLiteral("SureBtn"));
    CancelBtn = new QPushButton(QStringLiteral("取消(&C)"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Cancel does not become the default button when it takes focus, so Enter keeps going to the
    // confirm button.
    CancelBtn->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("原字段名称："), Lbloldname);
    fields->addRow(QStringLiteral("现字段名称："), NewNameEdt);
    auto *buttons = ui::buttonRow({SureBtn, CancelBtn});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(320, 140);

    ui::chainEnter({NewNameEdt}, SureBtn, ui::LastEnter::FocusButton);
    connect(SureBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { SureBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject); // Esc too, as in every dialog
    askBeforeDroppingInput();
}

void Tfrmzdsz_edit::FormShow()
{
    db::Query &list = DM->UniQuery8;
    NewNameEdt->setText(list.field(QStringLiteral("new_name")).asString());
    Lbloldname->setText(list.field(QStringLiteral("old_name")).asString());
}

void Tfrmzdsz_edit::SureBtnClick()
{
    // Stops when ui::checkTextsIn refuses any text in the dialog, before the name's own checks
    // run.
    if (!ui::checkTextsIn(this))
        return;
    const QString name = trimmedEntry(NewNameEdt->text());
    // An empty name is refused before a quote is looked for, so only one message shows at a time.
    const QString refusal = name.isEmpty() ? QStringLiteral("请输入现字段名称！")
                            : CountOccurrences(name, QStringLiteral("'")) > 0
                                ? QStringLiteral("现字段名称中不能出现引号！")
                                : QString();
    if (!refusal.isEmpty()) {
        ui::messageBox(refusal, QStringLiteral("提示"), ui::Icon::Information);
        NewNameEdt->setFocus();
        return;
    }
    // On failure renameCustomField rethrows after reopening the list. The success message and
    // accept are then skipped, and the dialog stays open.
    renameCustomField(DM->UniCon1, DM->UniQuery8, name);
    ui::messageBox(QStringLiteral("新字段名称修改成功！"), QStringLiteral("提示"), ui::Icon::Information);
    accept();
}

} // namespace polan
