#include "platform/db/money.h"

#include "platform/error.h"

#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace polan::db {
namespace {
// Lets generic code (sorting, exports, tests) read a Money variant as a number or text.
const bool convertersRegistered = [] {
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
    // Half away from zero, in the very steps of moneyUnitsSql, so that a sum the engine
    // adds and one added here agree to the unit.
    const double scaled = value * 10000.0 + (value < 0 ? -0.5 : 0.5);
    // 2^63 as a double: the first value an int64 cannot hold.
    if (!(std::fabs(scaled) < 9223372036854775808.0))
        outOfRange();
    return fromUnits(std::int64_t(scaled)); // toward zero, as the engine's cast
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
    case QMetaType::Bool: {
        std::int64_t units = 0;
        if (__builtin_mul_overflow(std::int64_t(value.toLongLong()), std::int64_t(10000), &units))
            outOfRange();
        return fromUnits(units);
    }
    default:
        if (value.userType() == qMetaTypeId<Money>())
            return value.value<Money>();
        if (value.isNull())
            return Money();
        return fromText(value.toString(), ok);
    }
}

QString shownAmount(const QVariant &value)
{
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

QString moneyUnitsSql(const QString &expression)
{
    // An INTEGER amount multiplies exactly (an overflow leaves a REAL, which the loading
    // refuses); a REAL one takes the steps of Money::fromDouble.
    return QStringLiteral("(case when typeof(%1)='integer' then (%1)*10000 "
                          "else cast((%1)*10000+(case when (%1)<0 then -0.5 else 0.5 end) as integer) end)")
        .arg(expression);
}

QString moneyUnitsSumSql(const QString &expression)
{
    return QStringLiteral("ifnull(sum(%1),0)").arg(moneyUnitsSql(expression));
}

Money Money::fromText(const QString &text, bool *ok)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    const bool valid = m.hasMatch() && !(whole.isEmpty() && fraction.isEmpty()) && whole.size() <= 14;
    if (ok)
        *ok = valid;
    if (!valid)
        return Money();
    std::int64_t units = whole.isEmpty() ? 0 : whole.toLongLong() * 10000;
    // Beyond four places the amount is rounded half away from zero.
    QString digits = (fraction + QStringLiteral("00000")).left(5);
    std::int64_t frac = digits.left(4).toLongLong();
    if (digits.at(4) >= QLatin1Char('5'))
        ++frac;
    units += frac;
    return fromUnits(m.captured(1) == QLatin1String("-") ? -units : units);
}

namespace {
QString formatUnits(std::int64_t units, int decimals)
{
    std::int64_t scale = 1;
    for (int i = decimals; i < 4; ++i)
        scale *= 10;
    const bool negative = units < 0;
    std::uint64_t magnitude = negative ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    magnitude = (magnitude + std::uint64_t(scale / 2)) / std::uint64_t(scale);
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString text = QString::number(magnitude / unit);
    if (decimals > 0)
        text += QLatin1Char('.') + QString::number(magnitude % unit).rightJustified(decimals, QLatin1Char('0'));
    return (negative && magnitude != 0) ? QLatin1Char('-') + text : text;
}
} // namespace

QString Money::toText() const { return formatUnits(m_units, 4); }
QString Money::plainText() const
{
    QString text = toText();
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
    for (int i = end - 3; i > sign; i -= 3)
        plain.insert(i, QLatin1Char(','));
    return plain;
}

} // namespace polan::db
