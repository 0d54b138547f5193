/*
 * Fixed catalogue of the contract fields a change may target, each with the column it writes and
 * the panel that edits its value: a plain edit, a drop-down, a picker button or a date.
 * changeItems builds the catalogue once, and findChangeItem looks an item up by its trimmed name.
 * changeItemValues gives a drop-down's choices, and applyChange writes the new value, plus a
 * contact for party items, into the contract row.
 */
#include "followup/store/change_items.h"

#include "followup/store/follow_up_records.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/text/entry_text.h"

namespace polan {
namespace {

ChangeItem item(const char *name, const char *column, ChangePanel panel)
{
    ChangeItem made;
    made.name = QString::fromUtf8(name);
    // Names are Chinese and decoded as UTF-8; column names are Latin-1.
    made.column = QString::fromLatin1(column);
    made.panel = panel;
    return made;
}

ChangeItem text(const char *name, const char *column) { return item(name, column, ChangePanel::Edit); }

ChangeItem list(const char *name, const char *column, const char *table, const char *listColumn)
{
    ChangeItem made = item(name, column, ChangePanel::Cmb);
    made.listTable = QString::fromLatin1(table);
    made.listColumn = QString::fromLatin1(listColumn);
    return made;
}

// The default empty contactColumn makes applyChange write only the item's own column.
ChangeItem picked(const char *name, const char *column, ChangePicker picker, const char *contactColumn = "")
{
    ChangeItem made = item(name, column, ChangePanel::BtnEdit);
    made.picker = picker;
    made.contactColumn = QString::fromLatin1(contactColumn);
    return made;
}

ChangeItem date(const char *name, const char *column) { return item(name, column, ChangePanel::Date); }

QVector<ChangeItem> makeItems()
{
    ChangeItem receiveOrPay = item("收付类型", "sfklx", ChangePanel::Cmb);
    // No list table is set, so changeItemValues returns these two fixed choices.
    receiveOrPay.fixedValues = QStringList{QStringLiteral("收款"), QStringLiteral("付款")};
    ChangeItem amount = text("合同金额", "htje");
    // applyChange parses money items with db::Money::fromText.
    amount.money = true;
    // The contract editor insists on a name and both parties, so a change does too.
    ChangeItem name = text("合同名称", "htmc");
    name.afterRequired = true;
    ChangeItem partyA = picked("合同甲方", "htjf", ChangePicker::Counterparty, "htjf_fzr");
    ChangeItem partyB = picked("合同乙方", "htyf", ChangePicker::Counterparty, "htyf_fzr");
    partyA.afterRequired = partyB.afterRequired = true;
    // The catalogue keeps this order wherever it is listed.
    return {
        name,
        picked("合同分类", "htfl", ChangePicker::Category),
        picked("所属项目", "ssxm", ChangePicker::Project),
        list("合同形式", "htxs", "htxsset", "xsmc"),
        list("执行方式", "htzxfs", "htzxfsset", "htzxfs"),
        receiveOrPay,
        list("结算方式", "jsfs", "jsfsset", "jsfs"),
        list("货币类型", "money_type", "moneytypeset", "moneytype"),
        amount,
        list("责任部门", "zrbm", "departset", "departname"),
        list("责任人", "zrr", "zrrset", "zrr"),
        list("业务员", "ywy", "ywyset", "ywy"),
        text("合同标的", "htbd"),
        date("签订日期", "htqdrq"),
        date("开始日期", "start_date"),
        date("结束日期", "end_date"),
        partyA,
        partyB,
        text("合同主要内容", "htzynr"),
    };
}

} // namespace

const QVector<ChangeItem> &changeItems()
{
    // Built on the first call and kept for the program's life, so the pointers findChangeItem
    // returns stay valid.
    static const QVector<ChangeItem> items = makeItems();
    return items;
}

const ChangeItem *findChangeItem(const QString &text)
{
    // Matching is exact after trimming and returns the first hit, or null when nothing matches.
    const QString name = trimmedEntry(text);
    for (const ChangeItem &item : changeItems()) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

QStringList changeItemValues(db::Connection &connection, const ChangeItem &item)
{
    // An item with neither a list table nor fixed values gets an empty list.
    if (item.listTable.isEmpty())
        return item.fixedValues;
    return referenceListValues(connection, item.listTable, item.listColumn);
}

bool applyChange(const ChangeItem &item, db::DataSet &contract, const QString &after, const QString &contact)
{
    QVariant value = after;
    if (item.money) {
        bool ok = false;
        value = QVariant::fromValue(db::Money::fromText(after, &ok));
        // An unparsable amount returns false before edit(), leaving the row untouched.
        if (!ok)
            return false;
    }
    // Any throw while setting or posting cancels the edit before it is rethrown, so the data set
    // is not left in edit state.
    contract.edit();
    try {
        contract.field(item.column).setValue(value);
        if (!item.contactColumn.isEmpty())
            contract.field(item.contactColumn).setValue(contact);
        contract.post();
    } catch (...) {
        contract.cancel();
        throw;
    }
    return true;
}

} // namespace polan
