#include "platform/text/typed_number.h"

#include "platform/text/entry_text.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>

namespace polan {
namespace {
// Past these a REAL no longer brings every amount back to the cent: at most 15 digits in
// all (any decimal of 15 significant digits reads back exactly), 13 of them before the point.
const int ExactDigits = 15;
const std::uint64_t ExactUnitsBound = 100000000000000000; // 10^13 in ten-thousandths
const QChar Comma = QLatin1Char(',');
const QChar Point = QLatin1Char('.');
const QChar Minus = QLatin1Char('-');

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool spells(QChar c, NumberKind kind)
{
    return isAsciiDigit(c) || c == Comma || (kind == NumberKind::Amount && (c == Point || c == Minus));
}

// One character as a number is written in ASCII; a null character for a blank.
QChar plainForm(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x3002 || u == 0xFF61) // 。 and the half-width 。 typed for the point
        c = Point;
    else if (u == 0x2212) // the minus sign of word processors
        c = Minus;
    if (c.isSpace() || c.category() == QChar::Other_Control)
        return QChar();
    return c;
}

// How the commas of a text stand: none, separating the digits before the point in
// groups of three, doing so up to a last group still being typed ("1,30"), or not.
enum class Grouping { NoComma, Whole, Started, Broken };

Grouping groupingOf(const QString &text)
{
    if (!text.contains(Comma))
        return Grouping::NoComma;
    const QString body = text.startsWith(Minus) ? text.mid(1) : text;
    const qsizetype point = body.indexOf(Point);
    if (point >= 0 && body.indexOf(Comma, point) >= 0)
        return Grouping::Broken;
    const QStringList groups = body.left(point < 0 ? body.size() : point).split(Comma);
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return Grouping::Broken;
    for (qsizetype i = 1; i + 1 < groups.size(); ++i)
        if (groups[i].size() != 3)
            return Grouping::Broken;
    const qsizetype last = groups.last().size();
    if (last == 3)
        return Grouping::Whole;
    return last < 3 && point < 0 ? Grouping::Started : Grouping::Broken;
}

QString withoutCommas(QString text) { return text.remove(Comma); }

// Whether an amount (a sign, digits, at most one point) is past the exact amounts once
// rounded to four places half away from zero, as it is stored; the fraction's trailing
// zeros do not count.
bool pastExactAmounts(const QString &digits)
{
    const qsizetype start = digits.startsWith(Minus) ? 1 : 0;
    const qsizetype point = digits.indexOf(Point);
    QStringView whole = QStringView(digits).mid(start, (point < 0 ? digits.size() : point) - start);
    while (whole.startsWith(QLatin1Char('0')))
        whole = whole.mid(1);
    if (whole.size() > ExactDigits)
        return true;
    const QString places = (point < 0 ? QString() : digits.mid(point + 1)) + QStringLiteral("00000");
    std::uint64_t units = whole.toULongLong() * 10000 + places.left(4).toULongLong() + (places.at(4) >= QLatin1Char('5'));
    if (units >= ExactUnitsBound)
        return true;
    for (int zeros = 0; zeros < 4 && units % 10 == 0; ++zeros)
        units /= 10;
    return QString::number(units).size() > ExactDigits;
}

enum class Fault { None, Foreign, MisplacedMinus, SecondPoint, TooLong, Grouping, NoDigit };

Fault faultOf(const QString &text, NumberKind kind, QChar *foreign)
{
    for (const QChar c : text) {
        if (!spells(c, kind)) {
            *foreign = c;
            return Fault::Foreign;
        }
    }
    if (text.lastIndexOf(Minus) > 0)
        return Fault::MisplacedMinus;
    const qsizetype point = text.indexOf(Point);
    if (point >= 0 && text.indexOf(Point, point + 1) >= 0)
        return Fault::SecondPoint;
    if (kind == NumberKind::Amount && pastExactAmounts(withoutCommas(text)))
        return Fault::TooLong;
    const Grouping grouping = groupingOf(text);
    if (grouping == Grouping::Started || grouping == Grouping::Broken)
        return Fault::Grouping;
    if (std::none_of(text.begin(), text.end(), isAsciiDigit))
        return Fault::NoDigit;
    return Fault::None;
}
} // namespace

QString numberAsTyped(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : halfWidth(text))
        if (const QChar p = plainForm(c); !p.isNull())
            plain.append(p);
    return plain;
}

QString normalizedNumber(const QString &text)
{
    const QString typed = numberAsTyped(text);
    return groupingOf(typed) == Grouping::Whole ? withoutCommas(typed) : typed;
}

bool couldBeNumber(const QString &typed, NumberKind kind)
{
    QChar foreign;
    switch (faultOf(typed, kind, &foreign)) {
    case Fault::None:
    case Fault::NoDigit:
        return true;
    case Fault::Grouping:
        return groupingOf(typed) == Grouping::Started;
    default:
        return false;
    }
}

QString numberFault(const QString &normalized, NumberKind kind)
{
    QChar foreign;
    switch (faultOf(normalized, kind, &foreign)) {
    case Fault::None:
        return QString();
    case Fault::Foreign:
        return (kind == NumberKind::Count ? QStringLiteral("“%1”不是数字，这里只能输入整数。")
                                          : QStringLiteral("“%1”不是数字、小数点或负号。"))
            .arg(foreign);
    case Fault::MisplacedMinus:
        return QStringLiteral("负号只能写在最前面。");
    case Fault::SecondPoint:
        return QStringLiteral("小数点只能有一个。");
    case Fault::TooLong:
        return amountRangeFault(QStringLiteral("金额")) + QStringLiteral("。");
    case Fault::Grouping:
        return QStringLiteral("逗号只能把小数点前的数字每三位隔开，如“1,300,000.00”。");
    case Fault::NoDigit:
        return QStringLiteral("没有输入数字。");
    }
    return QString();
}

bool beyondExactAmounts(const QString &normalized)
{
    QChar foreign;
    return faultOf(normalized, NumberKind::Amount, &foreign) == Fault::TooLong;
}

QString amountRangeFault(const QString &subject)
{
    return subject
           + QStringLiteral("超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多%1位数字").arg(ExactDigits);
}

} // namespace polan
