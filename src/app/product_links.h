#pragma once
// The maker's web address and mail addresses, kept enciphered like a stored password
// so they cannot be changed by editing the program's text.
#include "app/password_cipher.h"
#include "app/share.h"

namespace polan {

inline const QString StoredWebAddress = QStringLiteral("B5wXB/lmLDbCUpeOFAYwetLR73Jk6LQ6LqE=");
inline const QString StoredServiceMail = QStringLiteral("HKGW4Yvn4b5R5xwZ2esqRzFfL7M/ORjLuQ==");
inline const QString StoredSalesMail = QStringLiteral("HKXM1H2ySWI+79npQCz8xYbSj4WFhpQ=");

// The plain text of one of the links above.
inline QString productLink(const QString &stored) { return PasswordCipher(PasswordPassphrase).decipher(stored); }

} // namespace polan
