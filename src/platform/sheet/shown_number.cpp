// A number through its format, as a spreadsheet shows it: the value is first taken to
// the 15 significant digits a spreadsheet keeps, then rounded half away from zero to the
// places the format shows.
#include "platform/sheet/format_sections.h"
#include "platform/sheet/number_formats.h"

#include <QDate>
#include <cmath>

namespace polan::sheet {
namespace {
using namespace format;

// d1.d2d3... × 10^exponent; zero is "0".
struct Decimal
{
    QByteArray digits;
    int exponent = 0;
};

Decimal decimalOf(double magnitude)
{
    if (magnitude == 0)
        return {"0", 0};
    const QByteArray text = QByteArray::number(magnitude, 'e', 14); // "1.23450000000000e+05"
    const qsizetype mark = text.indexOf('e');
    QByteArray digits = text.left(1) + text.mid(2, mark - 2);
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    return {digits, text.mid(mark + 1).toInt()};
}

// The digits before the point, without leading zeros, and exactly places after it.
void roundTo(const Decimal &number, int places, QByteArray &whole, QByteArray &fraction)
{
    QByteArray all = number.digits;
    qsizetype point = number.exponent + 1; // digits of all before the point
    if (number.digits == "0") {
        point = 1;
    } else if (point <= 0) {
        all.prepend(QByteArray(-point, '0'));
        point = 0;
    } else if (all.size() < point) {
        all.append(QByteArray(point - all.size(), '0'));
    }
    const qsizetype keep = point + places;
    if (all.size() > keep) {
        const bool up = all.at(keep) >= '5';
        all.truncate(keep);
        qsizetype at = keep - 1;
        for (; up && at >= 0 && all.at(at) == '9'; --at)
            all[at] = '0';
        if (up && at >= 0) {
            ++all[at];
        } else if (up) {
            all.prepend('1');
            ++point;
        }
    } else {
        all.append(QByteArray(keep - all.size(), '0'));
    }
    whole = all.left(point);
    while (whole.startsWith('0'))
        whole.remove(0, 1);
    fraction = all.mid(point);
}

// What the tokens of a number section say about the number.
struct NumberLayout
{
    qsizetype point = -1;    // the token of the decimal point
    qsizetype exponent = -1; // the token of "E+" or "E-"
    int wholeDigits = 0;
    int placeDigits = 0;
    int exponentZeros = 0;
    bool wholeHasHash = false;
    bool grouping = false;            // thousands separators
    int thousands = 0;                // commas after the last digit: each divides by 1000
    QVector<qsizetype> literalCommas; // commas shown as they are
    int percents = 0;
    bool general = false;
};

bool isDigit(const Token &token) { return token.kind == Kind::Digit; }

std::optional<NumberLayout> layoutOf(const QVector<Token> &tokens)
{
    NumberLayout layout;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.kind == Kind::Point && layout.point < 0 && layout.exponent < 0)
            layout.point = i;
        else if (token.kind == Kind::Exponent && layout.exponent < 0)
            layout.exponent = i;
        else if (token.kind == Kind::Percent)
            ++layout.percents;
        else if (token.kind == Kind::General)
            layout.general = true;
    }
    const qsizetype wholeEnd = layout.point >= 0      ? layout.point
                               : layout.exponent >= 0 ? layout.exponent
                                                      : tokens.size();
    bool digitSeen = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        const bool inWhole = i < wholeEnd;
        if (isDigit(token)) {
            digitSeen = true;
            if (inWhole) {
                ++layout.wholeDigits;
                layout.wholeHasHash = layout.wholeHasHash || token.text == QLatin1String("#");
            } else if (layout.exponent < 0 || i < layout.exponent) {
                ++layout.placeDigits;
            } else {
                layout.exponentZeros += token.text == QLatin1String("0");
            }
        } else if (token.kind == Kind::Comma) {
            const qsizetype mantissaEnd = layout.exponent >= 0 && i < layout.exponent ? layout.exponent : tokens.size();
            const auto digitBetween = [&](qsizetype from, qsizetype to) {
                return from < to && std::any_of(tokens.begin() + from, tokens.begin() + to, isDigit);
            };
            if (inWhole && digitSeen && digitBetween(i + 1, wholeEnd))
                layout.grouping = true;
            else if (digitSeen && !digitBetween(i + 1, mantissaEnd))
                ++layout.thousands;
            else
                layout.literalCommas.append(i);
        } else if (token.kind == Kind::Literal && token.text.contains(QLatin1Char('/')) && digitSeen
                   && std::any_of(tokens.begin() + i + 1, tokens.end(), isDigit)) {
            return std::nullopt; // a fraction such as "# ?/?"
        }
    }
    if (layout.general && (layout.wholeDigits || layout.placeDigits || layout.exponent >= 0))
        return std::nullopt;
    return layout;
}

