/*
 * Drives the entry dialog of the postcode and area-code lookup. The mode fixed at construction
 * picks the title and decides whether FormShow copies the current row of UniQuery8 into the four
 * boxes. Save trims and requires province and city, then hands all four values to saveYbqhRow with
 * the shared connection and query; a PairTaken result is reported as a duplicate and the dialog
 * stays open. A successful edit closes the dialog, while a successful add clears the boxes for the
 * next row.
 */
#include "refdata/ybqhinfo_add.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "refdata/store/ybqh_store.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {
namespace {
using ui::named;

const QString HintCaption = QStringLiteral("提示");
// Column names of ybqh, used to read the current row in edit mode.
const QString Province = QStringLiteral("province");
const QString City = QStringLiteral("city");
const QString AreaCode = QStringLiteral("tel_id");
const QString Postcode = QStringLiteral("post_id");

QLineEdit *entryBox(const char *name)
{
    auto *box = named(new QLineEdit, name);
    // The minimum width keeps the boxes usable, since the layout fixes the dialog at its size
    // hint.
    box->setMinimumWidth(200);
    return box;
}
} // namespace

Tfrmybqhinfo_add::Tfrmybqhinfo_add(Mode mode, QWidget *parent) : ui::Form(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmybqhinfo_add"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ShengEdt = entryBox("ShengEdt");
    CityEdt = entryBox("CityEdt");
    QuhaoEdt = entryBox("QuhaoEdt");
    YoubianEdt = entryBox("YoubianEdt");
    SaveBtn = named(new QPushButton(QStringLiteral("保存(&S)")), "SaveBtn");
    BitBtn2 = named(new QPushButton(QStringLiteral("取消(&C)")), "BitBtn2");

    auto *group = new QGroupBox;
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("省份："), ShengEdt);
    fields->addRow(QStringLiteral("城市："), CityEdt);
    fields->addRow(QStringLiteral("区号："), QuhaoEdt);
    fields->addRow(QStringLiteral("邮编："), YoubianEdt);
    auto *buttons = ui::buttonRow({SaveBtn, BitBtn2});
    auto *inside = new QVBoxLayout(group);
    inside->addLayout(fields);
    inside->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab runs down the four boxes, then Save, then Cancel.
    setTabOrder(ShengEdt, CityEdt);
    setTabOrder(CityEdt, QuhaoEdt);
    setTabOrder(QuhaoEdt, YoubianEdt);
    setTabOrder(YoubianEdt, SaveBtn);
    setTabOrder(SaveBtn, BitBtn2);
    // Enter in each box moves on to the next one; in the last box it moves focus to Save.
    ui::chainEnter({ShengEdt, CityEdt, QuhaoEdt, YoubianEdt}, SaveBtn, ui::LastEnter::FocusButton);

    connect(SaveBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { SaveBtnClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeDroppingInput();
}

void Tfrmybqhinfo_add::FormShow()
{
    if (m_mode == Mode::Add) {
        setWindowTitle(QStringLiteral("新增邮编区号"));
    } else {
        setWindowTitle(QStringLiteral("修改邮编区号"));
        // Edit mode relies on the list having a current row; the lookup window refuses to open it
        // on a closed or empty list.
        db::Query &list = DM->UniQuery8;
        ShengEdt->setText(list.field(Province).asString());
        CityEdt->setText(list.field(City).asString());
        QuhaoEdt->setText(list.field(AreaCode).asString());
        YoubianEdt->setText(list.field(Postcode).asString());
    }
    ShengEdt->setFocus();
}

void Tfrmybqhinfo_add::refuse(const QString &text, const QString &caption, QLineEdit *box, bool duplicate)
{
    // A duplicate pair shows a warning; a missing entry only shows information.
    ui::messageBox(text, caption, duplicate ? ui::Icon::Warning : ui::Icon::Information);
    box->setFocus();
}

void Tfrmybqhinfo_add::SaveBtnClick()
{
    if (!ui::checkTextsIn(this))
        return;
    // Only province and city are trimmed and checked.
    const QString province = trimmedEntry(ShengEdt->text());
    const QString city = trimmedEntry(CityEdt->text());
    if (province.isEmpty())
        return refuse(QStringLiteral("请填写省份名称！"), HintCaption, ShengEdt, false);
    if (city.isEmpty())
        return refuse(QStringLiteral("请填写城市名称！"), HintCaption, CityEdt, false);
    const bool adding = m_mode == Mode::Add;
    // Area code and postcode are passed as typed, untrimmed, and may be empty.
    const YbqhRow row{province, city, QuhaoEdt->text(), YoubianEdt->text()};
    // Any result but PairTaken counts as saved.
    if (saveYbqhRow(DM->UniCon1, DM->UniQuery8, adding, row) == YbqhSave::PairTaken) {
        return refuse(adding ? QStringLiteral("要保存的省份和城市名与数据库中已有记录重复！")
                             : QStringLiteral("修改后的省份和城市名与数据库中已有记录重复！"),
                      QStringLiteral("记录重复"), ShengEdt, true);
    }
    ui::messageBox(QStringLiteral("保存成功！"), QStringLiteral("成功"), ui::Icon::Information);
    // An edit closes with accept; an add keeps the dialog open and empty for the next row.
    if (!adding) {
        accept();
        return;
    }
    for (QLineEdit *box : {ShengEdt, CityEdt, QuhaoEdt, YoubianEdt})
        box->clear();
    ShengEdt->setFocus();
}

} // namespace polan
