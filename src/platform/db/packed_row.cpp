#include "platform/db/packed_row.h"

#include "platform/db/money.h"

#include <cstring>

namespace polan::db::packed_row {
namespace {

enum Tag : char { Null = 0, Integer = 1, Real = 2, Text = 3, Blob = 4 };

void putVarint(QByteArray &out, quint64 v)
{
    while (v >= 0x80) {
        out.append(char(v | 0x80));
        v >>= 7;
    }
    out.append(char(v));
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

void putBytes(QByteArray &out, Tag tag, const QByteArray &bytes)
{
    out.append(tag);
    putVarint(out, quint64(bytes.size()));
    out.append(bytes);
}

// Moves p past one packed value.
void skip(const char *&p)
{
    switch (*p++) {
    case Integer:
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

QVariant read(const char *p)
{
    switch (*p++) {
    case Integer: {
        const quint64 z = getVarint(p);
        return QVariant(qlonglong((z >> 1) ^ (~(z & 1) + 1)));
    }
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

QByteArray pack(const QVector<QVariant> &values)
{
    QByteArray out;
    out.reserve(values.size() * 8);
    for (const QVariant &v : values) {
        if (v.isNull()) {
            out.append(Null);
            continue;
        }
        if (v.userType() == qMetaTypeId<Money>()) {
            const double d = v.value<Money>().toDouble();
            out.append(Real);
            out.append(reinterpret_cast<const char *>(&d), sizeof d);
            continue;
        }
        switch (v.userType()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool: {
            const qint64 i = v.toLongLong();
            out.append(Integer);
            putVarint(out, (quint64(i) << 1) ^ quint64(i >> 63));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            out.append(Real);
            out.append(reinterpret_cast<const char *>(&d), sizeof d);
            break;
        }
        case QMetaType::QByteArray:
            putBytes(out, Blob, v.toByteArray());
            break;
        default:
            putBytes(out, Text, v.toString().toUtf8());
        }
    }
    out.squeeze();
    return out;
}

QVariant value(const QByteArray &row, int column)
{
    const char *p = row.constData();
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
