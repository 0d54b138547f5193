#pragma once
// CAST-128 (RFC 2144, 128-bit key) in 8-bit cipher feedback mode, keyed by the first
// 16 bytes of the SHA-1 digest of a passphrase, starting from the encryption of
// eight zero bytes. The register is reset for every call, so equal input gives
// equal output.
#include <QByteArray>

namespace polan::cipher {

QByteArray cast128EncryptBlock(const QByteArray &key16, const QByteArray &block8);
QByteArray cfb8Encrypt(const QByteArray &passphrase, const QByteArray &plain);
QByteArray cfb8Decrypt(const QByteArray &passphrase, const QByteArray &cipherText);

} // namespace polan::cipher