class NumberWriter
{
public:
    NumberWriter(const QVector<Token> &tokens, const NumberLayout &layout) : m_tokens(tokens), m_layout(layout) {}

    QString write(double magnitude, bool minus)
    {
        Decimal number = decimalOf(magnitude);
        if (number.digits != "0")
            number.exponent += 2 * m_layout.percents - 3 * m_layout.thousands;
        if (m_layout.exponent >= 0)
            roundScientific(number);
        else
            roundTo(number, m_layout.placeDigits, m_whole, m_places);
        m_lastPlaceShown = m_places.size() - 1;
        while (m_lastPlaceShown >= 0 && m_places.at(m_lastPlaceShown) == '0')
            --m_lastPlaceShown; // trailing zeros of # and ? places are not shown
        QString shown;
        for (qsizetype i = 0; i < m_tokens.size(); ++i)
            shown += piece(i, magnitude);
        return minus ? QLatin1Char('-') + shown : shown; // even where it rounds to zero: "-0.00"
    }

private:
    void roundScientific(const Decimal &number)
    {
        const int width = std::max(m_layout.wholeDigits, 1);
        const bool engineering = m_layout.wholeDigits > 1 && m_layout.wholeHasHash;
        int power = 0;
        if (number.digits != "0") {
            const int e = number.exponent;
            power = engineering ? int(std::floor(double(e) / width)) * width : e - (width - 1);
        }
        for (;;) {
            roundTo({number.digits, number.exponent - power}, m_layout.placeDigits, m_whole, m_places);
            if (m_whole.size() <= width)
                break;
            power += engineering ? width : 1; // 9.996 shown as 10.00E+00 moves on to 1.00E+01
        }
        m_power = power;
    }

    QString piece(qsizetype i, double magnitude)
    {
        const Token &token = m_tokens.at(i);
        switch (token.kind) {
        case Kind::Literal:
            return token.text;
        case Kind::Percent:
            return QStringLiteral("%");
        case Kind::Comma:
            return commaPiece(i);
        case Kind::Point:
            return (i == m_layout.point && m_layout.wholeDigits == 0 ? QString::fromLatin1(m_whole) : QString())
                   + QLatin1Char('.');
        case Kind::Exponent:
            return exponentPiece(token.text);
        case Kind::General:
            return generalText(magnitude);
        case Kind::Digit:
            return digitPiece(i);
        default:
            return QString();
        }
    }

    qsizetype wholeEnd() const
    {
        return m_layout.point >= 0 ? m_layout.point : m_layout.exponent >= 0 ? m_layout.exponent : m_tokens.size();
    }

    // Separators come with the digits they separate.
    QString commaPiece(qsizetype i) const
    {
        return m_layout.literalCommas.contains(i) ? QStringLiteral(",") : QString();
    }

    QString exponentPiece(const QString &sign) const
    {
        QString digits = QString::number(std::abs(m_power));
        digits = QString(std::max<qsizetype>(0, m_layout.exponentZeros - digits.size()), u'0') + digits;
        const QString shownSign = m_power < 0 ? QStringLiteral("-") : sign == QLatin1String("+") ? sign : QString();
        return QLatin1Char('E') + shownSign + digits;
    }

    QString digitPiece(qsizetype i)
    {
        const QChar kind = m_tokens.at(i).text.at(0);
        if (i < wholeEnd())
            return wholePiece(kind);
        if (m_layout.exponent >= 0 && i > m_layout.exponent)
            return QString(); // the exponent is written with its sign
        const int place = m_placeSeen++;
        if (place > m_lastPlaceShown && kind != u'0')
            return kind == u'?' ? QStringLiteral(" ") : QString();
        return QString(QChar(m_places.at(place)));
    }

    // The first whole placeholder takes every digit the format has no room for.
    QString wholePiece(QChar kind)
    {
        const int j = m_wholeSeen++;
        const int position = m_layout.wholeDigits - 1 - j; // counted from the right
        const int highest = j == 0 ? std::max<int>(position, int(m_whole.size()) - 1) : position;
        QString shown;
        for (int p = highest; p >= position; --p) {
            if (p < m_whole.size())
                shown += QChar(m_whole.at(m_whole.size() - 1 - p));
            else if (kind == u'0')
                shown += u'0';
            else if (kind == u'?')
                shown += u' ';
            else
                continue;
            if (m_layout.grouping && p > 0 && p % 3 == 0 && shown.back() != u' ')
                shown += u',';
        }
        return shown;
    }

