#pragma once
// GBK (code page 936) bytes of a text and back, through iconv. Characters GBK cannot
// hold become '?'.
#include <QByteArray>
#include <QString>

namespace polan::cipher {

QByteArray toGbk(const QString &text);
QString fromGbk(const QByteArray &bytes);

} // namespace polan::cipher
