/*
 * Converts text between UTF-8 and GBK through iconv, a buffer at a time. Each sequence that iconv
 * cannot convert is swapped for a replacement and the conversion goes on. toGbk and fromGbk both
 * call convert and differ only in direction and replacement.
 */
#include "platform/cipher/gbk.h"

#include <cerrno>
#include <iconv.h>

namespace polan::cipher {
namespace {

QByteArray convert(const char *to, const char *from, const QByteArray &input, const QByteArray &replacement)
{
    iconv_t cd = iconv_open(to, from);
    // When iconv offers no such conversion, the input comes back unchanged.
    if (cd == iconv_t(-1))
        return input;
    QByteArray output;
    output.reserve(input.size() * 2);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[256];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, int(out - buffer));
        // E2BIG only means the 256-byte buffer filled up. What fit has already been appended, so
        // the loop simply calls iconv again.
        if (rc != size_t(-1) || errno == E2BIG)
            continue;
        // An unconvertible or broken sequence: replace one character and go on.
        output.append(replacement);
        const auto lead = static_cast<unsigned char>(*in);
        size_t skip = 1;
        // A UTF-8 lead byte gives the sequence length: 0xE4, for example, starts three bytes. A
        // GBK byte from 0x81 up starts a two-byte pair.
        if (QByteArray(from) == "UTF-8")
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        else if (lead >= 0x81 && inLeft >= 2)
            skip = 2;
        // Keeps a sequence cut short at the end of the input from skipping past it.
        skip = qMin(skip, inLeft);
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return output;
}

} // namespace

QByteArray toGbk(const QString &text) { return convert("GBK", "UTF-8", text.toUtf8(), QByteArrayLiteral("?")); }

QString fromGbk(const QByteArray &bytes)
{
    return QString::fromUtf8(convert("UTF-8", "GBK", bytes, QByteArrayLiteral("\xEF\xBF\xBD")));
}

} // namespace polan::cipher
