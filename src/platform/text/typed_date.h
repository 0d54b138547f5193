#pragma once
// Dates as people type them, and as the program stores and shows them ("yyyy-MM-dd").
#include <QDate>
#include <QString>

namespace polan {

// The one form dates are stored and shown in.
inline const QString StoredDateFormat = QStringLiteral("yyyy-MM-dd");

// Reads a date written year first: 2026-12-31, 2026-1-5, 2026/12/31, 2026.12.31,
// 20261231 or 2026年12月31日; blanks around it don't count. Anything else, and a day
// the calendar lacks (2026-02-30, 2026-13-01), gives an invalid date.
QDate readTypedDate(const QString &text);

// "yyyy-MM-dd" for a valid date, else the empty text (no date).
QString storedDateText(const QDate &date);

} // namespace polan
