#pragma once
// The maker's web address and mail addresses, kept enciphered like a stored password
// so they cannot be changed by editing the program's text. None is published yet:
// an empty one leaves its line out of the About box, and 访问我们网站 says so.
#include "app/password_cipher.h"
#include "app/share.h"

namespace polan {

inline const QString StoredWebAddress;
inline const QString StoredServiceMail;
inline const QString StoredSalesMail;

// The plain text of one of the links above ("" for none).
inline QString productLink(const QString &stored)
{
    return stored.isEmpty() ? QString() : PasswordCipher(PasswordPassphrase).decipher(stored);
}

struct MakerLinks
{
    QString web;
    QString serviceMail;
    QString salesMail;
};

inline MakerLinks makerLinks()
{
    return {productLink(StoredWebAddress), productLink(StoredServiceMail), productLink(StoredSalesMail)};
}

} // namespace polan
