#pragma once
// Rows are kept packed in one byte array each, so a register of 100,000 contracts
// with forty columns stays a few dozen megabytes instead of millions of variants.
#include "platform/db/money.h"

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <memory>
#include <string>
#include <vector>

namespace polan::db::packed_row {

// Builds one packed row value by value, straight from the engine's bytes.
class Writer
{
public:
    void clear() { m_bytes.clear(); }
    void null();
    void integer(qint64 value);
    void money(Money value); // exact: read back as a Money variant
    void real(double value);
    void text(const char *utf8, int size);
    void blob(const char *data, int size);
    void value(const QVariant &value);
    QByteArray row() const { return QByteArray(m_bytes.data(), qsizetype(m_bytes.size())); }
    const char *data() const { return m_bytes.data(); }
    qsizetype size() const { return qsizetype(m_bytes.size()); }

private:
    std::string m_bytes; // plain bytes: no sharing checks on each of a row's many appends
};

// The rows of a loaded result, and those appended to it, in a few large blocks rather
// than one allocation each; a kept row is a view into them, valid while the store lives.
class RowStore
{
public:
    QByteArray keep(const Writer &row);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    qsizetype m_left = 0;
    qsizetype m_nextBlock = 4096; // blocks grow as the result does, up to a mebibyte
};

QByteArray pack(const QVector<QVariant> &values);
QVariant value(const QByteArray &row, int column);
QVector<QVariant> unpack(const QByteArray &row, int columns);

} // namespace polan::db::packed_row
