#pragma once
// Counts the lines a text wraps to without laying it out. Laying a text out shapes
// it glyph by glyph, which is most of the time a long list takes to prepare; a name
// or a party of Chinese characters, letters, digits and punctuation in a face that
// neither kerns nor substitutes in context needs only its characters' advances and
// the places a line may break to know where its lines end.
#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QPaintDevice;

namespace polan::report {

class LineCounter
{
public:
    LineCounter(const QFont &font, const QPaintDevice *device);

    // The lines text needs in lines width device pixels wide, word wrapped and a word
    // wider than a line broken between characters, as QTextLayout wraps it; nothing
    // when only laying the text out can tell (a line feed or a space where a line
    // may end, a character another face stands in for, a line ending within a hair
    // of the width).
    std::optional<int> count(const QString &text, double width) const;
    // True when text certainly fits one line width pixels wide: cheaper than counting.
    bool fitsWhole(const QString &text, double width) const { return count(text, width, false) == 1; }

private:
    // A character's advance and how far its ink reaches past it, in 1/64 pixel (the
    // layout's own unit).
    struct Glyph
    {
        enum Kind : quint8 { Unknown, Plain, Space, Other };
        qint32 advance = 0;
        qint32 overhang = 0;
        Kind kind = Unknown;
    };
    enum class Fit { Yes, No, Unsure };

    std::optional<int> count(const QString &text, double width, bool wrapped) const;
    const Glyph &glyphOf(char16_t c) const;
    Glyph measureGlyph(char16_t c) const;
    std::optional<int> countWrapped(const QString &text, qint64 room) const;
    static Fit fits(qint64 used, const Glyph &last, qint64 room);

    QRawFont m_face;
    QFontMetricsF m_metrics;
    bool m_wrapsByAdvances;                                     // the face changes no advance by its neighbours
    mutable std::array<std::unique_ptr<Glyph[]>, 256> m_glyphs; // by the character's high byte
};

} // namespace polan::report
