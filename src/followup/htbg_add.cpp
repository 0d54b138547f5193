/*
 * Builds the change editor on RecordEditor from the Changes kind, which names the table, number
 * column and duplicate messages and binds the records to DM->Uni_Htbg. The chosen change item
 * decides which of four stacked panels shows: text, drop-down, picker box or date. The before and
 * after values are always read and written through the visible panel's pair of controls. Choosing
 * an item fills both sides with the contract's current value from DM->UniQry1. Showing or clearing
 * a record blocks the item and approver signals so their handlers do not overwrite what is set.
 * The approval date is enabled only while an approver is named or a shown record has a valid
 * approval date.
 */
#include "followup/htbg_add.h"

#include "app/amount_box.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/number_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace polan {
namespace {

// The object is built once by an immediately invoked lambda; records reads DM each time it is
// called, not when this object is built.
const RecordEditorKind Changes = [] {
    RecordEditorKind k;
    k.objectName = QStringLiteral("frmhtbg_add");
    k.addCaption = QStringLiteral("合同变更--新增");
    k.editCaption = QStringLiteral("合同变更--修改");
    k.records = []() -> db::DataSet & { return DM->Uni_Htbg; };
    k.headerBoxes = 4;
    k.prefix = QStringLiteral("BG");
    k.table = QStringLiteral("htbgqk");
    k.numberColumn = QStringLiteral("bgbh");
    k.numberBox = QStringLiteral("Edtbgbh");
    k.numberLabel = QStringLiteral("变更编号");
    k.switchColumn = QStringLiteral("HtbgID_Add");
    k.duplicateMessage = QStringLiteral("合同变更编号重复，请检查！");
    k.editDuplicateMessage = QStringLiteral("变更编号重复，请检查！");
    return k;
}();

// What a date panel's before value shows when the contract has no date.
const QString NoDate = QStringLiteral("1900-01-01");

// Today's date as stored text, used as the after value when a date panel has no contract date.
QString today() { return storedDateText(QDate::currentDate()); }

template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Editable so any text can be shown or typed; NoInsert keeps typed text out of the item list.
QComboBox *typeableList(const char *name)
{
    auto *combo = named(new QComboBox, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr); // every typed text is the user's own
    return combo;
}

// Shows a text whether or not the list holds it, its item selected when it does.
void showText(QComboBox *combo, const QString &text)
{
    // findText gives -1 for a text not in the list, which clears the selection; setEditText then
    // shows the text anyway. For example, a stored name absent from the list gives index -1 and
    // that name in the edit field.
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
}

// A panel control's value as stored: trimmed text, an amount as its plain number, or a
// date as "yyyy-mm-dd".
QString valueOf(const QWidget *control, bool amount)
{
    // The static_cast holds because callers pass amountShown(), which is true only while the Edit
    // panel, with its plain QLineEdit boxes, is visible.
    if (amount)
        return ui::numberIn(static_cast<const QLineEdit *>(control));
    if (auto *date = qobject_cast<const ui::DateBox *>(control))
        return date->storedText();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return trimmedEntry(combo->currentText());
    // Anything neither date nor combo is read as a QLineEdit; the picker boxes reach this line
    // too, since ButtonEdit derives from QLineEdit (pickInto takes them as one).
    return trimmedEntry(static_cast<const QLineEdit *>(control)->text());
}

// A text that is no date leaves a date picker as it was.
void setValue(QWidget *control, const QString &value)
{
    if (auto *picker = qobject_cast<ui::DateBox *>(control)) {
        // Only text in StoredDateFormat parses; empty or other text gives an invalid date and the
        // picker keeps its date.
        const QDate date = QDate::fromString(value, StoredDateFormat);
        if (date.isValid())
            picker->setDate(date);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        showText(combo, value);
    } else {
        static_cast<QLineEdit *>(control)->setText(value);
    }
}

// One page of the stack as a single grid row: before label, before control, after label, after
// control, so columns 1 and 3 hold the controls and share all spare width.
QWidget *panel(const char *name, QWidget *before, QWidget *after)
{
    auto *page = named(new QWidget, name);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    for (auto [caption, control] : {std::pair{"变 更 前：", before}, std::pair{"变 更 后：", after}}) {
        auto *label = new QLabel(QString::fromUtf8(caption));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // As wide as the four-character labels around, so the columns line up.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("变更项目：")));
        grid->addWidget(label, 0, column++);
        grid->addWidget(control, 0, column++);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

} // namespace

Tfrmhtbg_add::Tfrmhtbg_add(bool addMode, QWidget *parent) : RecordEditor(Changes, addMode, parent)
{
    // Edtbgbh is the base's number box under this window's own name.
    Edtbgbh = numberEdit;
    Cmbbgxm = typeableList("Cmbbgxm");
    for (const ChangeItem &item : changeItems())
        Cmbbgxm->addItem(item.name);
    // Index -1 starts with no item chosen; the drop-down then shows every item without scrolling.
    Cmbbgxm->setCurrentIndex(-1);
    Cmbbgxm->setMaxVisibleItems(changeItems().size());
    DTbgrq = datePicker("DTbgrq", QStringLiteral("变更日期"));
    addField(QStringLiteral("变更项目"), Cmbbgxm, true);
    addField(QStringLiteral("变更日期"), DTbgrq);
    // Called between the date and remark fields, so the panel stack sits as a full row between
    // them in the form.
    layOutPanels();
    Lbljforyf_lxr = named(new QLabel(this), "Lbljforyf_lxr");
    Lbljforyf_lxr->hide();
    Edtbgsm = named(new QPlainTextEdit, "Edtbgsm");
    Edtbgsm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edtbgsm->setTabChangesFocus(true);
    Edtbgsm->setFixedHeight(70);
    addField(QStringLiteral("变更说明"), Edtbgsm, false, 2);
    Cmbsqr = typeableList("Cmbsqr");
    DTsqrq = datePicker("DTsqrq", QStringLiteral("申请日期"));
    Cmbpzr = typeableList("Cmbpzr");
    DTpzrq = datePicker("DTpzrq", QStringLiteral("批准日期"));
    DTpzrq->setEnabled(false); // until an approver is named or a shown record has a date
    addField(QStringLiteral("申 请 人"), Cmbsqr);
    addField(QStringLiteral("申请日期"), DTsqrq);
    addField(QStringLiteral("批 准 人"), Cmbpzr);
    addField(QStringLiteral("批准日期"), DTpzrq);

    // editTextChanged also fires on programmatic setEditText, clear and addItems, which is why
    // showRecord, clearFields and fillDropDowns block these combos around their own changes.
    connect(Cmbbgxm, &QComboBox::editTextChanged, this, ui::guardedSlot(this, &Tfrmhtbg_add::CmbbgxmChange));
    connect(Cmbpzr, &QComboBox::editTextChanged, this, ui::guardedSlot(this, &Tfrmhtbg_add::CmbpzrChange));
    for (QLineEdit *box : {Pel_Edit_bgq, Pel_Edit_bgh})
        ui::onFocusLeave(box, [this, box] {
            if (amountShown())
                ui::guarded([box] { checkAmountOnLeave(box, false); });
        });
    connect(Pel_BtnEdit_bgq, &ui::ButtonEdit::buttonClicked, this,
            ui::guardedSlot(this, &Tfrmhtbg_add::Pel_BtnEdit_bgqButtonClick));
    connect(Pel_BtnEdit_bgh, &ui::ButtonEdit::buttonClicked, this,
            ui::guardedSlot(this, &Tfrmhtbg_add::Pel_BtnEdit_bghButtonClick));
    // Every panel's controls are listed; only the visible page's take focus, since Qt's focus
    // chain skips hidden widgets.
    orderTabs({Edtbgbh,     Cmbbgxm,         DTbgrq,          Pel_Edit_bgq, Pel_Edit_bgh, Pel_Cmb_bgq,
               Pel_Cmb_bgh, Pel_BtnEdit_bgq, Pel_BtnEdit_bgh, Pel_Date_bgq, Pel_Date_bgh, Edtbgsm,
               Cmbsqr,      DTsqrq,          Cmbpzr,          DTpzrq,       Edtlrr,       DTlrrq,
               Edtxgr,      DTxgrq,          Edtbz,           BtnSave,      BtnExit});
}

void Tfrmhtbg_add::layOutPanels()
{
    Pel_Edit_bgq = named(new QLineEdit, "Pel_Edit_bgq");
    Pel_Edit_bgh = named(new QLineEdit, "Pel_Edit_bgh");
    Pel_Cmb_bgq = typeableList("Pel_Cmb_bgq");
    Pel_Cmb_bgh = typeableList("Pel_Cmb_bgh");
    for (QComboBox *choice : {Pel_Cmb_bgq, Pel_Cmb_bgh})
        choice->lineEdit()->setReadOnly(true); // shows any stored value, takes only a choice
    Pel_BtnEdit_bgq = named(new ui::ButtonEdit, "Pel_BtnEdit_bgq");
    Pel_BtnEdit_bgh = named(new ui::ButtonEdit, "Pel_BtnEdit_bgh");
    for (ui::ButtonEdit *box : {Pel_BtnEdit_bgq, Pel_BtnEdit_bgh})
        box->setReadOnly(true); // typeable once a party item is chosen
    Pel_Date_bgq = datePicker("Pel_Date_bgq", QStringLiteral("变更前"));
    Pel_Date_bgh = datePicker("Pel_Date_bgh", QStringLiteral("变更后"));
    Pel_Edit = panel("Pel_Edit", Pel_Edit_bgq, Pel_Edit_bgh);
    Pel_Cmb = panel("Pel_Cmb", Pel_Cmb_bgq, Pel_Cmb_bgh);
    Pel_BtnEdit = panel("Pel_BtnEdit", Pel_BtnEdit_bgq, Pel_BtnEdit_bgh);
    Pel_Date = panel("Pel_Date", Pel_Date_bgq, Pel_Date_bgh);
    Pel_Panels = named(new QStackedWidget, "Pel_Panels");
    for (QWidget *page : {Pel_Edit, Pel_Cmb, Pel_BtnEdit, Pel_Date}) // in the order of ChangePanel
        Pel_Panels->addWidget(page);
    // Fixed height, so the stack takes its row's size and does not stretch vertically.
    Pel_Panels->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    addFullRow(Pel_Panels);
}

// This cast and the index lookups below depend on the pages having been added in ChangePanel order
// in layOutPanels.
ChangePanel Tfrmhtbg_add::visiblePanel() const { return static_cast<ChangePanel>(Pel_Panels->currentIndex()); }

void Tfrmhtbg_add::showPanel(ChangePanel panel) { Pel_Panels->setCurrentIndex(static_cast<int>(panel)); }

QWidget *Tfrmhtbg_add::focusAfterNumber() const { return Cmbbgxm; }

void Tfrmhtbg_add::fillDropDowns()
{
    const QSignalBlocker quiet(Cmbpzr); // filling names no approver
    // Applicant and approver get the same list, read from column zrr of zrrset; each is emptied,
    // refilled and left with no selection.
    const QStringList people = referenceListValues(DM->UniCon1, QStringLiteral("zrrset"), QStringLiteral("zrr"));
    for (QComboBox *names : {Cmbsqr, Cmbpzr}) {
        names->clear();
        names->addItems(people);
        names->setCurrentIndex(-1);
    }
}

void Tfrmhtbg_add::setTodayDates()
{
    // Only the change and application dates; the approval date waits for an approver to be named.
    DTbgrq->setDate(QDate::currentDate());
    DTsqrq->setDate(QDate::currentDate());
}

void Tfrmhtbg_add::FillChangeLists(const ChangeItem &item)
{
    // Only drop-down items have value lists; the other panels' lists are left as they are.
    if (item.panel != ChangePanel::Cmb)
        return;
    const QStringList values = changeItemValues(DM->UniCon1, item);
    for (QComboBox *choice : {Pel_Cmb_bgq, Pel_Cmb_bgh}) {
        // The shown text survives the refill through showText, so a value missing from the new
        // list still shows, unselected.
        const QString shown = choice->currentText();
        choice->clear();
        choice->addItems(values);
        showText(choice, shown);
    }
}

void Tfrmhtbg_add::CmbbgxmChange()
{
    // Runs on every edit of the item text; text that names no item is refused at once with a
    // warning, and the panels stay as they were.
    const ChangeItem *item = findChangeItem(Cmbbgxm->currentText());
    if (!item)
        return void(refuse(QStringLiteral("请在下拉列表里选择变更项目！"), Cmbbgxm, ui::Icon::Warning));
    // showPanel must come before showContractValue, which writes through the visible panel's
    // controls.
    showPanel(item->panel);
    takeInputOf(*item);
    FillChangeLists(*item);
    // Only a counterparty item makes the picker boxes typeable.
    if (item->picker == ChangePicker::Counterparty) {
        Pel_BtnEdit_bgq->setReadOnly(false);
        Pel_BtnEdit_bgh->setReadOnly(false);
    }
    showContractValue(*item);
}

void Tfrmhtbg_add::showContractValue(const ChangeItem &item)
{
    // Before and after start at what the contract holds now.
    const QString value = trimmedEntry(DM->UniQry1.field(item.column).asString());
    // A date item whose contract field is no valid date shows NoDate before and today after; for
    // example, an empty field gives "1900-01-01" and today's date. Every other case starts both
    // sides equal, which checkFields refuses until the after side changes.
    if (item.panel == ChangePanel::Date && !QDate::fromString(value, StoredDateFormat).isValid())
        setBeforeAfter(NoDate, today());
    else
        setBeforeAfter(value, value);
}

void Tfrmhtbg_add::setBeforeAfter(const QString &before, const QString &after)
{
    setValue(beforeControl(), before);
    setValue(afterControl(), after);
}

QWidget *Tfrmhtbg_add::beforeControl() const
{
    // Indexed by the ChangePanel value, in the same order as the stack's pages.
    const QVector<QWidget *> controls{Pel_Edit_bgq, Pel_Cmb_bgq, Pel_BtnEdit_bgq, Pel_Date_bgq};
    return controls[static_cast<int>(visiblePanel())];
}

QWidget *Tfrmhtbg_add::afterControl() const
{
    const QVector<QWidget *> controls{Pel_Edit_bgh, Pel_Cmb_bgh, Pel_BtnEdit_bgh, Pel_Date_bgh};
    return controls[static_cast<int>(visiblePanel())];
}

QString Tfrmhtbg_add::beforeValue() const { return valueOf(beforeControl(), amountShown()); }

QString Tfrmhtbg_add::afterValue() const { return valueOf(afterControl(), amountShown()); }

void Tfrmhtbg_add::takeInputOf(const ChangeItem &item)
{
    // Both boxes switch together: amount input for a money item, free text otherwise.
    for (QLineEdit *box : {Pel_Edit_bgq, Pel_Edit_bgh}) {
        if (item.money)
            ui::takeNumbers(box, NumberKind::Amount);
        else
            ui::takeAnyText(box);
    }
}

bool Tfrmhtbg_add::amountShown() const
{
    const ChangeItem *item = findChangeItem(Cmbbgxm->currentText());
    // The item is looked up from the combo text each time, so text naming no item never counts as
    // an amount.
    return item && item->money && visiblePanel() == ChangePanel::Edit;
}

void Tfrmhtbg_add::CmbpzrChange()
{
    // An approver of only spaces counts as none. Naming one enables the date and resets it to
    // today; clearing the name disables it but keeps the date shown.
    const bool named = !trimmedEntry(Cmbpzr->currentText()).isEmpty();
    DTpzrq->setEnabled(named);
    if (named)
        DTpzrq->setDate(QDate::currentDate());
}

void Tfrmhtbg_add::showRecord(db::DataSet &record)
{
    auto text = [&record](const char *column) { return record.field(QLatin1String(column)).asString(); };
    {
        // Without these blockers, setting the stored item would run CmbbgxmChange and overwrite
        // both sides with the contract's current value, and setting the approver would reset the
        // approval date to today.
        const QSignalBlocker quietItem(Cmbbgxm);
        const QSignalBlocker quietApprover(Cmbpzr);
        showText(Cmbbgxm, text("bgxm"));
        showText(Cmbpzr, text("pzr"));
    }
    DTbgrq->setDate(storedDate(text("bgrq")));
    Edtbgsm->setPlainText(text("bgsm"));
    showText(Cmbsqr, text("sqr"));
    DTsqrq->setDate(storedDate(text("sqrq")));
    // An empty or invalid stored approval date shows NoDate with the picker disabled; writeFields
    // then leaves the stored pzrq as it is while an approver remains.
    const QDate approved = QDate::fromString(text("pzrq"), StoredDateFormat);
    DTpzrq->setDate(approved.isValid() ? approved : QDate::fromString(NoDate, StoredDateFormat));
    DTpzrq->setEnabled(approved.isValid());
    // A stored text that names no item leaves the panels as they were; a drop-down
    // item offers its own list, also after a step from a record of another item.
    if (const ChangeItem *item = findChangeItem(text("bgxm"))) {
        showPanel(item->panel);
        takeInputOf(*item);
        FillChangeLists(*item);
    }
    // Set after the panel switch so the stored values land in the item's own controls; for a text
    // naming no item they go to whatever panel shows.
    setBeforeAfter(text("bgq"), text("bgh"));
    // A party picked while an earlier record was shown must not supply this record's contact.
    forgetPickedParty();
}

void Tfrmhtbg_add::forgetPickedParty()
{
    m_pickedParty.clear();
    Lbljforyf_lxr->clear();
}

void Tfrmhtbg_add::clearFields()
{
    {
        const QSignalBlocker quietItem(Cmbbgxm);
        const QSignalBlocker quietApprover(Cmbpzr);
        showText(Cmbbgxm, QString());
        showText(Cmbpzr, QString());
    }
    DTpzrq->setEnabled(false); // no approver, so no approval date
    forgetPickedParty();
    // The panel stays as it was; a date panel gets NoDate and today as for a contract without a
    // date, any other panel is emptied.
    if (visiblePanel() == ChangePanel::Date)
        setBeforeAfter(NoDate, today());
    else
        setBeforeAfter(QString(), QString());
    DTbgrq->setDate(QDate::currentDate());
    Edtbgsm->clear();
    showText(Cmbsqr, QString());
    DTsqrq->setDate(QDate::currentDate());
    DTpzrq->setDate(QDate::currentDate());
}

// Neither message uses the number.
QString Tfrmhtbg_add::addedMessage(const QString &) const { return QStringLiteral("该合同变更信息录入成功！"); }

QString Tfrmhtbg_add::changedMessage(const QString &) const { return QStringLiteral("该合同变更信息修改成功！"); }

} // namespace polan
