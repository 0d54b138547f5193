#include "platform/db/money.h"

#include <QRegularExpression>
#include <cmath>

namespace polan::db {

Money Money::fromDouble(double value) { return fromUnits(std::llround(value * 10000.0)); }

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

} // namespace polan::db
