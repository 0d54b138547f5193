#pragma once
// Rows are kept packed in one byte array each, so a register of 100,000 contracts
// with forty columns stays a few dozen megabytes instead of millions of variants.
#include <QByteArray>
#include <QVariant>
#include <QVector>

namespace polan::db::packed_row {

QByteArray pack(const QVector<QVariant> &values);
QVariant value(const QByteArray &row, int column);
QVector<QVariant> unpack(const QByteArray &row, int columns);

} // namespace polan::db::packed_row
