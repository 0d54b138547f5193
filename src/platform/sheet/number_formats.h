#pragma once
// What .xls and .xlsx share about number cells: the codes of the built-in number
// formats, which formats show dates, and a number as its format shows it.
#include "platform/sheet/workbook_reader.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace polan::sheet {

// Spreadsheets keep a format code to this many characters; a longer one comes from none
// of them and is not shown (it would cost each cell its length).
constexpr qsizetype LongestFormatCode = 255;

// The code a built-in format stands for, as a Chinese spreadsheet program shows it
// (14 is "yyyy/m/d", 31 "yyyy"年"m"月"d"日""); empty for one whose look is left to the
// currency or the system of the computer, or that has none.
QString builtInFormatCode(int id);
// A cell in this format shows the number as General does: General itself and the text
// format, coloured or naming a language ("[Red]@", "[$-804]G/通用格式") or not.
bool isGeneralFormat(const QString &code);

// The number formats of a workbook's cell styles: a style keeps only its format's place
// among the codes the styles use, each code held once.
class StyleFormats
{
public:
    // Adds the next cell style, of format number id; custom holds the workbook's own codes by number.
    void addStyle(int id, const QHash<int, QString> &custom);
    // A number cell of the style: the number in the General or the text format (and for
    // a style that is not there), else FormattedNumber.
    QVariant cell(double value, int style) const;
    // The codes FormattedNumber::format stands for.
    const QStringList &formats() const { return m_codes; }

private:
    QStringList m_codes{QStringLiteral("General")};
    QVector<int> m_styles;    // per style: its format's place in m_codes
    QHash<int, int> m_places; // format number -> place in m_codes
};

// A format code such as "yyyy/m/d" or "[$-804]yyyy年m月" that shows a date.
bool isDateFormatCode(QString code);
// The day of a serial in the 1900 or the 1904 calendar as "yyyy-MM-dd" text, the time
// of day dropped; a serial outside the days a spreadsheet shows stays the number.
QVariant dateCell(double serial, bool date1904);
// The value a number in the format stands for: the day of a date format as dateCell
// gives it, in any other format the number.
QVariant plainValue(double value, const QString &format, bool date1904);

// A number as the General format gives it to an import: 15 significant digits as a
// spreadsheet keeps them, never in exponent form; a whole number past them with all
// the digits it holds.
QString generalText(double value);
// The text the sheet shows for the number: zero padding, fixed places, thousands
// separators, percent, exponent form, literal text, dates and times. Nothing when the
// format holds what this program does not show as a spreadsheet would (a condition in
// any section, fractions, names of months or days without a language, "####" for a day
// out of range, a code past LongestFormatCode).
std::optional<QString> shownText(double value, const QString &format, bool date1904);

} // namespace polan::sheet