    const QVector<Token> &m_tokens;
    const NumberLayout &m_layout;
    QByteArray m_whole;
    QByteArray m_places;
    int m_power = 0;
    qsizetype m_lastPlaceShown = -1;
    int m_wholeSeen = 0;
    int m_placeSeen = 0;
};

std::optional<QString> numberShown(const Section &section, double magnitude, bool minus)
{
    const std::optional<NumberLayout> layout = layoutOf(section.tokens);
    if (!layout)
        return std::nullopt;
    return NumberWriter(section.tokens, *layout).write(magnitude, minus);
}

// A day and time of the sheet's calendar; the 1900 calendar has a day 0 (0 January) and
// a 29 February 1900.
struct Moment
{
    int year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0;    // 0 is Sunday
    qint64 seconds = 0; // since day 0, for the elapsed [h] [m] [s]
    int fraction = 0;   // of the second, in the places shown
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::optional<Moment> momentOf(double serial, bool date1904, int places)
{
    const double lastDay = date1904 ? 2957003 : 2958465; // 9999-12-31
    qint64 unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    if (!(serial >= 0 && serial < lastDay + 1))
        return std::nullopt; // shown as "####"
    const qint64 total = std::llround(serial * 86400.0 * double(unit));
    const qint64 days = total / (86400 * unit);
    if (days > qint64(lastDay))
        return std::nullopt;
    Moment moment;
    moment.seconds = total / unit;
    moment.fraction = int(total % unit);
    const qint64 ofDay = moment.seconds % 86400;
    moment.hour = int(ofDay / 3600);
    moment.minute = int(ofDay / 60 % 60);
    moment.second = int(ofDay % 60);
    moment.weekday = int((days + (date1904 ? 5 : 6)) % 7);
    if (!date1904 && (days == 0 || days == 60)) {
        moment.year = 1900;
        moment.month = days == 0 ? 1 : 2;
        moment.day = days == 0 ? 0 : 29;
        return moment;
    }
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else
        date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    moment.year = date.year();
    moment.month = date.month();
    moment.day = date.day();
    return moment;
}

QString padded(qint64 number, qsizetype width)
{
    const QString digits = QString::number(number);
    return QString(std::max<qsizetype>(0, width - digits.size()), u'0') + digits;
}

const char *const EnglishMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char *const EnglishDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char16_t ChineseNumerals[] = u"日一二三四五六七八九十";

QString chineseMonth(int month)
{
    if (month <= 10)
        return QString(QChar(ChineseNumerals[month])) + u'月';
    return QStringLiteral("十") + QChar(ChineseNumerals[month - 10]) + u'月';
}

class DateWriter
{
public:
    DateWriter(const Section &section, const Moment &moment) : m_section(section), m_moment(moment) {}

