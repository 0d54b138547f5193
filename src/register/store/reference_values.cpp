/*
 * Maps each ReferenceValues list to the column and table it is stored in, and reads that column in
 * id order.
 */
#include "register/store/reference_values.h"

#include "platform/db/dataset.h"

namespace polan {
namespace {

struct Source
{
    ReferenceValues list;
    const char *column;
    const char *table;
};

// Has one entry per enum value. referenceValues searches this table from the start, so any list it
// is asked for needs an entry here.
const Source Sources[] = {
    {ReferenceValues::Forms, "xsmc", "htxsset"},
    {ReferenceValues::ExecutionModes, "htzxfs", "htzxfsset"},
    {ReferenceValues::SettlementMethods, "jsfs", "jsfsset"},
    {ReferenceValues::MoneyTypes, "moneytype", "moneytypeset"},
    {ReferenceValues::Departments, "departname", "departset"},
    {ReferenceValues::ResponsiblePersons, "zrr", "zrrset"},
    {ReferenceValues::Statuses, "htzt", "htztset"},
    {ReferenceValues::Salespeople, "ywy", "ywyset"},
};

} // namespace

QStringList referenceValues(db::Connection &connection, ReferenceValues list)
{
    const Source *source = Sources;
    while (source->list != list)
        ++source;
    db::Query q(connection);
    q.setSql(QStringLiteral("select %1 from %2 order by id").arg(QLatin1String(source->column), QLatin1String(source->table)));
    q.open();
    QStringList values;
    // The same column name is used in the select and to read the value back; for example,
    // Departments reads departname from departset.
    for (q.first(); !q.eof(); q.next())
        values.append(q.field(QLatin1String(source->column)).asString());
    return values;
}

} // namespace polan
