/*
 * Splits a number format code into sections and each section into Tokens. sectionsOf cuts the code
 * at semicolons while stepping over quotes, brackets and escaped characters. parsedSection walks
 * one section from left to right, and each branch chooses a token and how many characters to
 * advance by. readBracket and readLocale handle the bracketed parts, and withoutColourOrLanguage
 * strips leading colour and language brackets so that General can be recognised. Any piece that
 * cannot be shown makes the result empty instead of giving a partial section.
 */
#include "platform/sheet/format_sections.h"

#include <algorithm>

namespace polan::sheet::format {

const QString GeneralInChinese = QStringLiteral("G/通用格式");

namespace {

// Where the quote or bracket that opens at from closes; -1 when it does not.
qsizetype closing(const QString &text, qsizetype from, QChar close) { return text.indexOf(close, from + 1); }

bool isColour(const QString &name)
{
    static const QStringList colours{"black", "blue", "cyan", "green", "magenta", "red", "white", "yellow"};
    const QString lower = name.toLower();
    // Besides the eight names, any "color" with something after its five letters counts, such as
    // "Color12"; a bare "color" does not.
    return colours.contains(lower) || (lower.startsWith(QLatin1String("color")) && lower.size() > 5);
}

// "[$¥-804]": a currency sign shown as text and the language of the names; nothing for
// the system's own date and time formats or another calendar or numerals.
bool readLocale(const QString &inside, Section &section)
{
    const qsizetype dash = inside.indexOf(QLatin1Char('-'));
    // The sign is what stands between the "$" and the dash, or all that follows the "$" when there
    // is no dash: "$¥-804" gives "¥", "$-804" gives nothing.
    const QString sign = inside.mid(1, dash < 0 ? -1 : dash - 1);
    if (!sign.isEmpty())
        section.tokens.append({Kind::Literal, sign});
    if (dash < 0)
        return true;
    bool ok = false;
    // The part after the dash is read as hexadecimal; a value past 16 bits or from 0xF000 up makes
    // the bracket unreadable.
    const uint locale = inside.mid(dash + 1).toUInt(&ok, 16);
    if (!ok || locale > 0xFFFF || locale >= 0xF000)
        return false;
    // Only the low byte is looked at: "804" gives 0x04 and Chinese, "409" gives 0x09 and English;
    // any other value leaves the language as it was.
    if ((locale & 0xFF) == 0x04)
        section.language = Language::Chinese;
    else if ((locale & 0xFF) == 0x09)
        section.language = Language::English;
    return true;
}

bool readBracket(const QString &inside, Section &section)
{
    if (inside.startsWith(QLatin1Char('$')))
        return readLocale(inside, section);
    if (isColour(inside))
        return true;
    const QString lower = inside.toLower();
    // An elapsed-time bracket is one of h, m or s repeated, in any case: "[HH]" gives Elapsed
    // "hh", while "[hm]" is refused.
    if (!lower.isEmpty() && QStringLiteral("hms").contains(lower.at(0))
        && std::all_of(lower.begin(), lower.end(), [&](QChar c) { return c == lower.at(0); })) {
        section.tokens.append({Kind::Elapsed, lower});
        return true;
    }
    return false; // a condition, other numerals
}

void appendLiteral(Section &section, const QString &text)
{
    // Merging with a Literal just before keeps adjacent quoted text, escapes and plain characters
    // in one token.
    if (!section.tokens.isEmpty() && section.tokens.last().kind == Kind::Literal)
        section.tokens.last().text += text;
    else
        section.tokens.append({Kind::Literal, text});
}

// The length of the run of the same letter at at, told apart without case.
qsizetype runLength(const QString &text, qsizetype at)
{
    qsizetype end = at + 1;
    // Example: in "yyyy/m", a run starting at 0 has length 4.
    while (end < text.size() && text.at(end).toLower() == text.at(at).toLower())
        ++end;
    return end - at;
}

} // namespace

bool Section::isDate() const
{
    return std::any_of(tokens.begin(), tokens.end(), [](const Token &token) {
        return token.kind == Kind::Date || token.kind == Kind::Elapsed || token.kind == Kind::AmPm;
    });
}

std::optional<QStringList> sectionsOf(const QString &code)
{
    QStringList sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"' || c == u'[') {
            // A bracket whose first inner character is <, > or = is a condition; the whole code is
            // refused once the bracket is found closed, and also when it is not.
            const bool condition = c == u'[' && i + 1 < code.size() && QStringLiteral("<>=").contains(code.at(i + 1));
            i = closing(code, i, c == u'"' ? u'"' : u']');
            if (i < 0 || condition)
                return std::nullopt;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after a backslash, underscore or asterisk is stepped over, so an
            // escaped ";" does not split the code.
            ++i;
        } else if (c == u';') {
            sections.append(code.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is always appended, so a code without ";" gives one section and an empty code
    // gives one empty section.
    sections.append(code.mid(start));
    return sections;
}

std::optional<QString> withoutColourOrLanguage(const QString &code)
{
    qsizetype at = 0;
    // Only brackets at the very start are looked at; each must be a colour or a "$" locale that
    // adds no sign, so "[$¥-804]" is refused because its sign becomes a token.
    while (at < code.size() && code.at(at) == u'[') {
        const qsizetype end = closing(code, at, u']');
        if (end < 0)
            return std::nullopt;
        const QString inside = code.mid(at + 1, end - at - 1);
        Section shown;
        if (!isColour(inside) && !(inside.startsWith(u'$') && readLocale(inside, shown) && shown.tokens.isEmpty()))
            return std::nullopt;
        at = end + 1;
    }
    return code.mid(at);
}

std::optional<Section> parsedSection(const QString &text)
{
    Section section;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        const char16_t lower = c.toLower().unicode();
        const QStringView rest = QStringView(text).mid(i);
        qsizetype length = 1;
        if (c == u'"' || c == u'[') {
            const qsizetype end = closing(text, i, c == u'"' ? u'"' : u']');
            if (end < 0)
                return std::nullopt;
            const QString inside = text.mid(i + 1, end - i - 1);
            if (c == u'"')
                appendLiteral(section, inside);
            else if (!readBracket(inside, section))
                return std::nullopt;
            // The length covers the text and both of its delimiters.
            length = end - i + 1;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // An escaped character; the room of one ("_)" keeps a bracket's width); a
            // character repeated to fill the column, which the value does not hold.
            if (c != u'*')
                appendLiteral(section, c == u'\\' ? text.mid(i + 1, 1) : QStringLiteral(" "));
            // The length is 2 even when the escape is the last character; i then runs past the end
            // and the loop stops.
            length = 2;
        } else if (rest.startsWith(QLatin1String("General"), Qt::CaseInsensitive)) {
            section.tokens.append({Kind::General, {}});
            length = 7;
        } else if (rest.startsWith(GeneralInChinese, Qt::CaseInsensitive)) {
            section.tokens.append({Kind::General, {}});
            length = GeneralInChinese.size();
        } else if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)
                   || rest.startsWith(QStringLiteral("上午/下午"))) {
            // "上午/下午" is also 5 characters long, so one length serves both spellings.
            length = 5;
            section.tokens.append({Kind::AmPm, rest.left(length).toString()});
        } else if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
            length = 3;
            section.tokens.append({Kind::AmPm, rest.left(length).toString()});
        } else if (c == u'0' || c == u'#' || c == u'?') {
            section.tokens.append({Kind::Digit, QString(c)});
        } else if (c == u'.') {
            section.tokens.append({Kind::Point, {}});
        } else if (c == u',') {
            section.tokens.append({Kind::Comma, {}});
        } else if (c == u'%') {
            section.tokens.append({Kind::Percent, {}});
        } else if (lower == u'e' && rest.size() > 1 && (rest.at(1) == u'+' || rest.at(1) == u'-')) {
            section.tokens.append({Kind::Exponent, rest.mid(1, 1).toString()});
            length = 2;
        } else if (QStringLiteral("ymdhsa").contains(QChar(lower))) {
            length = runLength(text, i);
            if (lower == u'a' && length != 3 && length != 4) // aaa and aaaa name the day in Chinese
                return std::nullopt;
            // Runs are matched without case but kept in lower case: "MM" gives Date "mm".
            section.tokens.append({Kind::Date, QString(length, QChar(lower))});
        } else if (c == u'@' || (c.unicode() < 128 && c.isLetter())) {
            return std::nullopt; // a text's place, a letter with a meaning of its own
        } else {
            appendLiteral(section, c);
        }
        i += length;
    }
    return section;
}

} // namespace polan::sheet::format