    std::optional<QString> write()
    {
        const QVector<Token> &tokens = m_section.tokens;
        const bool twelveHours = std::any_of(tokens.begin(), tokens.end(),
                                             [](const Token &t) { return t.kind == Kind::AmPm; });
        QString shown;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const Token &token = tokens.at(i);
            switch (token.kind) {
            case Kind::Literal:
                shown += token.text;
                break;
            case Kind::Comma:
                shown += u',';
                break;
            case Kind::Point: {
                shown += u'.';
                int places = 0;
                for (; i + 1 < tokens.size() && tokens.at(i + 1).kind == Kind::Digit; ++i)
                    ++places; // the places of the second, written at once
                if (places)
                    shown += padded(m_moment.fraction, places);
                break;
            }
            case Kind::AmPm:
                shown += amPm(token.text);
                break;
            case Kind::Elapsed:
                shown += elapsed(token.text);
                break;
            case Kind::Date: {
                const std::optional<QString> part = datePart(tokens, i, twelveHours);
                if (!part)
                    return std::nullopt;
                shown += *part;
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return shown;
    }

private:
    QString amPm(const QString &written) const
    {
        const bool morning = m_moment.hour < 12;
        if (written.startsWith(u'上'))
            return morning ? QStringLiteral("上午") : QStringLiteral("下午");
        if (written.size() == 3) // A/P
            return written.mid(morning ? 0 : 2, 1);
        return written.mid(morning ? 0 : 3, 2);
    }

    QString elapsed(const QString &letters) const
    {
        const qint64 divisor = letters.at(0) == u'h' ? 3600 : letters.at(0) == u'm' ? 60 : 1;
        return padded(m_moment.seconds / divisor, letters.size());
    }

    // Whether the m at i is a minute: it follows an hour or comes before a second.
    static bool isMinute(const QVector<Token> &tokens, qsizetype i)
    {
        const auto unit = [&](qsizetype at) {
            while (at >= 0 && at < tokens.size() && tokens.at(at).kind == Kind::Literal)
                at += at < i ? -1 : 1;
            return at >= 0 && at < tokens.size() && (tokens.at(at).kind == Kind::Date || tokens.at(at).kind == Kind::Elapsed)
                       ? tokens.at(at).text.at(0)
                       : QChar();
        };
        return unit(i - 1) == u'h' || unit(i + 1) == u's';
    }

    std::optional<QString> datePart(const QVector<Token> &tokens, qsizetype i, bool twelveHours) const
    {
        const QString &letters = tokens.at(i).text;
        const qsizetype n = letters.size();
        switch (letters.at(0).unicode()) {
        case u'y':
            return n <= 2 ? padded(m_moment.year % 100, 2) : padded(m_moment.year, 4);
        case u'm':
            if (n <= 2 && isMinute(tokens, i))
                return padded(m_moment.minute, n);
            return n <= 2 ? std::optional<QString>(padded(m_moment.month, n)) : monthName(n);
        case u'd':
            return n <= 2 ? std::optional<QString>(padded(m_moment.day, n)) : dayName(n);
        case u'a': // aaa, aaaa
            return (n == 4 ? QStringLiteral("星期") : QString()) + QChar(ChineseNumerals[m_moment.weekday]);
        case u'h': {
            const int hour = twelveHours ? (m_moment.hour % 12 == 0 ? 12 : m_moment.hour % 12) : m_moment.hour;
            return padded(hour, std::min<qsizetype>(n, 2));
        }
        default: // s
            return padded(m_moment.second, std::min<qsizetype>(n, 2));
        }
    }

    std::optional<QString> monthName(qsizetype letters) const
    {
        const QString english = QLatin1String(EnglishMonths[m_moment.month - 1]);
        if (m_section.language == Language::English)
            return letters == 3 ? english.left(3) : letters == 4 ? english : english.left(1);
        if (m_section.language == Language::Chinese && letters <= 4)
            return letters == 3 ? QString::number(m_moment.month) + u'月' : chineseMonth(m_moment.month);
        return std::nullopt; // the names depend on the language of the computer
    }

    std::optional<QString> dayName(qsizetype letters) const
    {
        const QString english = QLatin1String(EnglishDays[m_moment.weekday]);
        if (m_section.language == Language::English)
            return letters == 3 ? english.left(3) : english;
        if (m_section.language == Language::Chinese)
            return (letters == 3 ? QStringLiteral("周") : QStringLiteral("星期")) + QChar(ChineseNumerals[m_moment.weekday]);
        return std::nullopt;
    }

    const Section &m_section;
    const Moment &m_moment;
};

std::optional<QString> dateShown(const Section &section, double serial, bool date1904)
{
    int places = 0;
    const QVector<Token> &tokens = section.tokens;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).kind == Kind::Point)
            for (qsizetype j = i + 1; j < tokens.size() && tokens.at(j).kind == Kind::Digit; ++j)
                ++places;
    }
    if (places > 3)
        return std::nullopt;
    const std::optional<Moment> moment = momentOf(serial, date1904, places);
    if (!moment)
        return std::nullopt;
    return DateWriter(section, *moment).write();
}

} // namespace

std::optional<QString> shownText(double value, const QString &format, bool date1904)
{
    if (format.isEmpty() || format.size() > LongestFormatCode || !std::isfinite(value))
        return std::nullopt;
    const std::optional<QStringList> sections = sectionsOf(format);
    if (!sections)
        return std::nullopt;
    // Negative numbers take the second section without their sign, zero the third.
    qsizetype at = 0;
    if (value < 0 && sections->size() >= 2)
        at = 1;
    else if (value == 0 && sections->size() >= 3)
        at = 2;
    const std::optional<Section> section = parsedSection(sections->at(at));
    if (!section)
        return std::nullopt;
    if (section->isDate())
        return dateShown(*section, value, date1904);
    return numberShown(*section, std::fabs(value), value < 0 && at == 0);
}

} // namespace polan::sheet
