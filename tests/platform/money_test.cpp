/*
 * Tests Money, an amount held as a whole count of ten-thousandths, as fromUnits(-5) reading
 * "-0.0005" shows. toText gives four places, while format and formatted round for display.
 * Conversion from text, doubles and variants must land on exact decimal amounts, so sums do not
 * drift as doubles do. Any result beyond the 64-bit range of units throws polan::Error with
 * moneyRangeText instead of wrapping. The tests also confirm that every amount the input boxes
 * accept comes back unchanged from the double it is stored as.
 */
#include "platform/db/money.h"
#include "platform/error.h"

#include <QVariant>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <utility>

using polan::db::Money;

TEST(Money, ParsesAndFormatsExactly)
{
    // Each case gives the input, whether fromText accepts it, the four-place text and the
    // two-place display.
    struct Case
    {
        const char *text;
        bool ok;
        const char *four;
        const char *two;
    };
    // Halves round away from zero, so -12.345 becomes -12.35 at two places and 1.23456 becomes
    // 1.2346. Surrounding spaces are accepted, but a grouping comma is not, and rejected text
    // yields zero.
    const Case cases[] = {
        {"1234.5", true, "1234.5000", "1234.50"}, {"0.0001", true, "0.0001", "0.00"},
        {"-12.345", true, "-12.3450", "-12.35"},  {"  7 ", true, "7.0000", "7.00"},
        {".5", true, "0.5000", "0.50"},           {"1.23456", true, "1.2346", "1.23"},
        {"abc", false, "0.0000", "0.00"},         {"", false, "0.0000", "0.00"},
        {"1,000", false, "0.0000", "0.00"},
    };
    for (const Case &c : cases) {
        bool ok = false;
        const Money m = Money::fromText(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(m.toText(), QString::fromLatin1(c.four)) << c.text;
        EXPECT_EQ(m.format(), QString::fromLatin1(c.two)) << c.text;
    }
}

TEST(Money, SumsOfStoredDoublesStayExact)
{
    Money total;
    for (int i = 0; i < 1000; ++i)
        total = total + Money::fromDouble(0.1);
    EXPECT_EQ(total.toText(), QStringLiteral("100.0000"));
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toText(), QStringLiteral("0.3000"));
}

TEST(Money, ValuesOfEveryTypeTheEngineHandsBackAreExactAmounts)
{
    struct Case
    {
        QVariant value;
        bool ok;
        const char *four;
    };
    // An invalid variant counts as a valid zero. -1.005, whose double lies just below it, still
    // reads as -1.0050.
    const Case cases[] = {
        {QVariant(999999999.99), true, "999999999.9900"},
        {QVariant(0.1 + 0.2), true, "0.3000"},
        {QVariant(-1.005), true, "-1.0050"},
        {QVariant(99999999999.99), true, "99999999999.9900"},
        {QVariant(qlonglong(1234)), true, "1234.0000"},
        {QVariant(QStringLiteral("12.345")), true, "12.3450"},
        {QVariant::fromValue(Money::fromUnits(-5)), true, "-0.0005"},
        {QVariant(), true, "0.0000"},
        {QVariant(QStringLiteral("abc")), false, "0.0000"},
    };
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_EQ(Money::fromValue(c.value, &ok).toText(), QLatin1String(c.four)) << c.value.toString().toStdString();
        EXPECT_EQ(ok, c.ok) << c.value.toString().toStdString();
    }
}

TEST(Money, BeyondTheRangeIsRefusedNeverWrapped)
{
    // The bound in units: 9223372036854775807 ten-thousandths, that is 922337203685477.5807.
    const Money most = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
    const Money least = Money::fromUnits(std::numeric_limits<std::int64_t>::min());
    // Each computation must throw: overflow in either direction, a double or integer amount of
    // 1e15 (above 922337203685477.58), and NaN.
    const std::function<Money()> beyond[] = {
        [&] { return most + Money::fromUnits(1); },
        [&] { return least - Money::fromUnits(1); },
        [] { return Money::fromDouble(1e15); },
        [] { return Money::fromDouble(std::nan("")); },
        [] { return Money::fromValue(QVariant(qlonglong(1000000000000000))); },
    };
    for (const auto &compute : beyond) {
        try {
            const Money wrapped = compute();
            ADD_FAILURE() << "gave " << wrapped.toText().toStdString();
        } catch (const polan::Error &e) {
            EXPECT_EQ(e.text(), polan::db::moneyRangeText());
        }
    }
    // Arithmetic that comes back exactly to the bound is allowed and does not throw.
    EXPECT_EQ((most - Money::fromUnits(1) + Money::fromUnits(1)), most);
}

