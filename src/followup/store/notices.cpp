/*
 * Builds the select statements of the notice list over table tongzhi, and holds the fixed word
 * lists and search bases the search dialog offers. noticeSearchSql looks up the search's basis by
 * index in noticeSearchBases. condition() turns that basis into one where clause, and the same
 * newest-first order that allNoticesSql uses is appended.
 */
#include "followup/store/notices.h"

#include "platform/db/connection.h"

namespace polan {
namespace {

// Appended to both statements, so every list shows the highest id first.
const QString Newest = QStringLiteral(" order by id desc");

QString condition(const NoticeSearch &search)
{
    // at() takes the index as given, so search.basis must lie from 0 to 12 for the thirteen bases;
    // for example, 4 picks the zycd basis.
    const NoticeSearchBasis &basis = noticeSearchBases().at(search.basis);
    // A date basis ignores value and fuzzy. It matches from and to with between, which includes
    // both ends.
    if (basis.value == NoticeValue::Dates)
        return basis.column + QStringLiteral(" between ") + db::quoted(search.from) + QStringLiteral(" and ")
               + db::quoted(search.to);
    // Fuzzy text goes through db::containsCondition unless the basis is alwaysExact. The zycd
    // basis is, so a fuzzy search on importance still compares with =.
    if (search.fuzzy && !basis.alwaysExact)
        return db::containsCondition(basis.column, search.value);
    return basis.column + QStringLiteral("=") + db::quoted(search.value);
}

} // namespace

QString allNoticesSql() { return QStringLiteral("select * from tongzhi") + Newest; }

const QStringList &noticeImportances()
{
    // A function-local static is built on its first call, so noticeSearchBases can copy these
    // lists into its own static whichever function is called first.
    static const QStringList words{QStringLiteral("不重要"), QStringLiteral("重要"), QStringLiteral("最重要"),
                                   QStringLiteral("非常重要")};
    return words;
}

const QStringList &noticeKinds()
{
    static const QStringList words{QStringLiteral("会议通知"), QStringLiteral("劳动通知"), QStringLiteral("培训通知"),
                                   QStringLiteral("其它通知")};
    return words;
}

const QVector<NoticeSearchBasis> &noticeSearchBases()
{
    static const QVector<NoticeSearchBasis> bases{
        {QStringLiteral("通知编号"), QStringLiteral("tzbh"), NoticeValue::Text, false, {}},
        {QStringLiteral("通知名称"), QStringLiteral("tzmc"), NoticeValue::Text, false, {}},
        {QStringLiteral("通知内容"), QStringLiteral("tznr"), NoticeValue::Text, false, {}},
        {QStringLiteral("通知人员"), QStringLiteral("tzry"), NoticeValue::Text, false, {}},
        {QStringLiteral("重要程度"), QStringLiteral("zycd"), NoticeValue::Choice, true, noticeImportances()},
        {QStringLiteral("通知类别"), QStringLiteral("tznb"), NoticeValue::Choice, false, noticeKinds()},
        {QStringLiteral("开始提醒时间"), QStringLiteral("kstx_date"), NoticeValue::Dates, false, {}},
        {QStringLiteral("结束提醒时间"), QStringLiteral("jstx_date"), NoticeValue::Dates, false, {}},
        {QStringLiteral("备注"), QStringLiteral("bz"), NoticeValue::Text, false, {}},
        {QStringLiteral("录入日期"), QStringLiteral("lrrq"), NoticeValue::Dates, false, {}},
        {QStringLiteral("录入人"), QStringLiteral("lrr"), NoticeValue::Text, false, {}},
        {QStringLiteral("修改日期"), QStringLiteral("xgrq"), NoticeValue::Dates, false, {}},
        {QStringLiteral("修改人"), QStringLiteral("xgr"), NoticeValue::Text, false, {}},
    };
    return bases;
}

QString noticeSearchSql(const NoticeSearch &search)
{
    return QStringLiteral("select * from tongzhi where ") + condition(search) + Newest;
}

} // namespace polan
