/*
 * Encrypts and decrypts bytes with nettle's CAST-128, either one raw block under a given 16-byte
 * key or byte by byte in 8-bit cipher feedback keyed from a passphrase. Both feedback directions
 * go through cfb8, which builds a new key and register on every call, so no state is kept between
 * calls.
 */
#include "platform/cipher/cast128_cfb.h"

#include <nettle/cast128.h>
#include <nettle/sha1.h>

#include <cstring>

namespace polan::cipher {
namespace {

// The cipher context and the eight-byte feedback register for a single cfb8 call.
struct Keyed
{
    cast128_ctx ctx;
    uint8_t reg[CAST128_BLOCK_SIZE];
};

Keyed keyFromPassphrase(const QByteArray &passphrase)
{
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, size_t(passphrase.size()), reinterpret_cast<const uint8_t *>(passphrase.constData()));
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&sha, SHA1_DIGEST_SIZE, digest);
    Keyed k;
    cast128_set_key(&k.ctx, digest); // the first 16 bytes
    const uint8_t zeros[CAST128_BLOCK_SIZE] = {};
    cast128_encrypt(&k.ctx, CAST128_BLOCK_SIZE, k.reg, zeros);
    return k;
}

// Each input byte is XORed with the first byte of the cipher's output on the register. The
// register then shifts left one byte and takes in the ciphertext byte, which is the output when
// encrypting and the input when decrypting. Both directions build the same register this way, so
// decryption undoes encryption. The output is as long as the input.
QByteArray cfb8(const QByteArray &passphrase, const QByteArray &input, bool encrypt)
{
    Keyed k = keyFromPassphrase(passphrase);
    QByteArray output(input.size(), Qt::Uninitialized);
    for (int i = 0; i < input.size(); ++i) {
        uint8_t t[CAST128_BLOCK_SIZE];
        cast128_encrypt(&k.ctx, CAST128_BLOCK_SIZE, t, k.reg);
        const auto in = static_cast<uint8_t>(input[i]);
        const auto out = static_cast<uint8_t>(in ^ t[0]);
        output[i] = char(out);
        std::memmove(k.reg, k.reg + 1, CAST128_BLOCK_SIZE - 1);
        k.reg[CAST128_BLOCK_SIZE - 1] = encrypt ? out : in;
    }
    return output;
}

} // namespace

// Encrypts a single block with no feedback. key16 must hold 16 bytes and block8 eight, because
// both are read at those lengths.
QByteArray cast128EncryptBlock(const QByteArray &key16, const QByteArray &block8)
{
    cast128_ctx ctx;
    cast128_set_key(&ctx, reinterpret_cast<const uint8_t *>(key16.constData()));
    QByteArray out(CAST128_BLOCK_SIZE, Qt::Uninitialized);
    cast128_encrypt(&ctx, CAST128_BLOCK_SIZE, reinterpret_cast<uint8_t *>(out.data()),
                    reinterpret_cast<const uint8_t *>(block8.constData()));
    return out;
}

QByteArray cfb8Encrypt(const QByteArray &passphrase, const QByteArray &plain) { return cfb8(passphrase, plain, true); }

QByteArray cfb8Decrypt(const QByteArray &passphrase, const QByteArray &cipherText)
{
    return cfb8(passphrase, cipherText, false);
}

} // namespace polan::cipher
