/*
 * Maps the search bar's field captions to pactinfo columns and a search kind, and turns the bar's
 * criteria into a select. contractSearchStatement looks the caption up in Fields, then builds the
 * condition by kind: a contains-condition for keywords, a comparison for amounts, a between for
 * dates, and =1 or =0 for the archive flag. Input that cannot go into the statement as it stands
 * comes back as a refusal with no SQL. An unknown comparison throws instead.
 */
#include "register/store/search_bar_query.h"

#include "platform/db/connection.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "register/store/register_statements.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace polan {
namespace {

// The order here is the drop-down's order, since searchFieldCaptions lists the entries as they
// stand. Captions are UTF-8 text.
const SearchField Fields[] = {
    {"合同编号", "htbh", SearchKind::Keyword},
    {"合同名称", "htmc", SearchKind::Keyword},
    {"合同分类", "htfl", SearchKind::Keyword},
    {"收付类型", "sfklx", SearchKind::Keyword},
    {"合同金额", "htje", SearchKind::Amount},
    {"货币类型", "money_type", SearchKind::Keyword},
    {"结算方式", "jsfs", SearchKind::Keyword},
    {"签订日期", "htqdrq", SearchKind::DateRange},
    {"合同状态", "htzt", SearchKind::Keyword},
    {"所属项目", "ssxm", SearchKind::Keyword},
    {"合同形式", "htxs", SearchKind::Keyword},
    {"执行方式", "htzxfs", SearchKind::Keyword},
    {"责任部门", "zrbm", SearchKind::Keyword},
    {"责任人", "zrr", SearchKind::Keyword},
    {"业务员", "ywy", SearchKind::Keyword},
    {"合同标的", "htbd", SearchKind::Keyword},
    {"开始日期", "start_date", SearchKind::DateRange},
    {"结束日期", "end_date", SearchKind::DateRange},
    {"合同甲方", "htjf", SearchKind::Keyword},
    {"甲方负责人", "htjf_fzr", SearchKind::Keyword},
    {"合同乙方", "htyf", SearchKind::Keyword},
    {"乙方负责人", "htyf_fzr", SearchKind::Keyword},
    {"合同主要内容", "htzynr", SearchKind::Keyword},
    {"合同异常情况", "htycqk", SearchKind::Keyword},
    {"电子合同路径", "dzhtlj", SearchKind::Keyword},
    {"实物合同位置", "swhtwz", SearchKind::Keyword},
    {"合同是否归档", "htsfgd", SearchKind::Archived},
    {"录入日期", "htlrrq", SearchKind::DateRange},
    {"录入人", "lrr", SearchKind::Keyword},
    {"修改人", "xgr", SearchKind::Keyword},
    {"修改日期", "htxgrq", SearchKind::DateRange},
    {"备注", "bz", SearchKind::Keyword},
};

// The largest value a currency amount holds (four decimal places in 64 bits).
constexpr double CurrencyLimit = 922337203685477.5807;

} // namespace

QStringList searchFieldCaptions()
{
    QStringList captions;
    for (const SearchField &field : Fields)
        captions.append(QString::fromUtf8(field.caption));
    return captions;
}

const SearchField *findSearchField(const QString &caption)
{
    // Only the search text is trimmed; the table's captions are compared as stored, and the first
    // match wins.
    const QString wanted = caption.trimmed();
    for (const SearchField &field : Fields)
        if (wanted == QString::fromUtf8(field.caption))
            return &field;
    return nullptr;
}

const QStringList &amountComparisons()
{
    static const QStringList comparisons{"=", ">", "<", ">=", "<="};
    return comparisons;
}

bool isCurrencyNumber(const QString &text)
{
    // Accepts an optional sign, digits with an optional point or a leading point, and an optional
    // exponent, such as -12.5, .5 or 1e3. Text like 1,000 or 0x10 fails.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString trimmed = trimmedEntry(text);
    if (!number.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // The limit is checked on the absolute value, so 1e15 is refused while -9e14 passes.
    return ok && std::fabs(value) <= CurrencyLimit;
}

SearchStatement contractSearchStatement(const SearchCriteria &criteria)
{
    const SearchField *field = findSearchField(criteria.field);
    if (!field)
        return {SearchRefusal::NoField, {}};
    const QString select = allContractsStatement() + QStringLiteral(" where ");
    const QString column = QString::fromLatin1(field->column);
    switch (field->kind) {
    case SearchKind::Keyword: {
        const QString keyword = trimmedEntry(criteria.keyword);
        // A keyword holding a single quote is refused instead of being put into the condition.
        if (keyword.contains(QLatin1Char('\'')))
            return {SearchRefusal::QuoteInKeyword, {}};
        return {SearchRefusal::None, select + db::containsCondition(column, keyword)};
    }
    case SearchKind::Amount: {
        // An unknown comparison throws instead of returning a refusal, because it is written into
        // the statement as it is.
        if (!amountComparisons().contains(criteria.comparison))
            throw std::invalid_argument("unknown amount comparison");
        const QString amount = trimmedEntry(criteria.amount).isEmpty() ? QStringLiteral("0") : trimmedEntry(criteria.amount);
        // Only a checked number reaches the statement.
        if (!isCurrencyNumber(amount))
            return {SearchRefusal::NotAnAmount, {}};
        // The checked amount text goes in as written; for example, column htje with comparison >=
        // and amount 500 gives htje>=500.
        return {SearchRefusal::None, select + column + criteria.comparison + amount};
    }
    case SearchKind::DateRange:
        return {SearchRefusal::None, select + column + QStringLiteral(" between ") + db::quoted(storedDateText(criteria.from))
                                         + QStringLiteral(" and ") + db::quoted(storedDateText(criteria.to))};
    case SearchKind::Archived:
        return {SearchRefusal::None, select + column + (criteria.archived ? QStringLiteral("=1") : QStringLiteral("=0"))};
    }
    // Reached only when kind holds a value outside the four handled above; that case is reported
    // as no field.
    return {SearchRefusal::NoField, {}};
}

} // namespace polan
