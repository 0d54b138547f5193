#pragma once
// A money amount kept exact to four decimal places (in ten-thousandths).
#include <QMetaType>
#include <QString>
#include <cstdint>

namespace polan::db {

class Money
{
public:
    Money() = default;
    static Money fromUnits(std::int64_t units)
    {
        Money m;
        m.m_units = units;
        return m;
    }
    static Money fromDouble(double value);
    // Parses decimal text such as "1234.5" or "-0.0001"; ok is false for anything else.
    static Money fromText(const QString &text, bool *ok = nullptr);

    std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / 10000.0; }
    QString toText() const;    // four decimals: "1234.5000"
    QString plainText() const; // no trailing zeros: "1234.5", "100"
    QString format() const;    // the grids' "###0.00"

    friend bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend bool operator!=(Money a, Money b) { return a.m_units != b.m_units; }
    friend bool operator<(Money a, Money b) { return a.m_units < b.m_units; }
    friend Money operator+(Money a, Money b) { return fromUnits(a.m_units + b.m_units); }
    friend Money operator-(Money a, Money b) { return fromUnits(a.m_units - b.m_units); }

private:
    std::int64_t m_units = 0;
};

} // namespace polan::db

Q_DECLARE_METATYPE(polan::db::Money)
