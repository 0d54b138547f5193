#include "platform/sheet/number_formats.h"
#include "platform/text/typed_date.h"

#include <QDate>
#include <QRegularExpression>

namespace polan::sheet {

bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 || id == 58;
}

// After quoted text, [colour] sections and escaped characters are removed, a date
// format still holds y or d, or m without h or s (mm:ss is time).
bool isDateFormatCode(QString code)
{
    static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.)"));
    code = code.remove(literals).toLower();
    if (code.contains(QLatin1Char('y')) || code.contains(QLatin1Char('d')))
        return true;
    return code.contains(QLatin1Char('m')) && !code.contains(QLatin1Char('h')) && !code.contains(QLatin1Char('s'));
}

QVariant dateCell(double serial, bool date1904)
{
    // The serials of 9999-12-31, the last day a spreadsheet shows; before day 0 or after
    // it, it shows no date but "####", and the number stays what the cell holds.
    const double lastDay = date1904 ? 2957003 : 2958465;
    if (!(serial >= 0 && serial < lastDay + 1))
        return serial;
    const qint64 days = qint64(serial);
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else // day 60 is the 29 February 1900 that never was
        date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    return storedDateText(date);
}

} // namespace polan::sheet
