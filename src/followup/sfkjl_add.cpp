/*
 * Payment record editor built on RecordEditor. The Payments kind supplies an SF-numbered record in
 * table sfkjl, a four-box contract header, a remark and Enter that follows the tab order. This
 * class adds the invoice amount, the actual amount, the settlement method and the payment date.
 * The amount boxes are checked on leaving and must not be empty on save, and kindTest asks
 * paymentRoom whether the actual amount still fits the contract before anything is written.
 */
#include "followup/sfkjl_add.h"

#include "app/amount_box.h"
#include "app/vmdata.h"
#include "followup/store/payment_rule.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/error.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace polan {
namespace {

// A namespace-scope constant lives for the whole program, which the reference RecordEditor keeps
// to its kind requires.
const RecordEditorKind Payments = [] {
    RecordEditorKind k;
    k.objectName = QStringLiteral("frmsfkjl_add");
    k.addCaption = QStringLiteral("新增收付款记录");
    k.editCaption = QStringLiteral("修改收付款记录");
    // The editor appends to and edits DM->Uni_Sfkjl.
    k.records = []() -> db::DataSet & { return DM->Uni_Sfkjl; };
    k.headerBoxes = 4;
    k.prefix = QStringLiteral("SF");
    k.table = QStringLiteral("sfkjl");
    k.numberColumn = QStringLiteral("sfbh");
    k.numberBox = QStringLiteral("Edtsfbh");
    k.numberLabel = QStringLiteral("收付编号");
    k.switchColumn = QStringLiteral("SFKID_Add");
    k.duplicateMessage = QStringLiteral("收付编号重复，请检查！");
    k.enterFollowsTabOrder = true;
    return k;
}();

// A text that amountIn cannot read throws Error with notAnAmountMessage instead of yielding a
// default, so neither kindTest nor writeFields proceeds with a non-amount.
db::Money moneyOf(const QLineEdit *box, const QString &label)
{
    if (const std::optional<db::Money> value = amountIn(box))
        return *value;
    throw Error(notAnAmountMessage(box, label));
}

} // namespace

Tfrmsfkjl_add::Tfrmsfkjl_add(bool addMode, QWidget *parent) : RecordEditor(Payments, addMode, parent)
{
    // The base built numberEdit because this kind has a prefix; Edtsfbh is only a second name for
    // it.
    Edtsfbh = numberEdit;
    Edtfpje = new QLineEdit;
    Edtfpje->setObjectName(QStringLiteral("Edtfpje"));
    Edtsjje = new QLineEdit;
    Edtsjje->setObjectName(QStringLiteral("Edtsjje"));
    Cmbjsfs = new QComboBox;
    Cmbjsfs->setObjectName(QStringLiteral("Cmbjsfs"));
    // The box is editable with NoInsert: a typed method is kept as current text and written, but
    // it is not added to the list.
    Cmbjsfs->setEditable(true);
    Cmbjsfs->setInsertPolicy(QComboBox::NoInsert);
    DTsfrq = datePicker("DTsfrq", QStringLiteral("收付日期"));
    addField(QStringLiteral("发票金额"), Edtfpje, true);
    addField(QStringLiteral("实际金额"), Edtsjje, true);
    addField(QStringLiteral("结算方式"), Cmbjsfs);
    addField(QStringLiteral("收付日期"), DTsfrq);
    for (QLineEdit *box : {Edtfpje, Edtsjje})
        makeAmountBox(box);
    ui::onFocusLeave(Edtfpje, [this] { ui::guarded([this] { EdtfpjeExit(); }); });
    ui::onFocusLeave(Edtsjje, [this] { ui::guarded([this] { EdtsjjeExit(); }); });
    // The number comes first and the buttons last; orderTabs then appends the header and the
    // navigation buttons.
    orderTabs({Edtsfbh, Edtfpje, Edtsjje, Cmbjsfs, DTsfrq, Edtlrr, Edtxgr, DTlrrq, DTxgrq, Edtbz, BtnSave, BtnExit});
}

void Tfrmsfkjl_add::EdtfpjeExit() { checkAmountOnLeave(Edtfpje, false); }
void Tfrmsfkjl_add::EdtsjjeExit() { checkAmountOnLeave(Edtsjje, false); }

