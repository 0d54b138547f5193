/*
 * Parses template text into literal parts and bracketed parts (field references, SUM and COUNT,
 * and the page, date, time and line variables) and formats values for display by a format string.
 * parseExpression scans for [ … ] pairs and hands each inside to parsePart; a pair that does not
 * parse stays in the text as written. formatValue picks truth texts, number patterns or date
 * patterns from the format, printing money and in-range doubles through db::Money.
 */
#include "platform/report/report_expression.h"

#include "platform/db/money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace polan::report {

namespace {

// "link.\"column\"" or "link.column" into its two names; false when it is neither.
bool splitReference(QStringView ref, QString *link, QString *column)
{
    // The link is before the first dot and the column is everything after it: o."amt" gives o and
    // amt; a leading dot or no dot fails.
    const int dot = ref.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    QStringView col = ref.mid(dot + 1).trimmed();
    if (col.size() >= 2 && col.startsWith(QLatin1Char('"')) && col.endsWith(QLatin1Char('"')))
        col = col.mid(1, col.size() - 2);
    // Quotes are stripped only as a matching outer pair; any quote left inside rejects the
    // reference.
    if (col.isEmpty() || col.contains(QLatin1Char('"')))
        return false;
    *link = ref.left(dot).trimmed().toString();
    *column = col.toString();
    return !link->isEmpty();
}

bool parsePart(QStringView inner, ExpressionPart *part)
{
    static const struct
    {
        const char *name;
        ExpressionPart::Kind kind;
    } variables[] = {{"Page#", ExpressionPart::PageNumber},
                     {"TotalPages", ExpressionPart::PageCount},
                     {"Date", ExpressionPart::Date},
                     {"Time", ExpressionPart::Time},
                     {"Line#", ExpressionPart::LineNumber}};
    const QStringView t = inner.trimmed();
    // Variable names match whole and ignoring case after trimming, so "[ page# ]" is the page
    // number.
    for (const auto &v : variables)
        if (t.compare(QLatin1String(v.name), Qt::CaseInsensitive) == 0) {
            part->kind = v.kind;
            return true;
        }
    // Matches NAME(…) ignoring case, with spaces allowed before the parenthesis: "sum ( o.amt )"
    // gives the argument "o.amt".
    auto function = [&](const char *name, QStringView *argument) {
        const QLatin1String n(name);
        if (!t.startsWith(n, Qt::CaseInsensitive) || !t.endsWith(QLatin1Char(')')))
            return false;
        const QStringView rest = t.mid(n.size()).trimmed();
        if (!rest.startsWith(QLatin1Char('(')))
            return false;
        *argument = rest.mid(1, rest.size() - 2).trimmed();
        return true;
    };
    QStringView argument;
    if (function("SUM", &argument)) {
        part->kind = ExpressionPart::Sum;
        return splitReference(argument, &part->text, &part->column);
    }
    if (function("COUNT", &argument)) {
        part->kind = ExpressionPart::Count;
        // COUNT takes a link name alone, so an empty argument or one holding a dot fails and the
        // bracket stays literal text.
        part->text = argument.toString();
        return !part->text.isEmpty() && !part->text.contains(QLatin1Char('.'));
    }
    // Anything else must be a link.column reference; on failure parseExpression discards the part,
    // kind included.
    part->kind = ExpressionPart::Field;
    return splitReference(t, &part->text, &part->column);
}

QString formatNumber(double v, const QString &format)
{
    const int dot = format.indexOf(QLatin1Char('.'));
    // Decimals are the characters after the first dot: "#,##0.00" gives 2.
    const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    QString s = QString::number(v, 'f', decimals);
    if (!format.contains(QLatin1Char(',')))
        return s;
    // Thousands separators on the integer part only.
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    int end = s.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = s.size();
    // Commas go in every three digits back from the integer part's end: 1234567.89 becomes
    // 1,234,567.89; the sign was removed first so no comma follows it.
    for (int i = end - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + s : s;
}

// Money, and the engine's REAL amounts within the money range, print as the decimal
// they stand for: 1.005 shows "1.01", a sum of cents never shows a binary remainder.
bool asAmount(const QVariant &value, db::Money *amount)
{
    if (value.userType() == qMetaTypeId<db::Money>()) {
        *amount = value.value<db::Money>();
        return true;
    }
    // NaN fails the < test and is rejected like out-of-range values; integer types are not taken
    // here.
    if (value.userType() != QMetaType::Double || !(std::fabs(value.toDouble()) < 9.2e14))
        return false;
    *amount = db::Money::fromDouble(value.toDouble());
    return true;
}

bool isNumberFormat(const QString &format)
{
    for (QChar c : format)
        if (c != QLatin1Char('#') && c != QLatin1Char('0') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return !format.isEmpty();
}

} // namespace

QVector<ExpressionPart> parseExpression(const QString &text)
{
    QVector<ExpressionPart> parts;
    auto literal = [&](QStringView s) {
        if (s.isEmpty())
            return;
        // Adjacent literal text, including brackets that failed to parse, merges into one part.
        if (!parts.isEmpty() && parts.last().kind == ExpressionPart::Literal)
            parts.last().text += s;
        else
            parts.append({ExpressionPart::Literal, s.toString(), {}});
    };
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char(']'), open + 1);
        // A [ with no ] after it ends the scan, and the rest, bracket included, becomes literal.
        if (close < 0)
            break;
        // "Total: [SUM(o.amt)]" gives a literal "Total: " and a Sum part with link o and column
        // amt.
        literal(QStringView(text).mid(pos, open - pos));
        ExpressionPart part;
        if (parsePart(QStringView(text).mid(open + 1, close - open - 1), &part))
            parts.append(part);
        else
            literal(QStringView(text).mid(open, close - open + 1));
        pos = close + 1;
    }
    literal(QStringView(text).mid(pos));
    return parts;
}

