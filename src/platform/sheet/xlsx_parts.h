#pragma once
// Pieces of an .xlsx package the sheet reader needs: the parts inside the zip, XML
// looked up by local name (writers differ in namespace prefixes), and which cell
// styles show numbers as dates.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <pugixml.hpp>

namespace polan::sheet::xlsx {

// The local name of an element or attribute: "x:sheet" -> "sheet".
QString localName(const char *name);
pugi::xml_node childNamed(pugi::xml_node parent, const char *local);
// The text of every <t> below node, phonetic runs (<rPh>) left out.
QString textOf(pugi::xml_node node);

// The indexes into <cellXfs> of styles.xml whose number format is a date.
QSet<int> dateStyles(const pugi::xml_document &styles);

} // namespace polan::sheet::xlsx
