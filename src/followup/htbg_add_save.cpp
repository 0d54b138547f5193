// The change editor's save: its checks, the record's columns, and the one transaction
// that stores the record together with its effect on the contract.
#include "app/vmdata.h"
#include "followup/htbg_add.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/ui/date_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace polan {
namespace {

bool isMoney(const QString &text)
{
    bool ok = false;
    db::Money::fromText(text, &ok);
    return ok;
}

// Loads the data set afresh and stands on the row with the id again.
void reopenAt(db::DataSet &rows, qint64 id)
{
    rows.close();
    rows.open();
    rows.locate(QStringLiteral("id"), id);
}

} // namespace

bool Tfrmhtbg_add::checkFields()
{
    const QString itemName = Cmbbgxm->currentText().trimmed();
    if (itemName.isEmpty())
        return refuse(QStringLiteral("请填写变更项目！"), Cmbbgxm);
    const ChangeItem *item = findChangeItem(itemName);
    if (!item)
        return refuse(QStringLiteral("请在下拉列表里选择变更项目！"), Cmbbgxm, ui::Icon::Warning);
    if (item->money) {
        const QString before = trimmedText(Pel_Edit_bgq);
        const QString after = trimmedText(Pel_Edit_bgh);
        if (before.isEmpty())
            return refuse(QStringLiteral("请输入变更前的合同金额！"), Pel_Edit_bgq, ui::Icon::Warning);
        if (!isMoney(before))
            return refuse(QStringLiteral("合同金额变更前栏里输入的不是货币型数据！请检查。"), Pel_Edit_bgq, ui::Icon::Error);
        if (after.isEmpty())
            return refuse(QStringLiteral("请输入变更后的合同金额！"), Pel_Edit_bgh, ui::Icon::Warning);
        if (!isMoney(after))
            return refuse(QStringLiteral("合同金额变更后栏里输入的不是货币型数据！请检查。"), Pel_Edit_bgh, ui::Icon::Error);
    }
    if (item->afterRequired && afterValue().isEmpty())
        return refuse(QStringLiteral("请输入变更后的") + item->name + QStringLiteral("！"), afterControl(), ui::Icon::Warning);
    if (beforeValue() == afterValue()) {
        return refuse(visiblePanel() == ChangePanel::Date ? QStringLiteral("变更前和变更后的日期不能相同！")
                                                          : QStringLiteral("变更前和变更后的内容不能相同！"),
                      afterControl());
    }
    return true;
}

void Tfrmhtbg_add::writeFields(db::DataSet &record)
{
    auto set = [&record](const char *column, const QString &value) { record.field(QLatin1String(column)).setValue(value); };
    set("sqrq", dateText(DTsqrq));
    set("bgxm", Cmbbgxm->currentText().trimmed());
    set("bgq", beforeValue());
    set("bgh", afterValue());
    set("bgsm", Edtbgsm->toPlainText().trimmed());
    set("sqr", Cmbsqr->currentText().trimmed());
    set("bgrq", dateText(DTbgrq));
    const QString approver = Cmbpzr->currentText().trimmed();
    set("pzr", approver);
    if (approver.isEmpty())
        set("pzrq", QString()); // an approval date without an approver means nothing
    else if (DTpzrq->isEnabled()) // else the stored approval date stays
        set("pzrq", dateText(DTpzrq));
}

void Tfrmhtbg_add::ApplyChangeToContract()
{
    const ChangeItem *item = findChangeItem(Cmbbgxm->currentText());
    applyChange(*item, DM->UniQry1, afterValue(), item->contactColumn.isEmpty() ? QString() : partyContact(*item));
}

// The contact of the counterparty picked into the after box for this record, as long
// as the box still names it; a party that stays as it is keeps the contract's own
// contact; any other party has none known.
QString Tfrmhtbg_add::partyContact(const ChangeItem &item) const
{
    const QString party = afterValue();
    if (!m_pickedParty.isEmpty() && party == m_pickedParty)
        return Lbljforyf_lxr->text();
    db::DataSet &contract = DM->UniQry1;
    if (party == contract.field(item.column).asString().trimmed())
        return contract.field(item.contactColumn).asString();
    return {};
}

void Tfrmhtbg_add::postRecord(db::DataSet &record)
{
    const qint64 contractId = DM->UniQry1.field(QStringLiteral("id")).asInteger();
    qint64 recordId = record.field(QStringLiteral("id")).asInteger(); // an edited row keeps its id
    try {
        db::TransactionGuard transaction(DM->UniCon1);
        record.post();
        recordId = record.field(QStringLiteral("id")).asInteger();
        ApplyChangeToContract();
        transaction.commit();
    } catch (...) {
        // The rows in memory may show what the database has just rolled back.
        reopenAt(DM->UniQry1, contractId);
        reopenAt(record, recordId);
        throw;
    }
    // Posting the contract reloaded the open change tab; the editor stays on its record,
    // so a later save never writes onto another one.
    record.locate(QStringLiteral("id"), recordId);
}

} // namespace polan
