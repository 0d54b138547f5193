#pragma once
// A money amount kept exact to four decimal places (in ten-thousandths).
#include <QMetaType>
#include <QString>
#include <cstdint>

class QVariant;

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
    // The engine keeps amounts as REAL: the shortest decimal that reads back as the
    // value, rounded to four places half away from zero (money_units.h, the rule of
    // moneyUnitsSql too). Raises Error for a value beyond the range.
    static Money fromDouble(double value);
    // Parses decimal text such as "1234.5" or "-0.0001" (money_units.h); ok is false for
    // anything else.
    static Money fromText(const QString &text, bool *ok = nullptr);
    // An amount whatever type the engine or a data set hands it back as: Money, REAL,
    // INTEGER (whole units), or decimal text; null is 0. ok is false for a value that is
    // no amount (then 0). Raises Error for a number beyond the range.
    static Money fromValue(const QVariant &value, bool *ok = nullptr);

    std::int64_t units() const { return m_units; }
    // The double nearest to the amount, which fromDouble reads back as the same amount
    // within the limits of typed_number.h.
    double toDouble() const;
    QString toText() const;    // four decimals: "1234.5000"
    QString plainText() const; // no trailing zeros: "1234.5", "100"
    QString format() const;    // the grids' "###0.00"
    // As a number format of the reports shows it ("#,##0.00", "0.0"): rounded half
    // away from zero to the format's decimals, thousands separated when it has a comma.
    QString formatted(int decimals, bool thousands) const;

    friend bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend bool operator!=(Money a, Money b) { return a.m_units != b.m_units; }
    friend bool operator<(Money a, Money b) { return a.m_units < b.m_units; }
    // Exact; a result beyond the range raises Error (never wraps).
    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);

private:
    std::int64_t m_units = 0;
};

// An amount value as the grids show it ("###0.00"), exactly; a value that is no amount
// (or lies beyond the range) as its own text. Never raises: it is called while painting.
QString shownAmount(const QVariant &value);

// A plain number's text ("-1234567.50") with its whole digits grouped by thousands
// ("-1,234,567.50").
QString groupedThousands(QString plain);

// The refusal of a sum or an amount beyond what Money holds.
QString moneyRangeText();

// SQL for an amount column's value in whole ten-thousandths, by the engine function
// money_units (money_units.h) every connection has: sums of it are added by the engine
// as integers, exactly, and an overflow raises instead of rounding.
QString moneyUnitsSql(const QString &expression);
// SQL for the exact sum of an amount column in ten-thousandths; 0 over no rows.
QString moneyUnitsSumSql(const QString &expression);

} // namespace polan::db

Q_DECLARE_METATYPE(polan::db::Money)
