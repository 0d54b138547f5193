/*
 * Builds the entry dialog for whichever flat list it is given, taking every text, object name and
 * Enter behaviour from that list's FlatListMember. When it is shown in change mode, it fills the
 * boxes from the current row of DM->UniQuery8. The save button checks the typed value and hands it
 * to saveFlatListValue with DM->UniCon1 and that same query. A taken value is refused with the
 * list's duplicate message. Otherwise an addition clears the boxes for the next entry and a change
 * accepts the dialog.
 */
#include "refdata/flat_list_dialog.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "refdata/pinyin.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {
namespace {
const QString HintCaption = QStringLiteral("提示");
const QString PyjmColumn = QStringLiteral("pyjm");

QLineEdit *namedEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(220);
    return edit;
}

QPushButton *namedButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

FlatListDialog::FlatListDialog(FlatList list, bool addMode, QWidget *parent)
    : ui::Form(parent), m_member(flatListMember(list)), m_addMode(addMode)
{
    // The object name is the window's class name without its first letter plus "_add", so
    // "Tfrmzrr_set" gives "frmzrr_set_add".
    setObjectName(m_member.dialogObjectName());
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    NameBox = namedEdit(m_member.nameBox, GroupBox1);
    // Only lists with initials get the second box and the name-change hook. Elsewhere Edtpyjm
    // stays null, and layOut, setUpEnter, FormShow and BtnSaveClick each test for that.
    if (m_member.hasPyjm) {
        Edtpyjm = namedEdit(QStringLiteral("Edtpyjm"), GroupBox1);
        connect(NameBox, &QLineEdit::textChanged, this, [this] { NameBoxChange(); });
    }
    BtnSave = namedButton(QStringLiteral("保存(&S)"), "BtnSave", GroupBox1);
    BtnExit = namedButton(QStringLiteral("退出(&X)"), "BtnExit", GroupBox1);
    layOut();
    setUpEnter();
    connect(BtnSave, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnSaveClick(); }); });
    connect(BtnExit, &QPushButton::clicked, this, &FlatListDialog::BtnExitClick);
    askBeforeDroppingInput();
}

void FlatListDialog::layOut()
{
    auto *fields = new QFormLayout;
    fields->addRow(m_member.nameLabel, NameBox);
    if (Edtpyjm)
        fields->addRow(QStringLiteral("拼音简码："), Edtpyjm);
    auto *buttons = ui::buttonRow({BtnSave, BtnExit});
    auto *inside = new QVBoxLayout(GroupBox1);
    inside->addLayout(fields);
    inside->addSpacing(6);
    inside->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed border
    if (Edtpyjm)
        setTabOrder(NameBox, Edtpyjm);
    // With no initials box, the save button follows the name box directly in the tab order.
    setTabOrder(Edtpyjm ? Edtpyjm : NameBox, BtnSave);
    setTabOrder(BtnSave, BtnExit);
}

void FlatListDialog::setUpEnter()
{
    // A focused button answers Enter, except where Enter is to do nothing at all.
    const bool buttonsAnswer = m_member.enter != DialogEnter::Nothing;
    BtnSave->setAutoDefault(buttonsAnswer);
    BtnExit->setAutoDefault(buttonsAnswer);
    switch (m_member.enter) {
    case DialogEnter::Nothing:
        break;
    case DialogEnter::PressesSave:
        BtnSave->setDefault(true);
        break;
    case DialogEnter::MovesToNext:
        // Only departments, responsible persons and salespeople use MovesToNext, and all three
        // keep initials, so Edtpyjm exists whenever this chain is built.
        ui::chainEnter({NameBox, Edtpyjm}, BtnSave, ui::LastEnter::FocusButton);
        break;
    }
}

void FlatListDialog::FormShow()
{
    setWindowTitle(m_addMode ? m_member.addCaption : m_member.editCaption);
    if (!m_addMode) {
        // The name first, as its change proposes initials; then the stored initials.
        NameBox->setText(storedValue());
        if (Edtpyjm)
            Edtpyjm->setText(DM->UniQuery8.field(PyjmColumn).asString());
    }
    NameBox->setFocus();
}

void FlatListDialog::NameBoxChange()
{
    // A blank name leaves the initials alone, so the clear() after a save, which also fires
    // textChanged, does not overwrite the cleared initials box.
    if (Edtpyjm && !trimmedEntry(NameBox->text()).isEmpty())
        Edtpyjm->setText(GetPyWbCode(NameBox->text()));
}

void FlatListDialog::BtnSaveClick()
{
    // A false result from ui::checkTextsIn stops the save without any message from this method.
    if (!ui::checkTextsIn(this))
        return;
    const QString value = trimmedEntry(NameBox->text());
    if (value.isEmpty())
        return refuse(m_member.emptyName, HintCaption, false);
    // Any single quote refuses the value. For example, "O'Neil" gets the list's quoteRefusal and
    // nothing is written.
    if (CountOccurrences(value, QStringLiteral("'")) > 0)
        return refuse(m_member.quoteRefusal, HintCaption, false);
    const QString initials = Edtpyjm ? trimmedEntry(Edtpyjm->text()) : QString();
    // Taken is the only save result handled here. The duplicate text can differ between adding and
    // changing, as it does for currencies and execution methods.
    if (saveFlatListValue(DM->UniCon1, DM->UniQuery8, m_member, m_addMode, value, initials) == FlatListSave::Taken) {
        const ListMessage &duplicate = m_addMode ? m_member.addDuplicate : m_member.editDuplicate;
        return refuse(duplicate.text, duplicate.caption, true);
    }
    // After an addition the dialog stays open with empty boxes and the focus back in the name box,
    // ready for the next entry.
    if (m_addMode) {
        ui::messageBox(QStringLiteral("保存成功！"), m_member.savedCaption, ui::Icon::Information);
        NameBox->clear();
        if (Edtpyjm)
            Edtpyjm->clear();
        NameBox->setFocus();
        return;
    }
    ui::messageBox(QStringLiteral("修改成功！"), m_member.changedCaption, ui::Icon::Information);
    // A change closes the dialog as accepted, after its success message.
    accept();
}

void FlatListDialog::BtnExitClick() { reject(); }

void FlatListDialog::refuse(const QString &text, const QString &caption, bool duplicate)
{
    // A duplicate gets the error icon, and the empty-name and quote refusals get the information
    // icon. Either way the focus returns to the name box for another try.
    ui::messageBox(text, caption, duplicate ? ui::Icon::Error : ui::Icon::Information);
    NameBox->setFocus();
}

// Reads the list's value column from the query's current row, which is the row the dialog changes.
QString FlatListDialog::storedValue() const { return DM->UniQuery8.field(m_member.valueColumn).asString(); }

} // namespace polan
