#include "refdata/counterparty_sheet.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/row_write.h"
#include "refdata/pinyin.h"
#include "refdata/store/counterparties.h"

namespace polan {
namespace {
// Every header the workbook must carry and the column it fills; all are stored as text.
const std::pair<const char *, const char *> Columns[] = {
    {"单位编号", "dwbh"}, {"单位名称", "dwmc"}, {"单位分类", "flmc"}, {"联系人", "lxr"},    {"联系电话", "lxdh"},
    {"传真", "lxcz"},     {"手机", "mobile"},   {"联系地址", "lxdz"}, {"邮政编码", "yzbm"}, {"开户银行", "khyh"},
    {"银行帐号", "yhzh"}, {"税号", "sh"},       {"公司法人", "gsfr"}, {"电子邮件", "dzyj"}, {"备注", "bz"},
};

// The places of the columns the rows are checked by, in the table above.
enum : int { Code, Name, Category };

QVector<ImportColumn> importColumns()
{
    QVector<ImportColumn> columns;
    for (const auto &column : Columns)
        columns.append({QString::fromUtf8(column.first)});
    return columns;
}
} // namespace

CounterpartySheet::CounterpartySheet(sheet::FirstSheet sheet) : ImportSheet(std::move(sheet), importColumns()) {}

QString CounterpartySheet::rowFault(int row) const
{
    const QString code = text(row, Code);
    if (code.isEmpty())
        return QStringLiteral("行的单位编号为空，不能导入！");
    // A quote would break every statement that later names the counterparty by code.
    if (CountOccurrences(code, QStringLiteral("'")) > 0)
        return QStringLiteral("行的单位编号中不能出现引号！");
    // The import's connection: rows of the open transaction count.
    if (counterpartyCodeTaken(DM->UniCon1, code))
        return QStringLiteral("行的单位编号在数据库中重复，请检查！");
    if (text(row, Name).isEmpty())
        return QStringLiteral("行的单位名称为空，不能导入！");
    return QString();
}

void CounterpartySheet::append(int row, db::DataSet &counterparties) const
{
    db::ColumnValues values;
    for (int i = 0; i < int(std::size(Columns)); ++i)
        values.append({QLatin1String(Columns[i].second), text(row, i)});
    values.append({QStringLiteral("pyjm"), GetPyWbCode(text(row, Name))});
    // No category of that name: the row keeps the name and no category id.
    const std::optional<qint64> categoryId = counterpartyCategoryId(DM->UniCon1, text(row, Category));
    values.append({QStringLiteral("lbid"), categoryId ? QVariant(*categoryId) : QVariant()});
    db::writeRow(counterparties, db::RowWrite::Append, values);
}

} // namespace polan
