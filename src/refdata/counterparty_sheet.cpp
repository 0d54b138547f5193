#include "refdata/counterparty_sheet.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "refdata/pinyin.h"

namespace polan {
namespace {
const QString Code = QStringLiteral("单位编号");
const QString Name = QStringLiteral("单位名称");
const QString Category = QStringLiteral("单位分类");

// Every header the workbook must carry and the column it fills.
const std::pair<const char *, const char *> Columns[] = {
    {"单位编号", "dwbh"}, {"单位名称", "dwmc"}, {"单位分类", "flmc"}, {"联系人", "lxr"},   {"联系电话", "lxdh"},
    {"传真", "lxcz"},     {"手机", "mobile"},   {"联系地址", "lxdz"}, {"邮政编码", "yzbm"}, {"开户银行", "khyh"},
    {"银行帐号", "yhzh"}, {"税号", "sh"},       {"公司法人", "gsfr"}, {"电子邮件", "dzyj"}, {"备注", "bz"},
};

QStringList headers()
{
    QStringList names;
    for (const auto &column : Columns)
        names.append(QString::fromUtf8(column.first));
    return names;
}

// A local query of the import's connection, so rows of the open transaction count.
qint64 firstNumber(const QString &sql)
{
    db::Query q(DM->UniCon1);
    q.setSql(sql);
    q.open();
    return q.recordCount() > 0 ? q.field(0).asInteger() : -1;
}
} // namespace

CounterpartySheet::CounterpartySheet(sheet::FirstSheet sheet)
    : ImportSheet(sheet.header, std::move(sheet.rows), headers())
{
}

QString CounterpartySheet::fault(int row) const
{
    const QString code = text(row, Code);
    if (code.isEmpty())
        return QStringLiteral("行的单位编号为空，不能导入！");
    // A quote would break every statement that later names the counterparty by code.
    if (CountOccurrences(code, QStringLiteral("'")) > 0)
        return QStringLiteral("行的单位编号中不能出现引号！");
    if (firstNumber(QStringLiteral("select count(id) as dwid_sum from wldwzl where dwbh=") + db::quoted(code)) > 0)
        return QStringLiteral("行的单位编号在数据库中重复，请检查！");
    if (text(row, Name).isEmpty())
        return QStringLiteral("行的单位名称为空，不能导入！");
    return QString();
}

void CounterpartySheet::append(int row, db::DataSet &counterparties) const
{
    const QString category = text(row, Category);
    const qint64 categoryId = firstNumber(QStringLiteral("select id from dwfl where fl_name=") + db::quoted(category));
    counterparties.append();
    try {
        for (const auto &column : Columns)
            counterparties.field(QLatin1String(column.second)).setValue(text(row, QString::fromUtf8(column.first)));
        counterparties.field(QStringLiteral("pyjm")).setValue(GetPyWbCode(text(row, Name)));
        // No category of that name: the row keeps the name and no category id.
        counterparties.field(QStringLiteral("lbid")).setValue(categoryId >= 0 ? QVariant(categoryId) : QVariant());
        counterparties.post();
    } catch (...) {
        counterparties.cancel();
        throw;
    }
}

} // namespace polan
