#pragma once
// Text as the user entered it, made ready to store or to compare with what was stored.
#include <QString>

namespace polan {

// The text without blanks (the full-width one too) and control characters at either
// end. Saving stores values through it and criteria compare through it, so a value
// typed or pasted with a stray tab or control character is found as it was saved.
QString trimmedEntry(const QString &text);

} // namespace polan
