#pragma once
// Text as the user entered it, made ready to store or to compare with what was stored.
#include <QString>

namespace polan {

// The text without blanks (the full-width one too) and control characters at either
// end. Saving stores values through it and criteria compare through it, so a value
// typed or pasted with a stray tab or control character is found as it was saved.
QString trimmedEntry(const QString &text);

// The first character the database cannot store exactly (a lone surrogate, which
// UTF-8 has no form for), or -1 when every character survives storing.
qsizetype firstUnstoredCharacter(const QString &text);

// The text with the full-width forms of ASCII (digits, letters, signs) and the
// full-width blank as their ASCII ones: codes and numbers typed with a Chinese input
// method read as typed without it.
QString halfWidth(const QString &text);

} // namespace polan
