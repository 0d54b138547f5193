#pragma once
// What .xls and .xlsx share about number cells: which number formats show dates, and
// the day a serial number stands for.
#include <QString>
#include <QVariant>

namespace polan::sheet {

// Built-in formats 14-22 are the dates and times; 27-31, 36, 50-54, 57 and 58 the
// East Asian dates (年月日), which Chinese spreadsheet programs refer to by number.
bool isBuiltInDateFormat(int id);
// A format code such as "yyyy/m/d" or "[$-804]yyyy年m月" that shows a date.
bool isDateFormatCode(QString code);
// The day of a serial in the 1900 or the 1904 calendar as "yyyy-MM-dd" text, the time
// of day dropped; a serial outside the days a spreadsheet shows stays the number.
QVariant dateCell(double serial, bool date1904);

} // namespace polan::sheet
