#include "stats/store/count_statement.h"

#include "platform/db/connection.h"
#include "platform/text/typed_date.h"

namespace polan {
namespace {
const QString All = QStringLiteral("全部");
} // namespace

const QVector<CountOption> &countOptions()
{
    static const QVector<CountOption> options{
        {QStringLiteral("合同分类"), QStringLiteral("htfl")},
        {QStringLiteral("合同形式"), QStringLiteral("htxs")},
        {QStringLiteral("执行方式"), QStringLiteral("htzxfs")},
        {QStringLiteral("结算方式"), QStringLiteral("jsfs")},
        {QStringLiteral("货币类型"), QStringLiteral("money_type")},
        {QStringLiteral("合同状态"), QStringLiteral("htzt")},
        {QStringLiteral("所禹项目"), QStringLiteral("ssxm")},
        {QStringLiteral("责任部门"), QStringLiteral("zrbm")},
        {QStringLiteral("责任人"), QStringLiteral("zrr")},
        {QStringLiteral("业务员"), QStringLiteral("ywy")},
    };
    return options;
}

QString countStatement(const QString &column, const QDate &start, const QDate &end, const QString &receivePay,
                       const QString &archived)
{
    QString filter;
    if (receivePay != All)
        filter += QStringLiteral(" and sfklx=") + db::quoted(receivePay.trimmed());
    if (archived != All)
        filter += archived.trimmed() == QStringLiteral("已归档") ? QStringLiteral(" and htsfgd=1")
                                                                 : QStringLiteral(" and htsfgd=0");
    // count(*) and one group for missing and empty values: every contract in the range
    // is counted once, none hides in a group that claims none, and that group has a name
    // the chart, its legend and the table can show.
    const QString value = QStringLiteral("case when ifnull(%1,'')='' then %2 else %1 end").arg(column, db::quoted(UnnamedGroup));
    return QStringLiteral("select %1 as %2, count(*) as %3 from pactinfo where htqdrq between %4 and %5%6 group by %1")
        .arg(value, column, CountField, db::quoted(storedDateText(start)), db::quoted(storedDateText(end)), filter);
}

} // namespace polan
