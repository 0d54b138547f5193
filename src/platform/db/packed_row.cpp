/*
 * Packs a row of QVariant values into one byte string. Each value is a one-byte tag followed by
 * its payload: integers and money units as zigzag varints, reals as the raw eight bytes of the
 * double, text and blobs as a varint length and then the bytes. Writer builds a row and RowStore
 * copies finished rows into shared blocks. value and unpack walk a row from its start, since no
 * offsets are stored, and the reader must pass the column count because the bytes carry none.
 */
#include "platform/db/packed_row.h"

#include "platform/db/money.h"

#include <algorithm>
#include <cstring>

namespace polan::db::packed_row {
namespace {

// Each tag is stored as the first byte of its value, so a row reads back correctly only under the
// same numbering it was packed with.
enum Tag : char { Null = 0, Integer = 1, Real = 2, Text = 3, Blob = 4, MoneyUnits = 5 };

void putVarint(std::string &out, quint64 v)
{
    // Seven bits per byte, low bits first, with the high bit set on every byte but the last.
    // Example: 300 becomes 0xAC, then 0x02.
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

quint64 getVarint(const char *&p)
{
    quint64 v = 0;
    int shift = 0;
    while (true) {
        const auto byte = static_cast<unsigned char>(*p++);
        v |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return v;
        shift += 7;
    }
}

// Moves p past one packed value.
void skip(const char *&p)
{
    switch (*p++) {
    case Integer:
    case MoneyUnits:
        getVarint(p);
        break;
    case Real:
        p += sizeof(double);
        break;
    case Text:
    case Blob:
        p += getVarint(p);
        break;
    default:
        break;
    }
}

// Undoes the zigzag: 1 gives -1, 2 gives 1, 3 gives -2.
qint64 unzigzag(quint64 z) { return qint64((z >> 1) ^ (~(z & 1) + 1)); }

// p is a copy, so reading does not advance the caller's pointer; unpack moves its pointer with
// skip.
QVariant read(const char *p)
{
    switch (*p++) {
    case Integer:
        return QVariant(qlonglong(unzigzag(getVarint(p))));
    case MoneyUnits:
        return QVariant::fromValue(Money::fromUnits(unzigzag(getVarint(p))));
    case Real: {
        double d;
        std::memcpy(&d, p, sizeof d);
        return QVariant(d);
    }
    case Text: {
        const auto n = int(getVarint(p));
        return QVariant(QString::fromUtf8(p, n));
    }
    case Blob: {
        const auto n = int(getVarint(p));
        return QVariant(QByteArray(p, n));
    }
    default:
        return QVariant();
    }
}

} // namespace

void Writer::null() { m_bytes.push_back(Null); }

void Writer::integer(qint64 value)
{
    m_bytes.push_back(Integer);
    // Zigzag puts the sign in the low bit so small negative numbers stay short: -1 becomes 1 and 1
    // becomes 2.
    putVarint(m_bytes, (quint64(value) << 1) ^ quint64(value >> 63));
}

void Writer::money(Money value)
{
    m_bytes.push_back(MoneyUnits);
    putVarint(m_bytes, (quint64(value.units()) << 1) ^ quint64(value.units() >> 63));
}

void Writer::real(double value)
{
    m_bytes.push_back(Real);
    // The double's bytes are stored in host byte order and read back by the memcpy in read.
    m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void Writer::text(const char *utf8, int size)
{
    m_bytes.push_back(Text);
    putVarint(m_bytes, quint64(size));
    m_bytes.append(utf8, size_t(size));
}

void Writer::blob(const char *data, int size)
{
    m_bytes.push_back(Blob);
    putVarint(m_bytes, quint64(size));
    m_bytes.append(data, size_t(size));
}

void Writer::value(const QVariant &v)
{
    if (v.isNull()) {
        null();
        return;
    }
    // Money is a registered custom type, so it is tested before the switch on built-in types.
    if (v.userType() == qMetaTypeId<Money>()) {
        money(v.value<Money>());
        return;
    }
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        integer(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        real(v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        blob(bytes.constData(), bytes.size());
        break;
    }
    // Every other type is stored as its text and reads back as a QString.
    default: {
        const QByteArray bytes = v.toString().toUtf8();
        text(bytes.constData(), bytes.size());
    }
    }
}

QByteArray RowStore::keep(const Writer &row)
{
    const qsizetype size = row.size();
    // A row that does not fit in what is left of the current block opens a new block at least as
    // large as the row, and the rest of the old block stays unused. Block sizes double, up to 1
    // MiB.
    if (size > m_left) {
        const qsizetype block = std::max(m_nextBlock, size);
        m_blocks.push_back(std::make_unique<char[]>(size_t(block)));
        m_free = m_blocks.back().get();
        m_left = block;
        m_nextBlock = std::min<qsizetype>(m_nextBlock * 2, 1 << 20);
    }
    std::memcpy(m_free, row.data(), size_t(size));
    // fromRawData does not copy, so the returned array points into the block and stays valid only
    // as long as the store keeps that block.
    const QByteArray kept = QByteArray::fromRawData(m_free, size);
    m_free += size;
    m_left -= size;
    return kept;
}

QByteArray pack(const QVector<QVariant> &values)
{
    Writer writer;
    for (const QVariant &v : values)
        writer.value(v);
    return writer.row();
}

QVariant value(const QByteArray &row, int column)
{
    const char *p = row.constData();
    // Reaching column n means skipping the n values before it.
    for (int i = 0; i < column; ++i)
        skip(p);
    return read(p);
}

QVector<QVariant> unpack(const QByteArray &row, int columns)
{
    QVector<QVariant> values;
    values.reserve(columns);
    const char *p = row.constData();
    for (int i = 0; i < columns; ++i) {
        values.append(read(p));
        skip(p);
    }
    return values;
}

} // namespace polan::db::packed_row
