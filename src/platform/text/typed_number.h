#pragma once
// Numbers as people type or paste them: full-width digits and signs, the ideographic
// full stop for the point, thousands separators and blanks. Every number box reads
// its text through here before checking it, and so do imports of numbers kept as text.
#include <QString>

namespace polan {

enum class NumberKind {
    Amount, // a sign, digits and one point: money and other measures
    Count,  // digits only: days, lengths
};

// The text with full-width forms as their ASCII ones ("，" as ","), "。" as ".", "−"
// as "-", and blanks dropped; commas stay where they were typed.
QString numberAsTyped(const QString &text);

// As typed, and the commas dropped where they separate the digits before the point
// in groups of three: "３００，０００．５" becomes "300000.5", while "1,5" and "0.1,5"
// keep their commas, which numberFault refuses.
QString normalizedNumber(const QString &text);

// Whether a text as typed or normalized is a number of the kind or the start of one
// ("", "-", "12.", "1,30").
bool couldBeNumber(const QString &typed, NumberKind kind);

// What keeps a normalized text from being a number of the kind, as a short Chinese
// sentence ("小数点只能有一个。"); empty when it is one. An amount is within the exact
// amounts (see beyondExactAmounts).
QString numberFault(const QString &normalized, NumberKind kind);

// Whether a normalized amount lies past what the register keeps exactly to the cent:
// rounded to four places, more than 15 digits in all (the fraction's trailing zeros not
// counted) or more than 13 before the point; the largest is 9,999,999,999,999.99.
bool beyondExactAmounts(const QString &normalized);

// The refusal of such an amount, naming what is past them ("金额", "合同金额"), without
// a closing stop.
QString amountRangeFault(const QString &subject);

} // namespace polan
