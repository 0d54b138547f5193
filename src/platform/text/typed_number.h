#pragma once
// Numbers as people type or paste them: full-width digits and signs, the ideographic
// full stop for the point, thousands separators and blanks. Every number box reads
// its text through here before checking it.
#include <QString>

namespace polan {

enum class NumberKind {
    Amount, // a sign, digits and one point: money and other measures
    Count,  // digits only: days, lengths
};

// The text with full-width forms as their ASCII ones, "。" as ".", "−" as "-", and
// thousands separators and blanks dropped: "３００，０００．５" becomes "300000.5".
QString normalizedNumber(const QString &text);

// Whether a normalized text is a number of the kind or the start of one ("", "-", "12.").
bool couldBeNumber(const QString &normalized, NumberKind kind);

// What keeps a normalized text from being a number of the kind, as a short Chinese
// sentence ("小数点只能有一个。"); empty when it is one. An amount has at most 14
// digits before the point.
QString numberFault(const QString &normalized, NumberKind kind);

} // namespace polan
