/*
 * Maps built-in format numbers to their codes, collects the formats that a workbook's cell styles
 * use, and turns number cells into values. StyleFormats::cell gives the plain number for General
 * and text formats and a FormattedNumber for any other format. plainValue and dateCell turn a
 * serial in a date format into date text. addStyle is called once for each style in the order of
 * the styles, because cell finds a style by its place in m_styles.
 */
#include "platform/sheet/number_formats.h"

#include "platform/sheet/format_sections.h"
#include "platform/text/typed_date.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace polan::sheet {

QString builtInFormatCode(int id)
{
    // 5-8 and 41-44 show the currency of the computer, so they have no code of their own.
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/??");
    case 14:
        return QStringLiteral("yyyy/m/d");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("yyyy/m/d h:mm");
    case 27:
    case 36:
    case 50:
    case 52:
    case 57:
        return QStringLiteral(R"(yyyy"年"m"月")");
    case 28:
    case 29:
    case 51:
    case 53:
    case 54:
    case 58:
        return QStringLiteral(R"(m"月"d"日")");
    case 30:
        return QStringLiteral("m-d-yy");
    case 31:
        return QStringLiteral(R"(yyyy"年"m"月"d"日")");
    case 32:
        return QStringLiteral(R"(h"时"mm"分")");
    case 33:
        return QStringLiteral(R"(h"时"mm"分"ss"秒")");
    case 34:
    case 55:
        return QStringLiteral(R"(上午/下午h"时"mm"分")");
    case 35:
    case 56:
        return QStringLiteral(R"(上午/下午h"时"mm"分"ss"秒")");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QString();
    }
}

bool isGeneralFormat(const QString &code)
{
    const std::optional<QString> plain = format::withoutColourOrLanguage(code);
    // When withoutColourOrLanguage refuses the code, for a currency sign or a condition, the
    // format is not General.
    return plain
           && (plain->compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
               || plain->compare(format::GeneralInChinese, Qt::CaseInsensitive) == 0 || *plain == QLatin1String("@"));
}

void StyleFormats::addStyle(int id, const QHash<int, QString> &custom)
{
    // Only the first style with a given format number adds a code, and later ones reuse its place.
    // A custom code wins over a built-in of the same number; an unknown number without a custom
    // code stores an empty code like any other.
    auto place = m_places.constFind(id);
    if (place == m_places.constEnd()) {
        m_codes.append(custom.contains(id) ? custom.value(id) : builtInFormatCode(id));
        place = m_places.insert(id, int(m_codes.size() - 1));
    }
    m_styles.append(*place);
}

QVariant StyleFormats::cell(double value, int style) const
{
    // A style out of range uses place 0, which holds the "General" that m_codes starts with, so it
    // yields the plain number.
    const int format = style >= 0 && style < m_styles.size() ? m_styles.at(style) : 0;
    if (isGeneralFormat(m_codes.at(format)))
        return value;
    return QVariant::fromValue(FormattedNumber{value, format});
}

// After quoted text, [colour] sections and escaped characters are removed, a date
// format still holds y or d, or m without h or s (mm:ss is time).
bool isDateFormatCode(QString code)
{
    // Removes quoted text, whole brackets and escaped characters: "[$-804]yyyy" leaves "yyyy", a
    // date; "h:mm" and "mm:ss" hold no y or d and hold an h or s beside their m, so they are not
    // dates; "mmm-yy" is one.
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
    // The negated test also returns NaN as the number, since every comparison with NaN is false.
    if (!(serial >= 0 && serial < lastDay + 1))
        return serial;
    // Truncation drops the time of day: serial 45000.75 gives day 45000.
    const qint64 days = qint64(serial);
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else // day 60 is the 29 February 1900 that never was
        date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    return storedDateText(date);
}

QVariant plainValue(double value, const QString &format, bool date1904)
{
    if (isDateFormatCode(format))
        return dateCell(value, date1904);
    return value;
}

QString generalText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // not "-0"
    // A fraction such as 0.1+0.2 holds more digits than the sheet keeps and shows.
    if (std::fabs(value) < 1e15)
        value = QString::number(value, 'g', 15).toDouble();
    // 'f' with the shortest precision gives the fewest digits that read back to the same double,
    // never in exponent form: 1e20, which skips the rounding, prints all 21 of its digits.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace polan::sheet
