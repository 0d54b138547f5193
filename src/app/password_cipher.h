#pragma once
// The stored form of operator passwords (and of the product's web address): Base64
// of the GBK bytes enciphered with CAST-128 in 8-bit CFB under the passphrase.
#include <QString>

namespace polan {

inline const QString FixedPassphrase = QStringLiteral("31974526");

// The first character of the text that the stored form cannot hold (one outside GBK,
// such as an emoji or an Arabic letter); empty when it holds them all. A password with
// such a character would be stored as another one and never match at log-in.
QString firstUnstorableCharacter(const QString &text);

class PasswordCipher
{
public:
    explicit PasswordCipher(const QString &passphrase) : m_passphrase(passphrase) {}
    QString encipher(const QString &text) const;
    // A text that is not valid Base64 deciphers to garbage and so never matches.
    QString decipher(const QString &stored) const;

private:
    QString m_passphrase;
};

} // namespace polan
