/*
 * Builds daily record numbers of the form prefix-yyyyMMdd-nnnn. It finds the next one by reading
 * the newest number of the day in a given table and adding one to its four-digit tail.
 */
#include "app/store/record_numbers.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/error.h"

#include <algorithm>

namespace polan {

QString recordNumber(const QString &prefix, const QDate &day, int serial)
{
    // For example, prefix HT, 5 January 2024 and serial 7 give HT-20240105-0007. The padding only
    // fills up to four digits and never cuts a longer serial.
    return prefix + QLatin1Char('-') + day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-')
           + QString::number(serial).rightJustified(4, QLatin1Char('0'));
}

std::optional<QString> nextRecordNumber(db::Connection &connection, const QString &prefix, const QString &table,
                                        const QString &column, const QDate &today)
{
    // Serial 0 gives HT-20240105-0000, and chopping the four zeros leaves HT-20240105-. With a
    // two-letter prefix, that is the twelve characters the substr compares.
    const QString dayPrefix = recordNumber(prefix, today, 0).chopped(4);
    const QString ofTheDay = QStringLiteral(" from ") + table + QStringLiteral(" where substr(") + column
                             + QStringLiteral(",1,12)=") + db::quoted(dayPrefix);
    // The newest number of the day (largest id), which need not be the largest one.
    db::Query q(connection);
    q.setSql(QStringLiteral("select ") + column + ofTheDay + QStringLiteral(" order by id desc limit 1"));
    q.open();
    if (q.recordCount() == 0)
        return recordNumber(prefix, today, 1);

    const QString tail = q.field(column).asString().right(4);
    const bool digits = tail.size() == 4 && std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.isDigit(); });
    if (!digits)
        throw Error(QStringLiteral("“%1”不是有效的整数值。").arg(tail));
    // For example, a newest tail of 0007 gives 8. A tail of 9999 gives 10000, which is past
    // LastSerial, so the caller gets nothing.
    const int next = tail.toInt() + 1;
    if (next > LastSerial)
        return std::nullopt;
    return recordNumber(prefix, today, next);
}

} // namespace polan
