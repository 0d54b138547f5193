#include "platform/db/money.h"

#include <gtest/gtest.h>

using polan::db::Money;

TEST(Money, ParsesAndFormatsExactly)
{
    struct Case
    {
        const char *text;
        bool ok;
        const char *four;
        const char *two;
    };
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
