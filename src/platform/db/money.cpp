/*
 * Money holds an int64 count of ten-thousandths. Values come in through fromDouble, fromText and
 * fromValue, which share the rounding rules of money_units.h, and go out as fixed-place text
 * through formatUnits or as a double. Sums and differences are checked for overflow and raise
 * Error with moneyRangeText instead of wrapping; shownAmount is the one entry point that catches
 * that Error. The SQL helpers wrap an expression in the engine function money_units, so sums
 * computed in SQL follow the same rule.
 */
#include "platform/db/money.h"

#include "platform/db/money_units.h"
#include "platform/error.h"

#include <QVariant>
#include <charconv>

namespace polan::db {
namespace {
// Lets generic code (sorting, exports, tests) read a Money variant as a number or text.
const bool convertersRegistered = [] {
    // Runs once, during static initialisation, through the initialiser of convertersRegistered.
    QMetaType::registerConverter<Money, double>(&Money::toDouble);
    QMetaType::registerConverter<Money, QString>(&Money::plainText);
    return true;
}();

[[noreturn]] void outOfRange() { throw Error(moneyRangeText()); }
} // namespace

QString moneyRangeText()
{
    return QStringLiteral("金额超出了可以精确计算的范围（绝对值不能超过 922,337,203,685,477.58），无法得出合计。");
}

Money Money::fromDouble(double value)
{
    std::int64_t units = 0;
    if (!unitsOfReal(value, &units))
        outOfRange();
    return fromUnits(units);
}

double Money::toDouble() const
{
    // Units up to 2^53 are exact doubles, and one division rounds correctly; beyond
    // them the units would round before the division, so the decimal is read instead.
    const std::int64_t exact = std::int64_t(1) << 53;
    // Example: 12345 units gives 12345 / 10000.0 = 1.2345.
    if (m_units >= -exact && m_units <= exact)
        return double(m_units) / 10000.0;
    // Beyond 2^53 units the four-decimal text is parsed, so the double nearest to the exact
    // decimal comes back.
    const QByteArray text = toText().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

Money Money::fromValue(const QVariant &value, bool *ok)
{
    if (ok)
        *ok = true;
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return Money();
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    // Integer types are whole amounts: 5 becomes 50000 units and true becomes 10000. A product
    // beyond int64 raises.
    case QMetaType::Bool: {
        std::int64_t units = 0;
        if (__builtin_mul_overflow(std::int64_t(value.toLongLong()), std::int64_t(10000), &units))
            outOfRange();
        return fromUnits(units);
    }
    default:
        // Money's type id is only known at run time, so it is tested here rather than as a case
        // label.
        if (value.userType() == qMetaTypeId<Money>())
            return value.value<Money>();
        // A null value of any other type, such as a null string, counts as 0 and leaves ok true.
        if (value.isNull())
            return Money();
        // Anything else goes through its text; ok becomes false when that text is not a decimal.
        return fromText(value.toString(), ok);
    }
}

QString shownAmount(const QVariant &value)
{
    // fromDouble and integer overflow raise. The Error is caught so painting never fails, and the
    // value's own text is shown instead.
    try {
        bool ok = false;
        const Money m = Money::fromValue(value, &ok);
        if (ok)
            return m.format();
    } catch (const Error &) {
    }
    return value.toString();
}

Money operator+(Money a, Money b)
{
    std::int64_t units = 0;
    if (__builtin_add_overflow(a.m_units, b.m_units, &units))
        outOfRange();
    return Money::fromUnits(units);
}

Money operator-(Money a, Money b)
{
    std::int64_t units = 0;
    if (__builtin_sub_overflow(a.m_units, b.m_units, &units))
        outOfRange();
    return Money::fromUnits(units);
}

QString moneyUnitsSql(const QString &expression) { return QStringLiteral("money_units(%1)").arg(expression); }

QString moneyUnitsSumSql(const QString &expression)
{
    // sum over no rows is NULL, which ifnull turns into 0.
    return QStringLiteral("ifnull(sum(%1),0)").arg(moneyUnitsSql(expression));
}

Money Money::fromText(const QString &text, bool *ok)
{
    const QByteArray bytes = text.toUtf8();
    std::int64_t units = 0;
    const bool valid = unitsOfText(bytes.constData(), std::size_t(bytes.size()), &units);
    if (ok)
        *ok = valid;
    return valid ? fromUnits(units) : Money();
}

namespace {
QString formatUnits(std::int64_t units, int decimals)
{
    std::int64_t scale = 1;
    for (int i = decimals; i < 4; ++i)
        scale *= 10;
    const bool negative = units < 0;
    // The magnitude is computed as -(units+1)+1 in unsigned arithmetic, so negating the lowest
    // int64 does not overflow.
    std::uint64_t magnitude = negative ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    // Rounds half away from zero on the magnitude. Example: units -12345 at two decimals gives
    // scale 100 and (12345 + 50) / 100 = 123, which becomes "-1.23".
    magnitude = (magnitude + std::uint64_t(scale / 2)) / std::uint64_t(scale);
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString text = QString::number(magnitude / unit);
    if (decimals > 0)
        text += QLatin1Char('.') + QString::number(magnitude % unit).rightJustified(decimals, QLatin1Char('0'));
    // A value that rounds to zero gets no sign: -40 units at two decimals is "0.00", not "-0.00".
    return (negative && magnitude != 0) ? QLatin1Char('-') + text : text;
}
} // namespace

QString Money::toText() const { return formatUnits(m_units, 4); }
QString Money::plainText() const
{
    QString text = toText();
    // "100.0000" loses its zeros to become "100.", then loses the point, giving "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString Money::format() const { return formatUnits(m_units, 2); }

QString Money::formatted(int decimals, bool thousands) const
{
    QString text = formatUnits(m_units, qMin(decimals, 4));
    // Only four places are kept, so any further places can only be zeros: six decimals give four
    // rounded places followed by "00".
    if (decimals > 4)
        text += QString(decimals - 4, QLatin1Char('0'));
    return thousands ? groupedThousands(text) : text;
}

QString groupedThousands(QString plain)
{
    const int sign = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    int end = int(plain.indexOf(QLatin1Char('.')));
    if (end < 0)
        end = int(plain.size());
    // Inserts from the right so earlier positions stay valid, and stops before the sign. Example:
    // "-1234567.50" has end 8; commas go in at 5, then at 2, giving "-1,234,567.50".
    for (int i = end - 3; i > sign; i -= 3)
        plain.insert(i, QLatin1Char(','));
    return plain;
}

} // namespace polan::db
