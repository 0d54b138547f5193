/*
 * Maps the search strip's field captions to contract columns and builds the select on pactinfo for
 * one search. Each SearchField ties a caption to a column and a kind, and the kind decides which
 * criteria contractSearchStatement reads and what condition it writes. Inputs that cannot be used
 * come back as a SearchRefusal with no SQL instead of being thrown; an unknown comparison operator
 * is the one case that throws.
 */
#include "register/search_bar_query.h"

#include "app/helpers.h"
#include "platform/db/connection.h"
#include "refdata/locate_by_pinyin.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace polan {
namespace {

// This order is the order of the field combo after its blank entry; captions must be unique,
// because findSearchField returns the first match.
const SearchField Fields[] = {
    {"合同编号", "htbh", SearchKind::Keyword, nullptr, nullptr},
    {"合同名称", "htmc", SearchKind::Keyword, nullptr, nullptr},
    {"合同分类", "htfl", SearchKind::Keyword, &lookup::ContractCategories, "输入合同分类的首拼快速定位"},
    {"收付类型", "sfklx", SearchKind::Keyword, nullptr, nullptr},
    {"合同金额", "htje", SearchKind::Amount, nullptr, nullptr},
    {"货币类型", "money_type", SearchKind::Keyword, nullptr, nullptr},
    {"结算方式", "jsfs", SearchKind::Keyword, nullptr, nullptr},
    {"签订日期", "htqdrq", SearchKind::DateRange, nullptr, nullptr},
    {"合同状态", "htzt", SearchKind::Keyword, nullptr, nullptr},
    {"所属项目", "ssxm", SearchKind::Keyword, &lookup::Projects, "输入所属项目的首拼快速定位"},
    {"合同形式", "htxs", SearchKind::Keyword, nullptr, nullptr},
    {"执行方式", "htzxfs", SearchKind::Keyword, nullptr, nullptr},
    {"责任部门", "zrbm", SearchKind::Keyword, &lookup::Departments, "输入责任部门的首拼快速定位"},
    {"责任人", "zrr", SearchKind::Keyword, &lookup::ResponsiblePersons, "输入责任人的姓名首拼快速定位"},
    {"业务员", "ywy", SearchKind::Keyword, &lookup::Salespeople, "输入业务员的姓名首拼快速定位"},
    {"合同标的", "htbd", SearchKind::Keyword, nullptr, nullptr},
    {"开始日期", "start_date", SearchKind::DateRange, nullptr, nullptr},
    {"结束日期", "end_date", SearchKind::DateRange, nullptr, nullptr},
    {"合同甲方", "htjf", SearchKind::Keyword, &lookup::Counterparties, "输入合同单位的首拼快速定位"},
    {"甲方负责人", "htjf_fzr", SearchKind::Keyword, nullptr, nullptr},
    {"合同乙方", "htyf", SearchKind::Keyword, &lookup::Counterparties, "输入合同单位的首拼快速定位"},
    {"乙方负责人", "htyf_fzr", SearchKind::Keyword, nullptr, nullptr},
    {"合同主要内容", "htzynr", SearchKind::Keyword, nullptr, nullptr},
    {"合同异常情况", "htycqk", SearchKind::Keyword, nullptr, nullptr},
    {"电子合同路径", "dzhtlj", SearchKind::Keyword, nullptr, nullptr},
    {"实物合同位置", "swhtwz", SearchKind::Keyword, nullptr, nullptr},
    {"合同是否归档", "htsfgd", SearchKind::Archived, nullptr, nullptr},
    {"录入日期", "htlrrq", SearchKind::DateRange, nullptr, nullptr},
    {"录入人", "lrr", SearchKind::Keyword, nullptr, nullptr},
    {"修改人", "xgr", SearchKind::Keyword, nullptr, nullptr},
    {"修改日期", "htxgrq", SearchKind::DateRange, nullptr, nullptr},
    {"备注", "bz", SearchKind::Keyword, nullptr, nullptr},
};

// The largest value a currency amount holds (four decimal places in 64 bits).
constexpr double CurrencyLimit = 922337203685477.5807;

// Dates as yyyy-MM-dd text; the callers quote them before they reach the statement.
QString dateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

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
    // Trimmed before comparing, so blanks around the combo text do not lose the match; an empty
    // caption matches no field.
    const QString wanted = caption.trimmed();
    for (const SearchField &field : Fields)
        if (wanted == QString::fromUtf8(field.caption))
            return &field;
    return nullptr;
}

const QStringList &amountComparisons()
{
    // The operators are written into the statement as they are, so this list is also what
    // contractSearchStatement checks a comparison against.
    static const QStringList comparisons{"=", ">", "<", ">=", "<="};
    return comparisons;
}

bool isCurrencyNumber(const QString &text)
{
    // Plain decimal or exponent form with an optional sign: 12, -3.5, .5 and 1e3 pass; 1,000 and
    // 12abc do not.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // After parsing, the magnitude must stay within CurrencyLimit: 1e3 gives 1000 and passes,
    // while 1e20 fails.
    return ok && std::fabs(value) <= CurrencyLimit;
}

SearchStatement contractSearchStatement(const SearchCriteria &criteria)
{
    const SearchField *field = findSearchField(criteria.field);
    if (!field)
        return {SearchRefusal::NoField, {}};
    const QString select = QStringLiteral("select * from pactinfo where ");
    const QString column = QString::fromLatin1(field->column);
    switch (field->kind) {
    case SearchKind::Keyword: {
        const QString keyword = criteria.keyword.trimmed();
        // A keyword holding any single quote is refused rather than escaped.
        if (CountOccurrences(keyword, QStringLiteral("'")) > 0)
            return {SearchRefusal::QuoteInKeyword, {}};
        // The keyword is trimmed first, and db::containsCondition builds the match on the column.
        return {SearchRefusal::None, select + db::containsCondition(column, keyword)};
    }
    case SearchKind::Amount: {
        if (!amountComparisons().contains(criteria.comparison))
            throw std::invalid_argument("unknown amount comparison");
        // An empty amount counts as 0. Field 合同金额 with comparison >= and amount 1000 gives select
        // * from pactinfo where htje>=1000; an empty amount with = gives htje=0.
        const QString amount = criteria.amount.trimmed().isEmpty() ? QStringLiteral("0") : criteria.amount.trimmed();
        // Only a checked number reaches the statement.
        if (!isCurrencyNumber(amount))
            return {SearchRefusal::NotAnAmount, {}};
        return {SearchRefusal::None, select + column + criteria.comparison + amount};
    }
    case SearchKind::DateRange:
        // Both bounds are written as quoted yyyy-MM-dd texts, with from and to kept in the order
        // given.
        return {SearchRefusal::None, select + column + QStringLiteral(" between ") + db::quoted(dateText(criteria.from))
                                         + QStringLiteral(" and ") + db::quoted(dateText(criteria.to))};
    case SearchKind::Archived:
        // Archived maps to 1 in the column and not archived to 0.
        return {SearchRefusal::None, select + column + (criteria.archived ? QStringLiteral("=1") : QStringLiteral("=0"))};
    }
    // Reached only if the kind matches no case above; it is then handled as no field.
    return {SearchRefusal::NoField, {}};
}

} // namespace polan