TEST(Money, NumberFormatsShowTheExactDigits)
{
    // The trailing .005 rounds up to .01 at two places and is padded at six. A result that rounds
    // to zero, as -0.004 does, prints without a minus sign.
    const Money total = Money::fromText(QStringLiteral("99999999999000.005"));
    EXPECT_EQ(total.formatted(2, true), QStringLiteral("99,999,999,999,000.01"));
    EXPECT_EQ(total.formatted(2, false), QStringLiteral("99999999999000.01"));
    EXPECT_EQ(total.formatted(0, true), QStringLiteral("99,999,999,999,000"));
    EXPECT_EQ(total.formatted(6, false), QStringLiteral("99999999999000.005000"));
    EXPECT_EQ(Money::fromText(QStringLiteral("-123456.785")).formatted(2, true), QStringLiteral("-123,456.79"));
    EXPECT_EQ(Money::fromText(QStringLiteral("-0.004")).formatted(2, true), QStringLiteral("0.00"));
}

namespace {

// Random typed amounts of wholeDigits digits before the point and places after it,
// either sign, as text.
QStringList randomAmounts(int count, int wholeDigits, int places, std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> leading(1, 9);
    QStringList amounts;
    for (int i = 0; i < count; ++i) {
        // The sign comes from the parity of a digit draw, giving each sign about half the time.
        QString text = digit(random) % 2 ? QStringLiteral("-") : QString();
        // A leading digit of 1 to 9 keeps exactly wholeDigits digits before the point.
        text += QString::number(leading(random));
        for (int d = 1; d < wholeDigits; ++d)
            text += QString::number(digit(random));
        text += QLatin1Char('.');
        for (int d = 0; d < places; ++d)
            text += QString::number(digit(random));
        amounts.append(text);
    }
    return amounts;
}

} // namespace

// Every amount the boxes take (at most 15 digits, 13 before the point) is stored as the
// double nearest to it, and that double gives the typed amount back to the unit.
TEST(Money, EveryTakenAmountComesBackFromItsDoubleAsTyped)
{
    // A fixed seed makes the random amounts the same on every run.
    std::mt19937_64 random(20261213);
    QStringList amounts{QStringLiteral("837764670449.43"),   QStringLiteral("9999999999999.99"),
                        QStringLiteral("-9999999999999.99"), QStringLiteral("99999999999.9999"),
                        QStringLiteral("900719925474.099"),  QStringLiteral("0.0001")};
    // Each pair stays within the limit the boxes take, at most 13 digits before the point and 15
    // digits in all.
    for (const auto &[whole, places] : {std::pair{12, 2}, {13, 2}, {11, 4}, {12, 3}, {7, 4}})
        amounts += randomAmounts(4000, whole, places, random);
    QStringList wrong;
    for (const QString &typed : amounts) {
        const Money amount = Money::fromText(typed);
        const double nearest = typed.toDouble(); // correctly rounded
        // Both directions must hold: the amount's double is the nearest double, and that double
        // converts back to the same amount.
        if (amount.toDouble() != nearest || Money::fromDouble(nearest) != amount)
            wrong.append(typed + QStringLiteral(" came back as ") + Money::fromDouble(amount.toDouble()).toText());
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << amounts.size() << ", e.g. "
                                 << wrong.mid(0, 5).join(QStringLiteral("; ")).toStdString();
}

// A hundred contracts of 837,764,670,449.43 add up to exactly a hundred times that.
TEST(Money, AHundredStoredAmountsAddUpExactly)
{
    Money total;
    for (int i = 0; i < 100; ++i)
        total = total + Money::fromDouble(837764670449.43);
    // 837764670449.43 × 100 = 83776467044943, exact to the unit.
    EXPECT_EQ(total.toText(), QStringLiteral("83776467044943.0000"));
}

// Amounts past the exact ones, stored before they were refused, still read as the
// decimal their double stands for.
TEST(Money, StoredAmountsPastTheExactOnesReadAsTheirShortestDecimal)
{
    const struct
    {
        double stored;
        const char *read;
    } cases[] = {
        {88888888888888.88, "88888888888888.8800"},
        {99999999999999.98, "99999999999999.9800"},
        {-99999999999999.99, "-99999999999999.9800"}, // the same double as -99999999999999.98
        {123456789012345.67, "123456789012345.6700"},
        {922337203685477.5, "922337203685477.5000"},
        {0.00005, "0.0001"},
        {-0.00005, "-0.0001"},
        {1e-300, "0.0000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Money::fromDouble(c.stored).toText(), QLatin1String(c.read)) << c.read;
    // Just past 922337203685477.5807 the unit count no longer fits 64 bits, so the conversion is
    // refused.
    EXPECT_THROW(Money::fromDouble(922337203685477.6), polan::Error);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), polan::Error);
}
