#pragma once
// The daily record numbers of the contracts and their records: prefix-yyyyMMdd-nnnn.
#include <QDate>
#include <QString>
#include <optional>

namespace polan {
namespace db {
class Connection;
}

// The last serial of a day.
constexpr int LastSerial = 9999;

// The number of the day's serial ("HT-20240105-0007").
QString recordNumber(const QString &prefix, const QDate &day, int serial);

// The next daily number ("HT-20240105-0007") in the table's column, or nothing past
// 9999. Raises a conversion error when the day's newest number does not end in four
// digits.
std::optional<QString> nextRecordNumber(db::Connection &connection, const QString &prefix, const QString &table,
                                        const QString &column, const QDate &today);

} // namespace polan
