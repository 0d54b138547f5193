/*
 * Tests the password cipher. The CAST-128 block function is checked against a fixed vector and one
 * password against its stored form. The other cases show that enciphering repeats exactly, is
 * undone only by the same passphrase, and measures the text in GBK bytes before Base64. Text that
 * is not valid Base64 or is empty must not yield the password.
 */
#include "app/password_cipher.h"
#include "platform/cipher/cast128_cfb.h"
#include "platform/cipher/gbk.h"

#include <gtest/gtest.h>

using namespace polan;

TEST(Cast128, EncryptsTheRfc2144Vector)
{
    const QByteArray key = QByteArray::fromHex("0123456712345678234567893456789A");
    const QByteArray plain = QByteArray::fromHex("0123456789ABCDEF");
    // Compared as upper-case hex, so the letter case toHex produces does not matter.
    EXPECT_EQ(cipher::cast128EncryptBlock(key, plain).toHex().toUpper(), QByteArray("238B4FE5847E44B2"));
}

TEST(PasswordCipher, GivesTheStoredFormOfTheInitialPassword)
{
    // Both directions are pinned, so any change to the cipher, its text encoding or its Base64
    // form that alters already stored passwords fails here.
    EXPECT_EQ(PasswordCipher(FixedPassphrase).encipher(QStringLiteral("857")), QStringLiteral("V9ZE"));
    EXPECT_EQ(PasswordCipher(FixedPassphrase).decipher(QStringLiteral("V9ZE")), QStringLiteral("857"));
}

TEST(PasswordCipher, RoundTripsChineseAndIsRepeatable)
{
    const PasswordCipher cipher(FixedPassphrase);
    const QString password = QStringLiteral("合同密码abc123");
    const QString stored = cipher.encipher(password);
    EXPECT_EQ(stored, cipher.encipher(password));
    // GBK: two bytes per Chinese character, 4 * ceil(n / 3) Base64 characters.
    const int bytes = cipher::toGbk(password).size();
    // Four Chinese characters at two bytes each plus six ASCII bytes: 8 + 6 = 14.
    EXPECT_EQ(bytes, 4 * 2 + 6);
    // With 14 bytes: 4 * ((14 + 2) / 3) = 4 * 5 = 20 characters, so enciphering adds no bytes
    // before the Base64 step.
    EXPECT_EQ(stored.size(), 4 * ((bytes + 2) / 3));
    EXPECT_EQ(cipher.decipher(stored), password);
    // Another passphrase must not recover the text.
    EXPECT_NE(PasswordCipher(QStringLiteral("other")).decipher(stored), password);
}

TEST(PasswordCipher, GarbageNeverMatches)
{
    EXPECT_NE(PasswordCipher(FixedPassphrase).decipher(QStringLiteral("not base64 at all!")), QStringLiteral("857"));
    EXPECT_EQ(PasswordCipher(FixedPassphrase).decipher(QString()), QString());
}
