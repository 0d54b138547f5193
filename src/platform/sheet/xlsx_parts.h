#pragma once
// Pieces of an .xlsx package the sheet reader needs: the parts inside the zip, XML
// looked up by local name (writers differ in namespace prefixes), and which cell
// styles show numbers as dates.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <pugixml.hpp>

namespace polan::sheet::xlsx {

// The local name of an element or attribute: "x:sheet" -> "sheet".
QString localName(const char *name);
pugi::xml_node childNamed(pugi::xml_node parent, const char *local);
// A text with the escapes of characters XML cannot hold decoded: "_x0001_" -> U+0001,
// "_x005F_" -> "_" (how a text that itself reads "_x0001_" is written).
QString decodedEscapes(const QString &text);
// The text of every <t> below node, escapes decoded, phonetic runs (<rPh>) left out.
QString textOf(pugi::xml_node node);

// Hands each child element of the first element named parentLocal to visit, parsed
// one child at a time: the whole tree of a large sheet would take about ten times
// the memory of its text. Without such an element nothing is visited; false when
// the text is not well-formed there.
bool forEachChild(const QByteArray &xml, const char *parentLocal, const std::function<void(pugi::xml_node)> &visit);

// The indexes into <cellXfs> of styles.xml whose number format is a date.
QSet<int> dateStyles(const pugi::xml_document &styles);

} // namespace polan::sheet::xlsx
