/*
 * Settings window for the software name, the digit count of generated counterparty codes and the
 * reminder flag. FormShow fills the fields from the stored settings, and BitBtn1Click checks and
 * saves them. The digit box is kept non-empty by wldwid_len_EdtExit, which runs both when focus
 * leaves the box and before saving, so an empty box counts as 1. A save checks the name, then the
 * digit count's form, then zero, then the upper limit, in that order. It then writes all three
 * settings in one call and closes the window.
 */
#include "app/systemset.h"

#include "app/settings.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/number_box.h"
#include "platform/ui/stored_text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace polan {
namespace {
// Upper limit of the digit count, unsigned so it compares directly with the toULongLong result.
constexpr qulonglong MaxCodeDigits = 10;

// Shows the reason and puts focus back on the field at fault, so the user can correct it at once.
void refuse(QWidget *field, const QString &text)
{
    ui::messageBox(text, QStringLiteral("提醒"), ui::Icon::Information);
    field->setFocus();
}
} // namespace

Tfrmsystemset::Tfrmsystemset(QWidget *parent) : SettingsWindow(QStringLiteral("系统参数设置"), "frmsystemset", parent)
{
    Edtsoftname = namedEdit("Edtsoftname");
    wldwid_len_Edt = namedEdit("wldwid_len_Edt");
    wldwid_len_Edt->setFixedWidth(60);
    // Starts at 1, so the box is never empty before FormShow fills it.
    wldwid_len_Edt->setText(QStringLiteral("1"));
    ui::takeNumbers(wldwid_len_Edt, NumberKind::Count);
    Chkhttx_alert = new QCheckBox(QStringLiteral("软件启动时显示合同及通知提醒"), this);
    Chkhttx_alert->setObjectName(QStringLiteral("Chkhttx_alert"));
    BitBtn1 = namedButton(QStringLiteral("保存(&S)"), "BitBtn1");
    BitBtn2 = namedButton(QStringLiteral("退出(&X)"), "BitBtn2");

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("软件名称设置："), Edtsoftname);
    fields->addRow(QStringLiteral("自动生成的往来单位编号位数："), wldwid_len_Edt);
    fields->addRow(Chkhttx_alert);
    arrange(fields, BitBtn1, BitBtn2);

    ui::onFocusLeave(wldwid_len_Edt, [this] { wldwid_len_EdtExit(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject); // Esc too; typed input asks first
}

void Tfrmsystemset::FormShow()
{
    Edtsoftname->setText(readSetting(QStringLiteral("softname")).toString());
    // Read as a number and shown as plain digits, so a stored value of 6 shows as 6.
    wldwid_len_Edt->setText(QString::number(readSetting(QStringLiteral("wldwid_length")).toLongLong()));
    Chkhttx_alert->setChecked(readSettingFlag(QStringLiteral("httx_alert")));
}

void Tfrmsystemset::wldwid_len_EdtExit()
{
    if (ui::numberIn(wldwid_len_Edt).isEmpty())
        wldwid_len_Edt->setText(QStringLiteral("1"));
}

void Tfrmsystemset::BitBtn1Click()
{
    if (!ui::checkTextsIn(this))
        return;
    const QString name = trimmedEntry(Edtsoftname->text());
    if (name.isEmpty()) {
        refuse(Edtsoftname, QStringLiteral("软件名称不能为空！"));
        return;
    }
    // Saving by its shortcut does not leave the box; an empty box still counts as 1.
    wldwid_len_EdtExit();
    // The form check comes before conversion, so a non-integer gets its own message rather than
    // the zero or limit one.
    if (const QString fault = ui::numberFaultIn(wldwid_len_Edt, NumberKind::Count); !fault.isEmpty()) {
        refuse(wldwid_len_Edt, QStringLiteral("往来单位编号位数输入的不是整数！\n") + fault);
        return;
    }
    // A whole number too long to convert is a number above the limit.
    bool converted = false;
    // For example, "0" converts and gets the zero message, "12" gets the limit message, and a
    // 30-digit string fails to convert and also gets the limit message.
    const qulonglong digits = ui::numberIn(wldwid_len_Edt).toULongLong(&converted);
    if (converted && digits == 0) {
        refuse(wldwid_len_Edt, QStringLiteral("往来单位编号位数不能为零！"));
        return;
    }
    if (!converted || digits > MaxCodeDigits) {
        refuse(wldwid_len_Edt, QStringLiteral("往来单位编号位数最多只能为10位！"));
        return;
    }
    // digits is between 1 and 10 here, so the cast to int cannot overflow.
    writeSettings({{QStringLiteral("softname"), name},
                   {QStringLiteral("wldwid_length"), static_cast<int>(digits)},
                   {QStringLiteral("httx_alert"), Chkhttx_alert->isChecked()}});
    ui::messageBox(QStringLiteral("系统参数保存成功！"), QStringLiteral("提示"), ui::Icon::Information);
    announceCaptionAndClose();
}

} // namespace polan