QWidget *Tfrmsfkjl_add::focusAfterNumber() const { return Edtfpje; }

void Tfrmsfkjl_add::fillDropDowns()
{
    Cmbjsfs->clear();
    Cmbjsfs->addItems(referenceListValues(DM->UniCon1, QStringLiteral("jsfsset"), QStringLiteral("jsfs")));
    // Index -1 leaves no method preselected after the list is refilled.
    Cmbjsfs->setCurrentIndex(-1);
}

void Tfrmsfkjl_add::setTodayDates() { DTsfrq->setDate(QDate::currentDate()); }

void Tfrmsfkjl_add::showRecord(db::DataSet &record)
{
    Edtfpje->setText(record.field(QStringLiteral("fpje")).asString());
    Edtsjje->setText(record.field(QStringLiteral("sjje")).asString());
    Cmbjsfs->setCurrentText(record.field(QStringLiteral("jsfs")).asString());
    // A missing or unparsable payment date shows today.
    const QDate paid = QDate::fromString(record.field(QStringLiteral("sfrq")).asString(), StoredDateFormat);
    DTsfrq->setDate(paid.isValid() ? paid : QDate::currentDate());
}

bool Tfrmsfkjl_add::checkFields()
{
    if (trimmedText(Edtfpje).isEmpty())
        return refuse(QStringLiteral("请填写发票金额！"), Edtfpje);
    if (trimmedText(Edtsjje).isEmpty())
        return refuse(QStringLiteral("请填写实际金额！"), Edtsjje);
    return true;
}

bool Tfrmsfkjl_add::kindTest()
{
    // The contract's actual payments, this one included, stay within its amount.
    // The stored amount, not the header's text: the header shows it rounded to cents.
    const std::optional<ContractHeader> contract = contractHeader(DM->UniCon1, trimmedText(Edthtbh));
    // With no stored contract, a default Money is passed as the contract's amount.
    const db::Money contractAmount = contract ? contract->amount : db::Money();
    const db::Money amount = moneyOf(Edtsjje, QStringLiteral("实际金额"));
    // In edit mode, the row's stored actual amount is passed as the amount being replaced; when
    // adding, a default Money is passed.
    const db::Money replaced = addMode() ? db::Money() : kind().records().field(QStringLiteral("sjje")).asMoney();
    const PaymentRoom room = paymentRoom(DM->UniCon1, trimmedText(Edthtbh), contractAmount, amount, replaced);
    if (!room.fits) {
        const db::Money remaining = room.remaining;
        ui::messageBox(QStringLiteral("实际金额不能超过未收(未付)金额，未收(未付)金额为：") + remaining.format(),
                       QStringLiteral("提醒"), ui::Icon::Information);
        // A contract lowered below what was already paid has nothing left to pay:
        // the boxes never propose a negative payment.
        const QString proposal = (remaining < db::Money() ? db::Money() : remaining).plainText();
        // Both amount boxes get the proposal and the save stops, so the user can accept the
        // proposal or change it.
        Edtfpje->setText(proposal);
        Edtsjje->setText(proposal);
        return false;
    }
    return true;
}

void Tfrmsfkjl_add::writeFields(RecordValues &values)
{
    values.append({QStringLiteral("fpje"), QVariant::fromValue(moneyOf(Edtfpje, QStringLiteral("发票金额")))});
    values.append({QStringLiteral("sjje"), QVariant::fromValue(moneyOf(Edtsjje, QStringLiteral("实际金额")))});
    // The current text is written trimmed, so a method typed outside the list is stored as typed.
    values.append({QStringLiteral("jsfs"), trimmedEntry(Cmbjsfs->currentText())});
    values.append({QStringLiteral("sfrq"), dateText(DTsfrq)});
}

void Tfrmsfkjl_add::clearFields()
{
    Edtfpje->clear();
    Edtsjje->clear();
    DTsfrq->setDate(QDate::currentDate()); // the settlement method stays for the next payment
}

QString Tfrmsfkjl_add::addedMessage(const QString &number) const
{
    return QStringLiteral("收付款〖") + number + QStringLiteral("〗记录录入成功！");
}

QString Tfrmsfkjl_add::changedMessage(const QString &number) const
{
    return QStringLiteral("收付款〖") + number + QStringLiteral("〗记录修改成功！");
}

} // namespace polan
