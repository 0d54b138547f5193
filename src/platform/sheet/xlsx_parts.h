#pragma once
// Pieces of an .xlsx package the sheet reader needs: the parts inside the zip, XML
// looked up by local name (writers differ in namespace prefixes), and the number
// format of each cell style.
#include "platform/sheet/number_formats.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace polan::sheet::xlsx {

// The local name of an element or attribute: "x:sheet" -> "sheet".
QString localName(const char *name);
pugi::xml_node childNamed(pugi::xml_node parent, const char *local);
// A text with the escapes of characters XML cannot hold decoded: "_x0001_" -> U+0001,
// "_x005F_" -> "_" (how a text that itself reads "_x0001_" is written).
QString decodedEscapes(const QString &text);
// The text of every <t> below node, escapes decoded, phonetic runs (<rPh>) left out.
QString textOf(pugi::xml_node node);

// Where the text of a part comes from, piece by piece: fills at most size bytes at into
// and returns how many; 0 at the end of the text, -1 when it cannot be read.
using TextSource = std::function<qsizetype(char *into, qsizetype size)>;

// A part's text read piece by piece, its elements handed over one child at a time: the
// whole tree of a large sheet would take about ten times the memory of its text, and
// the whole text as much again as its cells. No more than a piece and the child being
// parsed are held at once.
class ChildReader
{
public:
    explicit ChildReader(TextSource source);

    // Hands each child element of the next element named parentLocal to visit, then
    // stops after that element, so a later call finds what follows it. Without such an
    // element nothing is visited and the text is read to its end; false when the text is
    // not well-formed there or cannot be read.
    bool eachChild(const char *parentLocal, const std::function<void(pugi::xml_node)> &visit);
    // Reads the rest of the text, which checks it whole; false when it cannot be read.
    bool finish();

private:
    bool readMore(size_t keep);
    size_t tagEnd(size_t tag) const;
    size_t textEnd(size_t from, std::string_view marker) const;
    std::string_view tagName(size_t tag) const;

    TextSource m_source;
    std::string m_text; // the text held: from where reading stands on
    size_t m_at = 0;    // where the next call starts looking
    bool m_ended = false;
    bool m_unreadable = false;
};

// The number format of each cell style of styles.xml, read piece by piece: formats is
// the part read for its <numFmts>, styles the part read again for its <cellXfs>, which
// follows and need not be there either. False when the text is not well-formed or
// cannot be read.
bool readStyleFormats(ChildReader formats, ChildReader styles, StyleFormats &into);

} // namespace polan::sheet::xlsx
