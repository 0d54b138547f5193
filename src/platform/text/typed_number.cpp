#include "platform/text/typed_number.h"

#include "platform/text/entry_text.h"

#include <algorithm>

namespace polan {
namespace {
const int AmountWholeDigits = 14;

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool spellsAmount(QChar c) { return isAsciiDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-'); }

// One character as a number is written in ASCII; a null character for one that is
// dropped (blanks, thousands separators).
QChar plainForm(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x3002 || u == 0xFF61) // 。 and the half-width 。 typed for the point
        c = QLatin1Char('.');
    else if (u == 0x2212) // the minus sign of word processors
        c = QLatin1Char('-');
    if (c.isSpace() || c == QLatin1Char(',') || c.category() == QChar::Other_Control)
        return QChar();
    return c;
}
} // namespace

QString normalizedNumber(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : halfWidth(text))
        if (const QChar p = plainForm(c); !p.isNull())
            plain.append(p);
    return plain;
}

namespace {
enum class Fault { None, Foreign, MisplacedMinus, SecondPoint, NoDigit, TooLong };

Fault faultOf(const QString &normalized, NumberKind kind, QChar *foreign)
{
    for (const QChar c : normalized) {
        if (kind == NumberKind::Count ? !isAsciiDigit(c) : !spellsAmount(c)) {
            *foreign = c;
            return Fault::Foreign;
        }
    }
    if (normalized.lastIndexOf(QLatin1Char('-')) > 0)
        return Fault::MisplacedMinus;
    const qsizetype point = normalized.indexOf(QLatin1Char('.'));
    if (point >= 0 && normalized.indexOf(QLatin1Char('.'), point + 1) >= 0)
        return Fault::SecondPoint;
    const qsizetype start = normalized.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (kind == NumberKind::Amount && (point < 0 ? normalized.size() : point) - start > AmountWholeDigits)
        return Fault::TooLong;
    if (std::none_of(normalized.begin(), normalized.end(), isAsciiDigit))
        return Fault::NoDigit;
    return Fault::None;
}
} // namespace

bool couldBeNumber(const QString &normalized, NumberKind kind)
{
    QChar foreign;
    const Fault fault = faultOf(normalized, kind, &foreign);
    return fault == Fault::None || fault == Fault::NoDigit;
}

QString numberFault(const QString &normalized, NumberKind kind)
{
    QChar foreign;
    switch (faultOf(normalized, kind, &foreign)) {
    case Fault::None:
        return QString();
    case Fault::Foreign:
        return (kind == NumberKind::Count ? QStringLiteral("“%1”不是数字，这里只能输入整数。")
                                          : QStringLiteral("“%1”不是数字、小数点或负号。"))
            .arg(foreign);
    case Fault::MisplacedMinus:
        return QStringLiteral("负号只能写在最前面。");
    case Fault::SecondPoint:
        return QStringLiteral("小数点只能有一个。");
    case Fault::TooLong:
        return QStringLiteral("小数点前最多%1位数字。").arg(AmountWholeDigits);
    case Fault::NoDigit:
        return QStringLiteral("没有输入数字。");
    }
    return QString();
}

} // namespace polan
