#include "register/store/contract_sheet.h"

#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/text/typed_date.h"
#include "platform/text/typed_number.h"

#include <algorithm>

namespace polan {
namespace {

enum class Stored { Text, Money, Date, YesNo };

struct ContractColumn
{
    const char *header;
    const char *column;
    Stored stored;
};

// Every header the workbook must carry and the contract column it fills.
const ContractColumn Columns[] = {
    {"合同编号", "htbh", Stored::Text},
    {"合同名称", "htmc", Stored::Text},
    {"合同分类", "htfl", Stored::Text},
    {"所属项目", "ssxm", Stored::Text},
    {"合同形式", "htxs", Stored::Text},
    {"执行方式", "htzxfs", Stored::Text},
    {"收付类型", "sfklx", Stored::Text},
    {"合同金额", "htje", Stored::Money},
    {"结算方式", "jsfs", Stored::Text},
    {"货币类型", "money_type", Stored::Text},
    {"责任部门", "zrbm", Stored::Text},
    {"责任人", "zrr", Stored::Text},
    {"业务员", "ywy", Stored::Text},
    {"合同标的", "htbd", Stored::Text},
    {"签订日期", "htqdrq", Stored::Date},
    {"开始日期", "start_date", Stored::Date},
    {"结束日期", "end_date", Stored::Date},
    {"合同主要内容", "htzynr", Stored::Text},
    {"合同异常情况", "htycqk", Stored::Text},
    {"合同甲方", "htjf", Stored::Text},
    {"甲方负责人", "htjf_fzr", Stored::Text},
    {"合同乙方", "htyf", Stored::Text},
    {"乙方负责人", "htyf_fzr", Stored::Text},
    {"合同状态", "htzt", Stored::Text},
    {"合同归档", "htsfgd", Stored::YesNo},
    {"实物合同位置", "swhtwz", Stored::Text},
    {"录入日期", "htlrrq", Stored::Date},
    {"录入人", "lrr", Stored::Text},
    {"修改人", "xgr", Stored::Text},
    {"修改日期", "htxgrq", Stored::Date},
    {"备注", "bz", Stored::Text},
};

enum class Rule { Present, NoQuote, Unique, Currency, YesOrNo, Date, DateOrEmpty };

struct RowCheck
{
    const char *header;
    Rule rule;
    const char *fault;
};

// In the order the rows are checked; the first that fails is reported.
const RowCheck Checks[] = {
    {"合同编号", Rule::Present, "行的合同编号为空，不能导入！"},
    // A quote would break every statement that later names the contract by number.
    {"合同编号", Rule::NoQuote, "行的合同编号中不能出现引号！"},
    {"合同编号", Rule::Unique, "行的合同编号在数据库中重复，请检查！"},
    {"合同名称", Rule::Present, "行的合同名称为空，不能导入！"},
    {"收付类型", Rule::Present, "行的收付类型为空，不能导入！"},
    {"合同金额", Rule::Currency, "行的合同金额数据格式不是货币型，不能导入！"},
    {"合同状态", Rule::Present, "行的合同状态为空，不能导入！"},
    {"合同甲方", Rule::Present, "行的合同甲方为空，不能导入！"},
    {"合同乙方", Rule::Present, "行的合同乙方为空，不能导入！"},
    {"合同归档", Rule::Present, "行的合同归档为空，不能导入！"},
    {"合同归档", Rule::YesOrNo, "行的合同归档只能填“是”或“否”，请检查！"},
    {"录入日期", Rule::Date, "行的录入日期格式不是日期型，日期格式为“yyyy-mm-dd”！"},
    {"录入人", Rule::Present, "行的录入人为空，不能导入！"},
    // A date that cannot be read stops the run rather than being dropped.
    {"签订日期", Rule::DateOrEmpty, "行的签订日期格式不是日期型，日期格式为“yyyy-mm-dd”！"},
    {"开始日期", Rule::DateOrEmpty, "行的开始日期格式不是日期型，日期格式为“yyyy-mm-dd”！"},
    {"结束日期", Rule::DateOrEmpty, "行的结束日期格式不是日期型，日期格式为“yyyy-mm-dd”！"},
    {"修改日期", Rule::DateOrEmpty, "行的修改日期格式不是日期型，日期格式为“yyyy-mm-dd”！"},
};

const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");

// The sheet's columns in the order of the table above, found once per sheet.
QVector<ImportColumn> importColumns()
{
    QVector<ImportColumn> columns;
    for (const ContractColumn &column : Columns)
        columns.append({QString::fromUtf8(column.header), column.stored == Stored::Text});
    return columns;
}

// Per check, the place of its column in the table above.
const QVector<int> &checkedColumns()
{
    static const QVector<int> places = [] {
        QVector<int> found;
        for (const RowCheck &check : Checks) {
            const auto column = std::find_if(std::begin(Columns), std::end(Columns), [&](const ContractColumn &c) {
                return qstrcmp(c.header, check.header) == 0;
            });
            found.append(int(column - std::begin(Columns)));
        }
        return found;
    }();
    return places;
}

// Where the list holds a column; raises, naming it, when the list lacks it.
int fieldPlace(db::DataSet &list, const QString &name)
{
    const int place = list.fieldIndex(name);
    if (place < 0)
        list.field(name);
    return place;
}

// An amount cell kept as text is read as an amount box reads what is typed into it:
// "1,234.50" and full-width digits are amounts.
db::Money amountOf(const QString &text, bool *ok)
{
    const QString plain = normalizedNumber(text);
    *ok = numberFault(plain, NumberKind::Amount).isEmpty();
    return *ok ? db::Money::fromText(plain, ok) : db::Money();
}

} // namespace

ContractSheet::ContractSheet(sheet::FirstSheet sheet, db::Connection &connection)
    : ImportSheet(std::move(sheet), importColumns()), m_stored(connection)
{
}

// Date cells come as "yyyy-MM-dd" from the reader; typed ones in any form people write.
const ContractSheet::ReadRow &ContractSheet::readRow(int row) const
{
    if (m_read.row == row)
        return m_read;
    m_read.row = row;
    m_read.texts.clear();
    m_read.dates.fill(QDate(), int(std::size(Columns)));
    for (int i = 0; i < int(std::size(Columns)); ++i) {
        m_read.texts.append(text(row, i));
        if (Columns[i].stored == Stored::Date)
            m_read.dates[i] = readTypedDate(m_read.texts[i]);
        else if (Columns[i].stored == Stored::Money)
            m_read.amount = amountOf(m_read.texts[i], &m_read.amountRead);
    }
    return m_read;
}

QString ContractSheet::rowFault(int row) const
{
    const ReadRow &read = readRow(row);
    for (int i = 0; i < int(std::size(Checks)); ++i) {
        const RowCheck &check = Checks[i];
        const int column = checkedColumns()[i];
        const QString &value = read.texts[column];
        const bool isDate = read.dates[column].isValid();
        bool passes = true;
        switch (check.rule) {
        case Rule::Present:
            passes = !value.isEmpty(); // what would be stored: blanks and "" formulas are empty
            break;
        case Rule::NoQuote:
            passes = !value.contains(QLatin1Char('\''));
            break;
        case Rule::Unique:
            passes = !m_stored.contains(value);
            break;
        case Rule::Currency:
            passes = read.amountRead;
            break;
        case Rule::YesOrNo:
            passes = value == Yes || value == No;
            break;
        case Rule::Date:
            passes = isDate;
            break;
        case Rule::DateOrEmpty:
            passes = value.isEmpty() || isDate;
            break;
        }
        if (!passes) {
            // A value of the wrong kind is shown, so the user can find it among many.
            const bool kind = check.rule == Rule::Currency || check.rule == Rule::Date || check.rule == Rule::DateOrEmpty;
            const QString fault = check.rule == Rule::Currency && beyondExactAmounts(normalizedNumber(value))
                                      ? QStringLiteral("行的") + amountRangeFault(QString::fromUtf8(check.header))
                                            + QStringLiteral("，不能导入！")
                                      : QString::fromUtf8(check.fault);
            return fault + (kind ? cellShown(row, column) : QString());
        }
    }
    return QString();
}

void ContractSheet::append(int row, db::DataSet &contracts) const
{
    if (m_fields.isEmpty()) {
        for (const ContractColumn &column : Columns)
            m_fields.append(fieldPlace(contracts, QLatin1String(column.column)));
    }
    const ReadRow &read = readRow(row);
    contracts.append();
    try {
        for (int i = 0; i < int(std::size(Columns)); ++i) {
            QVariant stored = read.texts[i];
            if (Columns[i].stored == Stored::Money)
                stored = QVariant::fromValue(read.amount);
            else if (Columns[i].stored == Stored::Date)
                stored = storedDateText(read.dates[i]);
            else if (Columns[i].stored == Stored::YesNo)
                stored = read.texts[i] == Yes ? 1 : 0;
            contracts.field(m_fields[i]).setValue(stored);
        }
        contracts.post();
    } catch (...) {
        contracts.cancel();
        throw;
    }
}

} // namespace polan