QString fieldReference(const QString &link, const QString &column)
{
    return QStringLiteral("[%1.\"%2\"]").arg(link, column);
}

QString formatValue(const QVariant &value, const QString &format)
{
    // A null value prints as nothing whatever the format.
    if (value.isNull())
        return {};
    const bool money = value.userType() == qMetaTypeId<db::Money>();
    const bool number = money || value.userType() == QMetaType::Double || value.userType() == QMetaType::Int
                        || value.userType() == QMetaType::LongLong;
    if (format.isEmpty()) {
        if (money)
            return value.value<db::Money>().format();
        if (value.userType() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
        return value.toString();
    }
    const int semicolon = format.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) {
        // "是;否": the first text for a true value (non-zero), the second for false.
        const QString text = value.toString().trimmed();
        // Non-bool values are false when empty, "0" or "false" in any case: 2 with "是;否" gives 是.
        const bool truth = value.userType() == QMetaType::Bool
                               ? value.toBool()
                               : !(text.isEmpty() || text == QLatin1String("0")
                                   || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
        return truth ? format.left(semicolon) : format.mid(semicolon + 1);
    }
    if (isNumberFormat(format)) {
        db::Money amount;
        // Money and in-range doubles round as decimals through db::Money; ints and numeric text
        // take formatNumber, and text that is not a number prints as it is.
        if (asAmount(value, &amount)) {
            const int dot = format.indexOf(QLatin1Char('.'));
            return amount.formatted(dot < 0 ? 0 : int(format.size() - dot - 1), format.contains(QLatin1Char(',')));
        }
        bool ok = true;
        const double v = number ? value.toDouble() : value.toString().toDouble(&ok);
        return ok ? formatNumber(v, format) : value.toString();
    }
    // Dates are stored as text "yyyy-MM-dd" (sometimes with a time after it).
    QDate date = value.userType() == QMetaType::QDate ? value.toDate()
                                                      : QDate::fromString(value.toString().left(10), Qt::ISODate);
    // The format is used as a QDate pattern; a value that is no date prints as its text.
    if (date.isValid())
        return date.toString(format);
    return value.toString();
}

} // namespace polan::report
