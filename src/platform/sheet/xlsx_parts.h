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
// Whether node's local name is local, told without building a string.
bool isNamed(pugi::xml_node node, const char *local);
pugi::xml_node childNamed(pugi::xml_node parent, const char *local);
// A text with the escapes of characters XML cannot hold decoded: "_x0001_" -> U+0001,
// "_x005F_" -> "_" (how a text that itself reads "_x0001_" is written).
QString decodedEscapes(const QString &text);
// The character data of an element, however comments and CDATA sections split it;
// blanks, tabs and line breaks are text wherever they stand.
QString elementText(pugi::xml_node element);
// The text of every <t> below node, escapes decoded, phonetic runs (<rPh>) left out.
QString textOf(pugi::xml_node node);

// Where the text of a part comes from, piece by piece: fills at most size bytes at into
// and returns how many; 0 at the end of the text, -1 when it cannot be read.
using TextSource = std::function<qsizetype(char *into, qsizetype size)>;

// A part's text read piece by piece, its elements handed over one child at a time: the
// whole tree of a large sheet would take about ten times the memory of its text, and
// the whole text as much again as its cells. No more than a piece and the child being
// parsed are held at once, and neither a child nor a comment, an instruction or
// character data is held past MaxHeld bytes: the reader stops there instead.
// Comments, instructions and character data are read as such wherever they stand, so
// no markup inside them is taken for elements.
class ChildReader
{
public:
    // A row of a sheet as wide as the format allows, every cell a shared text, is a
    // sixth of this.
    static constexpr size_t MaxHeld = size_t(4) << 20;

    explicit ChildReader(TextSource source);

    // Hands each child element of the next element named parentLocal to visit, then
    // stops after that element, so a later call finds what follows it. Without such an
    // element nothing is visited and the text is read to its end; false when the text is
    // not well-formed there or cannot be read.
    bool eachChild(const char *parentLocal, const std::function<void(pugi::xml_node)> &visit);
    // Reads the rest of the text, which checks it whole; false when it cannot be read.
    bool finish();
    // After a call returned false: whether it stopped at a construct longer than
    // MaxHeld, whose opening tooLong() then gives.
    bool stoppedTooLong() const { return m_tooLong; }
    std::string_view tooLong() const;

private:
    bool readMore(size_t keep);
    size_t constructEnd(size_t lt) const;
    size_t tagEnd(size_t tag) const;
    size_t textEnd(size_t from, std::string_view marker) const;
    std::string_view tagName(size_t tag) const;
    bool fits(size_t start, size_t end);
    bool visitChild(size_t start, size_t end, const std::function<void(pugi::xml_node)> &visit);

    TextSource m_source;
    std::string m_text; // the text held: from where reading stands on
    size_t m_at = 0;    // where the next call starts looking
    bool m_ended = false;
    bool m_unreadable = false;
    bool m_tooLong = false;
    pugi::xml_document m_child;
};

// What a construct is, from its opening: "注释", "处理指令", "CDATA段", or the element
// by its local name ("元素<row>").
QString constructName(std::string_view opening);
// The value of an attribute in an element's opening, as far as it is held; empty when
// not there.
QString attributeIn(std::string_view opening, const char *name);

// Spreadsheet programs keep at most 64,000 cell styles; a part listing far more is made
// to cost memory, not to show cells.
constexpr int MostCellStyles = 1 << 18;

enum class StylesRead { Read, Unreadable, TooMany };

// The number format of each cell style of styles.xml, read piece by piece: formats is
// the part read for its <numFmts>, styles the part read again for its <cellXfs>, which
// follows and need not be there either. Unreadable when the text is not well-formed or
// cannot be read; TooMany past MostCellStyles, found before the rest is read.
StylesRead readStyleFormats(ChildReader formats, ChildReader styles, StyleFormats &into);

} // namespace polan::sheet::xlsx
