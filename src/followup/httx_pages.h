#pragma once
// The five pages of the reminder window: what each lists, on which query of the data
// module, in which columns, and the statement that selects its rows between today and
// the last day looked ahead to.
#include "platform/ui/data_grid.h"

#include <QStringList>

namespace polan {
namespace db {
class Query;
}

struct ReminderPage
{
    QString caption;
    QString gridName;
    db::Query &(*query)();
    QVector<ui::GridColumn> columns;
    // The statement's lines for today and the last day ahead, both "yyyy-mm-dd".
    QStringList (*statement)(const QString &today, const QString &lastDay);
    bool severalRows;                  // rows may be selected several at a time
    bool looksAhead;                   // depends on the days ahead, so a refresh runs it again
    QStringList moneyUnitColumns = {}; // the statement's sums, given in ten-thousandths
};

// In page order.
const QVector<ReminderPage> &reminderPages();

// The order in which the pages' queries run.
inline constexpr int ReminderRunOrder[] = {0, 1, 3, 4, 2};

} // namespace polan
