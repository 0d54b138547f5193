/*
 * Turns passwords to and from their stored text and finds characters that text cannot carry. Each
 * text goes to GBK bytes, is enciphered with CAST-128 in 8-bit CFB under the passphrase's GBK
 * bytes, and is kept as Base64.
 */
#include "app/password_cipher.h"

#include "platform/cipher/cast128_cfb.h"
#include "platform/cipher/gbk.h"

#include <QList>

namespace polan {

QString firstUnstorableCharacter(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    // Works on code points, so a character outside the BMP is tested whole and not as two
    // surrogates.
    for (const uint codePoint : codePoints) {
        const char32_t one[] = {char32_t(codePoint)};
        const QString character = QString::fromUcs4(one, 1);
        // A character that does not survive the round trip through GBK would change when stored.
        if (cipher::fromGbk(cipher::toGbk(character)) != character)
            return character;
    }
    // Empty text, or text that survives whole, gives an empty result.
    return QString();
}

QString PasswordCipher::encipher(const QString &text) const
{
    const QByteArray bytes = cipher::cfb8Encrypt(cipher::toGbk(m_passphrase), cipher::toGbk(text));
    // Base64 output is pure ASCII, so Latin-1 keeps it unchanged.
    return QString::fromLatin1(bytes.toBase64());
}

QString PasswordCipher::decipher(const QString &stored) const
{
    const QByteArray bytes = QByteArray::fromBase64(stored.toLatin1());
    return cipher::fromGbk(cipher::cfb8Decrypt(cipher::toGbk(m_passphrase), bytes));
}

} // namespace polan
