#pragma once
// A number format's code taken apart: its sections (for positive numbers, negative
// ones, zero, texts) and each section's pieces, for shown_number.cpp.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace polan::sheet::format {

// General as Chinese spreadsheet programs write it into a code.
extern const QString GeneralInChinese;

enum class Kind {
    Literal,  // text shown as it is
    Digit,    // "0", "#" or "?"
    Point,    // "."
    Comma,    // ",": thousands separators, or after the digits a division by 1000
    Percent,  // "%"
    Exponent, // "E+" or "E-"; text holds the sign
    General,  // the number as General shows it
    Date,     // a run of one date letter, lower case: "yyyy", "m", "dd", "h", "ss", "aaaa"
    Elapsed,  // "[h]", "[mm]", "[ss]": the letters, lower case
    AmPm,     // "AM/PM", "A/P" or "上午/下午", as written
};

struct Token
{
    Kind kind;
    QString text;
};

enum class Language { Unknown, English, Chinese };

struct Section
{
    QVector<Token> tokens;
    Language language = Language::Unknown; // of the names of months and days
    bool isDate() const;
};

// The code's sections as written, split at each ";" outside quotes, brackets and
// escapes; nothing when a quote or bracket is left open, and when any section holds a
// condition ("[<0]"): then conditions, not the number's sign, choose the section.
std::optional<QStringList> sectionsOf(const QString &code);
// The code without the colours and languages it starts with ("[Red][$-804]@" -> "@"),
// which change no character a number shows; nothing when another bracket stands there
// (a currency sign, a condition, other numerals) or one is left open.
std::optional<QString> withoutColourOrLanguage(const QString &code);
// A section's pieces; nothing for what no number shows through as this program can
// show it: conditions, other numerals, a text's place "@", unknown letters.
std::optional<Section> parsedSection(const QString &text);

} // namespace polan::sheet::format
