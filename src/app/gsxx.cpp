/*
 * Edits the company information kept in settings columns. boxes() pairs each edit with its column,
 * so FormShow and SureBtnClick read and write the same four columns in one order. The company name
 * is loaded into a disabled box and written back as shown.
 */
#include "app/gsxx.h"

#include "app/settings.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace polan {

Tfrmgsxx::Tfrmgsxx(QWidget *parent) : SettingsWindow(QStringLiteral("公司信息修改"), "frmgsxx", parent)
{
    GsNameEdt = namedEdit("GsNameEdt");
    FrEdt = namedEdit("FrEdt");
    PhoneEdt = namedEdit("PhoneEdt");
    AddressEdt = namedEdit("AddressEdt");
    SureBtn = namedButton(QStringLiteral("确定(&O)"), "SureBtn");
    SureBtn->setAutoDefault(true); // the Enter chain ends on it, so a further Enter saves
    CancelBtn = namedButton(QStringLiteral("取消(&C)"), "CancelBtn");

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("公司名称："), GsNameEdt);
    fields->addRow(QStringLiteral("法人代表："), FrEdt);
    fields->addRow(QStringLiteral("联系电话："), PhoneEdt);
    fields->addRow(QStringLiteral("公司地址："), AddressEdt);
    arrange(fields, SureBtn, CancelBtn);

    // The Enter chain starts at FrEdt because the name box is disabled. The last Enter moves focus
    // to SureBtn.
    ui::chainEnter({FrEdt, PhoneEdt, AddressEdt}, SureBtn, ui::LastEnter::FocusButton);
    onClick(SureBtn, [this] { SureBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject); // Esc too; typed input asks first
}

QVector<Tfrmgsxx::Box> Tfrmgsxx::boxes() const
{
    return {{GsNameEdt, QStringLiteral("gs_name")},
            {FrEdt, QStringLiteral("gs_fr")},
            {PhoneEdt, QStringLiteral("gs_dh")},
            {AddressEdt, QStringLiteral("gs_dz")}};
}

void Tfrmgsxx::FormShow()
{
    for (const Box &box : boxes())
        box.edit->setText(readSetting(box.column).toString());
    // The name box is disabled again on every showing.
    GsNameEdt->setEnabled(false);
}

void Tfrmgsxx::SureBtnClick()
{
    if (!ui::checkTextsIn(this))
        return;
    // An empty trimmed name stops the save before any column is written.
    if (trimmedEntry(GsNameEdt->text()).isEmpty()) {
        ui::messageBox(QStringLiteral("请输入公司名称！"), QStringLiteral("提醒"), ui::Icon::Warning);
        return;
    }
    QList<QPair<QString, QVariant>> values;
    for (const Box &box : boxes())
        values.append({box.column, trimmedEntry(box.edit->text())});
    // All four columns, the name included, are written in one call with trimmed text.
    writeSettings(values);
    ui::messageBox(QStringLiteral("公司信息修改成功！"), QStringLiteral("成功"), ui::Icon::Information);
    announceCaptionAndClose();
}

} // namespace polan
