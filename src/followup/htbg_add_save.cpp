// The change editor's save: its checks, the record's columns, and the contract's new
// value, which the store writes together with the record in one transaction.
#include "app/amount_box.h"
#include "app/vmdata.h"
#include "followup/htbg_add.h"
#include "followup/store/change_record.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/error.h"
#include "platform/text/entry_text.h"
#include "platform/ui/date_box.h"
#include "platform/ui/number_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace polan {

bool Tfrmhtbg_add::checkFields()
{
    const QString itemName = trimmedEntry(Cmbbgxm->currentText());
    if (itemName.isEmpty())
        return refuse(QStringLiteral("请填写变更项目！"), Cmbbgxm);
    const ChangeItem *item = findChangeItem(itemName);
    if (!item)
        return refuse(QStringLiteral("请在下拉列表里选择变更项目！"), Cmbbgxm, ui::Icon::Warning);
    if (item->money) {
        if (ui::numberIn(Pel_Edit_bgq).isEmpty())
            return refuse(QStringLiteral("请输入变更前的合同金额！"), Pel_Edit_bgq, ui::Icon::Warning);
        if (!amountIn(Pel_Edit_bgq))
            return refuse(notAnAmountMessage(Pel_Edit_bgq, QStringLiteral("合同金额变更前")), Pel_Edit_bgq, ui::Icon::Error);
        if (ui::numberIn(Pel_Edit_bgh).isEmpty())
            return refuse(QStringLiteral("请输入变更后的合同金额！"), Pel_Edit_bgh, ui::Icon::Warning);
        if (!amountIn(Pel_Edit_bgh))
            return refuse(notAnAmountMessage(Pel_Edit_bgh, QStringLiteral("合同金额变更后")), Pel_Edit_bgh, ui::Icon::Error);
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

void Tfrmhtbg_add::writeFields(RecordValues &values)
{
    auto set = [&values](const char *column, const QString &value) { values.append({QLatin1String(column), value}); };
    set("sqrq", dateText(DTsqrq));
    set("bgxm", trimmedEntry(Cmbbgxm->currentText()));
    set("bgq", beforeValue());
    set("bgh", afterValue());
    set("bgsm", trimmedEntry(Edtbgsm->toPlainText()));
    set("sqr", trimmedEntry(Cmbsqr->currentText()));
    set("bgrq", dateText(DTbgrq));
    const QString approver = trimmedEntry(Cmbpzr->currentText());
    set("pzr", approver);
    if (approver.isEmpty())
        set("pzrq", QString());   // an approval date without an approver means nothing
    else if (DTpzrq->isEnabled()) // else the stored approval date stays
        set("pzrq", dateText(DTpzrq));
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
    if (party == trimmedEntry(contract.field(item.column).asString()))
        return contract.field(item.contactColumn).asString();
    return {};
}

void Tfrmhtbg_add::storeRecord(RecordWrite how, const RecordValues &values)
{
    const ChangeItem *item = findChangeItem(Cmbbgxm->currentText());
    const ContractChange change{DM->UniQry1, *item, afterValue(),
                                item->contactColumn.isEmpty() ? QString() : partyContact(*item)};
    if (!saveChangeRecord(DM->UniCon1, kind().records(), how, values, change))
        throw Error(QStringLiteral("合同金额变更后栏里输入的不是货币型数据！请检查。"));
}

} // namespace polan
