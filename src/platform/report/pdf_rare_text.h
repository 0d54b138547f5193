#pragma once
// Qt's PDF writer tells a reader which character a glyph shows only for characters of
// the basic plane, so the rare characters of names (CJK Extension B and beyond) print
// but cannot be searched or copied. These add what it leaves out.
#include "platform/report/prepared_report.h"

#include <QByteArray>
#include <QRawFont>
#include <QVector>

namespace polan::report {

// A glyph drawn for a character beyond the basic plane, in the face that drew it.
struct RareGlyph
{
    QRawFont font;
    quint32 glyph = 0;
    char32_t character = 0;
};

// The glyphs the report's texts draw for such characters, each once; empty for
// almost every report.
QVector<RareGlyph> rareGlyphs(const PreparedReport &report);

// The PDF with each embedded glyph that shows one of `glyphs` mapped back to its
// character, added as an incremental update after the file's end. The PDF comes back
// unchanged where no such glyph is found or the file is not laid out as Qt writes it.
QByteArray withRareText(const QByteArray &pdf, const QVector<RareGlyph> &glyphs);

} // namespace polan::report
