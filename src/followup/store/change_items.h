#pragma once
// The nineteen attributes of a contract that a change record may change: the contract
// column each one sets, how the change editor offers its two values, and how the
// agreed value is written into the contract row.
#include <QString>
#include <QStringList>
#include <QVector>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

// Which of the change editor's four input panels holds an item's before and after value.
enum class ChangePanel { Edit, Cmb, BtnEdit, Date };
// The reference window a picker-panel item chooses its value from.
enum class ChangePicker { None, Category, Project, Counterparty };

struct ChangeItem
{
    QString name;   // "合同名称", the text stored in htbgqk.bgxm
    QString column; // the pactinfo column it changes
    ChangePanel panel = ChangePanel::Edit;
    ChangePicker picker = ChangePicker::None;
    // A drop-down item's values: column of a flat list table, or fixed values.
    QString listTable;
    QString listColumn;
    QStringList fixedValues;
    QString contactColumn; // a party's contact person, set along with the party
    bool money = false;
    bool afterRequired = false; // the contract cannot do without it: never changed to empty
};

// In the order the item box lists them.
const QVector<ChangeItem> &changeItems();
// The item named by the text, blanks around it ignored; null when it names none.
const ChangeItem *findChangeItem(const QString &text);
// The values a drop-down item offers, in list order.
QStringList changeItemValues(db::Connection &connection, const ChangeItem &item);
// Edits the contract's current row to the after value (a party also gets the contact
// person) and posts it; a failed post leaves the row as it was and raises. An amount
// that is no money is refused (false) before anything is touched.
[[nodiscard]] bool applyChange(const ChangeItem &item, db::DataSet &contract, const QString &after, const QString &contact);

} // namespace polan
