#pragma once
// The exact decimal sum of amounts as the engine returned them, for checking the totals
// the program shows: a REAL counts as its shortest decimal form (what was stored as
// 999999999.99 counts as exactly that), an INTEGER as itself, a text as written. The
// digits are added as a decimal, wide enough for any sum of int64 ten-thousandths.
#include <QLocale>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

namespace polan::test {

class DecimalSum
{
public:
    void add(const QVariant &value)
    {
        if (value.isNull())
            return;
        const QString text = value.userType() == QMetaType::Double
                                 ? QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)
                                 : value.toString();
        m_units += unitsOf(text);
    }
    // For a difference of two sums.
    void subtract(const DecimalSum &other) { m_units -= other.m_units; }
    // To the cent, as "###0.00" (or "#,##0.00") shows it; the sum must be whole cents.
    QString cents(bool thousands = false) const
    {
        EXPECT_EQ(m_units % 100, 0) << "the sum is not whole cents";
        return roundedCents(thousands);
    }
    // Rounded half away from zero to the cent, as "###0.00" (or "#,##0.00") shows it.
    QString roundedCents(bool thousands = false) const { return shown(2, thousands); }
    // Exactly, to four places.
    QString fourPlaces() const { return shown(4, false); }

private:
    QString shown(int places, bool thousands) const
    {
        const bool negative = m_units < 0;
        unsigned __int128 magnitude = negative ? -(unsigned __int128)m_units : (unsigned __int128)m_units;
        unsigned scale = 1;
        for (int i = places; i < 4; ++i)
            scale *= 10;
        magnitude = (magnitude + scale / 2) / scale;
        unsigned unit = 1;
        for (int i = 0; i < places; ++i)
            unit *= 10;
        QString whole = QString::number(qulonglong(magnitude / unit)); // fits: the sums tested are far below 2^64
        const QString fraction = QString::number(int(magnitude % unit)).rightJustified(places, QLatin1Char('0'));
        if (thousands)
            for (int i = int(whole.size()) - 3; i > 0; i -= 3)
                whole.insert(i, QLatin1Char(','));
        return (negative && magnitude != 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + fraction;
    }

    static __int128 unitsOf(const QString &text)
    {
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QString digits = negative ? text.mid(1) : text;
        const int dot = int(digits.indexOf(QLatin1Char('.')));
        const QString whole = dot < 0 ? digits : digits.left(dot);
        const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
        EXPECT_LE(fraction.size(), 4) << text.toStdString() << " has more than four decimals";
        __int128 units = 0;
        for (QChar c : whole + (fraction + QStringLiteral("0000")).left(4)) {
            EXPECT_TRUE(c.isDigit()) << text.toStdString();
            units = units * 10 + (c.unicode() - u'0');
        }
        return negative ? -units : units;
    }

    __int128 m_units = 0; // ten-thousandths
};

} // namespace polan::test
