#include "platform/report/line_counter.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace polan::report {

namespace {

quint16 bigEndian16(const QByteArray &table, qsizetype at)
{
    return quint16((uchar(table.at(at)) << 8) | uchar(table.at(at + 1)));
}

// The feature tags an OpenType layout table (GSUB, GPOS) lists.
QList<QByteArray> featureTags(const QByteArray &table)
{
    QList<QByteArray> tags;
    if (table.size() < 10)
        return tags;
    const qsizetype list = bigEndian16(table, 6);
    if (list + 2 > table.size())
        return tags;
    const int count = bigEndian16(table, list);
    for (int i = 0; i < count && list + 2 + 6 * i + 4 <= table.size(); ++i)
        tags.append(table.mid(list + 2 + 6 * i, 4));
    return tags;
}

// True when the face's shaping never makes a run of its characters wider than their
// advances added up: it kerns no pair and substitutes no glyph by its context.
// Ligatures are allowed; a ligature takes no more room than its letters.
bool wrapsByAdvances(const QRawFont &face)
{
    if (!face.fontTable("kern").isEmpty())
        return false;
    static const QList<QByteArray> widening = {"kern", "dist", "calt", "clig", "rclt", "rlig"};
    for (const char *table : {"GSUB", "GPOS"})
        for (const QByteArray &tag : featureTags(face.fontTable(table)))
            if (widening.contains(tag))
                return false;
    return true;
}

// Characters whose lines break as the tests prove: the Chinese, Latin and common
// scripts, no mark, control, format or separator character.
bool breaksPlainly(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    const QChar::Script script = c.script();
    return script == QChar::Script_Common || script == QChar::Script_Latin || script == QChar::Script_Han;
}

} // namespace

LineCounter::LineCounter(const QFont &font, const QPaintDevice *device)
    : m_face(QRawFont::fromFont(font)), m_metrics(font, device), m_wrapsByAdvances(wrapsByAdvances(m_face))
{
}

LineCounter::Glyph LineCounter::measureGlyph(char16_t c) const
{
    const QChar ch(c);
    Glyph g;
    // A character the face lacks prints from a face standing in, whose advances and
    // line height are its own.
    if (ch.isSurrogate() || !m_face.supportsCharacter(ch)) {
        g.kind = Glyph::Other;
        return g;
    }
    g.advance = qint32(std::lround(m_metrics.horizontalAdvance(ch) * 64));
    g.overhang = qint32(std::ceil(qMax(0.0, -m_metrics.rightBearing(ch)) * 64));
    if (breaksPlainly(ch))
        g.kind = Glyph::Plain;
    else if (ch.category() == QChar::Separator_Space)
        g.kind = Glyph::Space;
    else
        g.kind = Glyph::Other;
    return g;
}

const LineCounter::Glyph &LineCounter::glyphOf(char16_t c) const
{
    std::unique_ptr<Glyph[]> &page = m_glyphs[c >> 8];
    if (!page)
        page = std::make_unique<Glyph[]>(256);
    Glyph &g = page[c & 0xff];
    if (g.kind == Glyph::Unknown)
        g = measureGlyph(c);
    return g;
}

LineCounter::Fit LineCounter::fits(qint64 used, const Glyph &last, qint64 room)
{
    // Where the last character's ink reaches past its advance, the layout may count
    // it or not: only laying the text out tells then.
    if (used > room)
        return Fit::No;
    return used + last.overhang <= room ? Fit::Yes : Fit::Unsure;
}

std::optional<int> LineCounter::count(const QString &text, double width) const { return count(text, width, true); }

// The count, or only whether the text fits one line when not wrapped.
std::optional<int> LineCounter::count(const QString &text, double width, bool wrapped) const
{
    if (text.isEmpty())
        return 1;
    // A line's width as the layout takes it: whole 1/64 pixels, the rest cut off.
    const qint64 room = qint64(width * 64);
    qint64 total = 0;
    bool plain = true;
    for (const QChar c : text) {
        const Glyph &g = glyphOf(c.unicode());
        if (g.kind == Glyph::Other)
            return std::nullopt;
        plain = plain && g.kind == Glyph::Plain;
        total += g.advance;
        if (!wrapped && total > room)
            return std::nullopt;
    }
    // A text that fits whole is one line, whatever its breaks.
    switch (fits(total, glyphOf(text.back().unicode()), room)) {
    case Fit::Yes:
        return 1;
    case Fit::Unsure:
        return std::nullopt;
    case Fit::No:
        break;
    }
    if (!wrapped || !plain || !m_wrapsByAdvances)
        return std::nullopt;
    return countWrapped(text, room);
}

// Fills each line with the words that fit it (a word ends where the text may break);
// a word wider than a line is broken between characters, from a line of its own.
std::optional<int> LineCounter::countWrapped(const QString &text, qint64 room) const
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int lines = 1;
    qint64 used = 0; // of the current line; 0 also when it holds nothing yet
    bool lineEmpty = true;
    int start = 0;
    for (int end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        qint64 word = 0;
        for (int i = start; i < end; ++i)
            word += glyphOf(text.at(i).unicode()).advance;
        const Glyph &last = glyphOf(text.at(end - 1).unicode());
        Fit fit = fits(used + word, last, room);
        if (fit == Fit::No && !lineEmpty) {
            ++lines;
            used = 0;
            lineEmpty = true;
            fit = fits(word, last, room);
        }
        if (fit == Fit::Unsure)
            return std::nullopt;
        if (fit == Fit::Yes) {
            used += word;
            lineEmpty = false;
            start = end;
            continue;
        }
        for (int i = start; i < end; ++i) {
            const Glyph &g = glyphOf(text.at(i).unicode());
            const Fit charFits = fits(used + g.advance, g, room);
            if (charFits == Fit::Unsure)
                return std::nullopt;
            if (charFits == Fit::No && !lineEmpty) {
                ++lines;
                used = 0;
            }
            used += g.advance; // a line holds at least one character
            lineEmpty = false;
        }
        start = end;
    }
    return lines;
}

} // namespace polan::report
