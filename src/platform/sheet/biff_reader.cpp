/*
 * Takes apart the bytes of one Record field by field. Every fixed-width read goes through take,
 * which checks that enough bytes are left; on a short record it sets m_ok false and moves m_pos to
 * the end, so every later read gives zero or an empty text. BIFF8 texts are read by text, which
 * reads the option byte, the run count and the phonetic size, then has characters cross the
 * CONTINUE boundaries listed in the record's parts. BIFF5 texts go to codePageText, which converts
 * them from the workbook's code page through GLib.
 */
#include "platform/sheet/biff_records.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <glib.h>

namespace polan::sheet::biff {

const char *RecordReader::take(int bytes)
{
    // Comparing with the bytes left, rather than adding to m_pos, keeps a large count from
    // overflowing; once a take fails, m_ok stays false and each later take returns null.
    if (!m_ok || bytes > m_record.data.size() - m_pos) {
        m_ok = false;
        m_pos = int(m_record.data.size());
        return nullptr;
    }
    const char *at = m_record.data.constData() + m_pos;
    m_pos += bytes;
    return at;
}

quint8 RecordReader::u8()
{
    const char *at = take(1);
    return at ? quint8(*at) : 0;
}

quint16 RecordReader::u16()
{
    const char *at = take(2);
    return at ? qFromLittleEndian<quint16>(at) : 0;
}

quint32 RecordReader::u32()
{
    const char *at = take(4);
    return at ? qFromLittleEndian<quint32>(at) : 0;
}

double RecordReader::f64()
{
    const char *at = take(8);
    if (!at)
        return 0;
    const quint64 bits = qFromLittleEndian<quint64>(at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void RecordReader::skip(int bytes) { take(bytes); }

QString RecordReader::text(int lengthBytes)
{
    const int count = lengthBytes == 1 ? u8() : u16();
    if (!m_encoding.biff8)
        return codePageText(count);
    const quint8 options = u8();
    // Bit 0x08 means a count of 4-byte formatting runs follows, and bit 0x04 a 32-bit size of
    // phonetic data; both are skipped only after the characters.
    const int runs = options & 0x08 ? u16() : 0;
    const quint32 phonetic = options & 0x04 ? u32() : 0;
    const QString result = characters(count, options & 0x01);
    skip(4 * runs);
    // The clamp keeps a huge phonetic size from turning negative as the int that skip takes; take
    // then fails on it as too long.
    skip(int(std::min<quint32>(phonetic, INT32_MAX)));
    return result;
}

// Where a text runs on into a CONTINUE record, that record starts with an option byte
// of its own: each piece may store its characters with or without their high bytes.
QString RecordReader::characters(int count, bool wide)
{
    QString result;
    result.reserve(count);
    const QVector<int> &parts = m_record.parts;
    while (count > 0 && m_ok) {
        // m_part moves past the CONTINUE starts already behind m_pos, so that it names the next
        // boundary.
        while (m_part < parts.size() && parts.at(m_part) < m_pos)
            ++m_part;
        // At a boundary the new piece's own option byte is read and sets the width; the loop then
        // runs again to find the next end.
        if (m_part < parts.size() && parts.at(m_part) == m_pos) {
            wide = u8() & 0x01;
            continue;
        }
        const int end = m_part < parts.size() ? parts.at(m_part) : int(m_record.data.size());
        const int width = wide ? 2 : 1;
        // Example: 5 wide characters with 6 bytes left before the boundary read 3 now and the
        // other 2 after the next option byte; with less than one character left, n is 0 and the
        // read fails.
        const int n = std::min(count, (end - m_pos) / width);
        const char *at = n ? take(n * width) : nullptr;
        if (!at) { // the record ends inside the text
            m_ok = false;
            break;
        }
        for (int i = 0; i < n; ++i)
            result.append(QChar(wide ? qFromLittleEndian<quint16>(at + 2 * i) : quint8(at[i])));
        count -= n;
    }
    return result;
}

QString RecordReader::codePageText(int count)
{
    const char *at = take(count);
    if (!at)
        return QString();
    gsize written = 0;
    // g_convert returns null for an unknown charset or for bytes that do not convert, and that
    // fails the record.
    gchar *utf8 = g_convert(at, count, "UTF-8", m_encoding.charset.constData(), nullptr, &written, nullptr);
    if (!utf8) {
        m_ok = false;
        return QString();
    }
    const QString result = QString::fromUtf8(utf8, qsizetype(written));
    g_free(utf8);
    return result;
}

} // namespace polan::sheet::biff
