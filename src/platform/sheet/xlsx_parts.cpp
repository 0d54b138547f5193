#include "platform/sheet/xlsx_parts.h"

#include <QSet>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace polan::sheet::xlsx {

QString localName(const char *name)
{
    const QString full = QString::fromUtf8(name);
    return full.mid(full.indexOf(QLatin1Char(':')) + 1);
}

bool isNamed(pugi::xml_node node, const char *local)
{
    const char *name = node.name();
    const char *colon = std::strchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node childNamed(pugi::xml_node parent, const char *local)
{
    for (pugi::xml_node child : parent.children()) {
        if (isNamed(child, local))
            return child;
    }
    return {};
}

QString decodedEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    const auto isHex = [](QChar ch) { return ch.isDigit() || (ch.toLower() >= u'a' && ch.toLower() <= u'f'); };
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).mid(i);
        if (rest.size() >= 7 && rest.startsWith(QLatin1String("_x")) && rest.at(6) == u'_'
            && std::all_of(rest.begin() + 2, rest.begin() + 6, isHex)) {
            decoded += QChar(char16_t(rest.mid(2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            decoded += text.at(i);
        }
    }
    return decoded;
}

QString textOf(pugi::xml_node node)
{
    // Walked without recursion: a crafted file may nest elements a hundred thousand deep.
    QString text;
    pugi::xml_node at = node.first_child();
    while (at) {
        const bool isText = isNamed(at, "t");
        if (isText)
            text += decodedEscapes(elementText(at));
        if (!isText && !isNamed(at, "rPh") && at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling())
            at = at.parent();
        at = at == node ? pugi::xml_node() : at.next_sibling();
    }
    return text;
}

namespace {

constexpr size_t PieceSize = 1 << 20;
constexpr size_t None = std::string::npos;
constexpr size_t LongestOpening = 9; // "<![CDATA[", the longest opening told apart
constexpr size_t OpeningShown = 256;

bool hasLocalName(std::string_view name, const char *local)
{
    const size_t colon = name.find(':');
    return name.substr(colon == None ? 0 : colon + 1) == local;
}

bool startsWith(std::string_view text, std::string_view opening) { return text.substr(0, opening.size()) == opening; }

// A document type declaration or another "<!" that is neither a comment nor character
// data: no part of a workbook holds one, and it could declare what the text means.
bool isDeclaration(std::string_view at)
{
    return startsWith(at, "<!") && !startsWith(at, "<!--") && !startsWith(at, "<![CDATA[");
}

// A comment, character data or an instruction: no element starts or ends there.
bool isMarkupFree(std::string_view at) { return startsWith(at, "<!") || startsWith(at, "<?"); }

} // namespace

QString elementText(pugi::xml_node element)
{
    QString text;
    for (pugi::xml_node part : element.children()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            text += QString::fromUtf8(part.value());
    }
    return text;
}

QString constructName(std::string_view opening)
{
    if (startsWith(opening, "<!--"))
        return QStringLiteral("注释");
    if (startsWith(opening, "<![CDATA["))
        return QStringLiteral("CDATA段");
    if (startsWith(opening, "<?"))
        return QStringLiteral("处理指令");
    const size_t end = opening.find_first_of(" >/\t\r\n", 1);
    const std::string name(opening.substr(1, (end == None ? opening.size() : end) - 1));
    return QStringLiteral("元素<%1>").arg(localName(name.c_str()));
}

QString attributeIn(std::string_view opening, const char *name)
{
    const std::string_view wanted(name);
    for (size_t at = opening.find(wanted); at != None; at = opening.find(wanted, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(opening[at - 1])))
            continue;
        size_t p = at + wanted.size();
        while (p < opening.size() && std::isspace(static_cast<unsigned char>(opening[p])))
            ++p;
        if (p >= opening.size() || opening[p] != '=')
            continue;
        p = opening.find_first_of("\"'", p);
        if (p == None)
            return QString();
        const size_t close = opening.find(opening[p], p + 1);
        const std::string value(opening.substr(p + 1, close == None ? None : close - p - 1));
        return QString::fromUtf8(value.c_str());
    }
    return QString();
}

ChildReader::ChildReader(TextSource source) : m_source(std::move(source)) {}

// Drops the text before keep and reads the next piece after the rest; false when the
// text has ended (or cannot be read), and when the rest, a construct the text held does
// not close, is longer than MaxHeld. A piece is at least as long as the text held, so a
// construct spanning many pieces is scanned again only a few times.
bool ChildReader::readMore(size_t keep)
{
    m_text.erase(0, keep);
    if (m_ended)
        return false;
    const size_t held = m_text.size();
    if (held > MaxHeld) {
        m_tooLong = m_ended = true;
        return false;
    }
    const size_t wanted = std::max(PieceSize, held);
    m_text.resize(held + wanted);
    const qsizetype read = m_source(m_text.data() + held, qsizetype(wanted));
    m_text.resize(held + size_t(std::max<qsizetype>(read, 0)));
    if (read <= 0) {
        m_ended = true;
        m_unreadable = read < 0;
    }
    return read > 0;
}

std::string_view ChildReader::tooLong() const { return std::string_view(m_text).substr(0, OpeningShown); }

// Past the end of the construct that starts at lt (a tag, comment, character data or
// instruction); None when the text held stops first.
size_t ChildReader::constructEnd(size_t lt) const
{
    const std::string_view at = std::string_view(m_text).substr(lt);
    if (startsWith(at, "<!--"))
        return textEnd(lt + 4, "-->");
    if (startsWith(at, "<![CDATA["))
        return textEnd(lt + 9, "]]>");
    if (startsWith(at, "<?"))
        return textEnd(lt + 2, "?>");
    return tagEnd(lt);
}

// Past the '>' that closes the tag at tag, quoted attribute values skipped; None when
// the text held stops first.
size_t ChildReader::tagEnd(size_t tag) const
{
    char quote = 0;
    for (size_t p = tag + 1; p < m_text.size(); ++p) {
        const char c = m_text[p];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return p + 1;
        }
    }
    return None;
}

size_t ChildReader::textEnd(size_t from, std::string_view marker) const
{
    const size_t at = m_text.find(marker, from);
    return at == None ? None : at + marker.size();
}

// The element name of the tag at tag (prefix included), as far as the text held goes.
std::string_view ChildReader::tagName(size_t tag) const
{
    const size_t end = m_text.find_first_of(" >/\t\r\n", tag + 1);
    return std::string_view(m_text).substr(tag + 1, (end == None ? m_text.size() : end) - tag - 1);
}

bool ChildReader::finish()
{
    while (readMore(m_text.size())) {}
    m_at = 0;
    return !m_unreadable;
}

// Whether the construct from start to end is short enough to hold; if not, the reader
// stops there, holding its opening.
bool ChildReader::fits(size_t start, size_t end)
{
    if (end - start <= MaxHeld)
        return true;
    m_text.erase(0, start);
    m_tooLong = m_ended = true;
    return false;
}

// Parsed where it lies: the text before the child's end is not looked at again. Character
// data of blanks alone is kept: a blank in a run of its own is part of the cell's text.
bool ChildReader::visitChild(size_t start, size_t end, const std::function<void(pugi::xml_node)> &visit)
{
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    if (!fits(start, end) || !m_child.load_buffer_inplace(m_text.data() + start, end - start, options))
        return false;
    visit(m_child.first_child());
    return true;
}

bool ChildReader::eachChild(const char *parentLocal, const std::function<void(pugi::xml_node)> &visit)
{
    // The parent's start tag, construct by construct.
    size_t from = m_at;
    size_t afterParent = None;
    for (;;) {
        const size_t lt = m_text.find('<', from);
        if (lt == None) {
            if (readMore(m_text.size())) {
                from = 0;
                continue;
            }
            m_at = 0;
            return !m_unreadable; // no such element: nothing to visit
        }
        if (m_text.size() - lt < LongestOpening && !m_ended) {
            if (!readMore(lt) && m_tooLong)
                return false;
            from = 0;
            continue;
        }
        if (isDeclaration(std::string_view(m_text).substr(lt)))
            return false;
        const size_t end = constructEnd(lt);
        if (end == None) {
            if (readMore(lt)) {
                from = 0;
                continue;
            }
            return false; // the text stops inside it, or it is too long
        }
        if (!fits(lt, end))
            return false;
        const char kind = m_text[lt + 1];
        if (kind != '/' && kind != '?' && kind != '!' && hasLocalName(tagName(lt), parentLocal)) {
            afterParent = end;
            break;
        }
        from = end;
    }
    m_at = afterParent;
    if (m_text[afterParent - 2] == '/')
        return true; // empty
    int depth = 0;
    size_t childStart = 0;
    size_t p = afterParent;
    // Reads on when the construct at p is not all held; false when the text ends.
    const auto readOn = [&]() {
        const size_t keep = depth > 0 ? childStart : p;
        const bool more = readMore(keep);
        p -= keep;
        childStart -= std::min(childStart, keep);
        return more;
    };
    for (;;) {
        const size_t lt = m_text.find('<', p);
        if (lt == None) {
            p = m_text.size();
            if (readOn())
                continue;
            return false; // the text stopped inside the element
        }
        p = lt;
        const std::string_view at = std::string_view(m_text).substr(p);
        if (at.size() < LongestOpening && !m_ended) {
            if (!readOn() && m_tooLong)
                return false;
            continue;
        }
        if (isDeclaration(at))
            return false;
        if (startsWith(at, "</") && depth == 0) {
            m_at = p + 2; // the parent ends
            return true;
        }
        const size_t next = constructEnd(p);
        if (next == None) {
            if (readOn())
                continue;
            return false;
        }
        if (isMarkupFree(at)) {
            // inside a child, part of its text for the parser; between children, nothing
            if (depth == 0 && !fits(p, next))
                return false;
        } else if (startsWith(at, "</")) {
            if (--depth == 0 && !visitChild(childStart, next, visit))
                return false;
        } else {
            if (depth == 0)
                childStart = p;
            if (m_text[next - 2] != '/')
                ++depth;
            else if (depth == 0 && !visitChild(childStart, next, visit))
                return false;
        }
        p = next;
    }
}

StylesRead readStyleFormats(ChildReader formats, ChildReader styles, StyleFormats &into)
{
    // The styles first, so only the codes they use are kept, none longer than a code
    // that is refused for its length.
    QVector<int> styleFormats;
    QSet<int> used;
    struct TooManyStyles
    {
    };
    try {
        const bool stylesRead = styles.eachChild("cellXfs", [&](pugi::xml_node xf) {
            if (localName(xf.name()) != QLatin1String("xf"))
                return;
            if (styleFormats.size() == MostCellStyles)
                throw TooManyStyles();
            styleFormats.append(xf.attribute("numFmtId").as_int());
            used.insert(styleFormats.last());
        });
        if (!stylesRead)
            return StylesRead::Unreadable;
    } catch (const TooManyStyles &) {
        return StylesRead::TooMany;
    }
    QHash<int, QString> custom;
    const bool formatsRead = formats.eachChild("numFmts", [&](pugi::xml_node format) {
        const int id = format.attribute("numFmtId").as_int();
        if (localName(format.name()) == QLatin1String("numFmt") && used.contains(id))
            custom.insert(id, QString::fromUtf8(format.attribute("formatCode").value()).left(LongestFormatCode + 1));
    });
    for (int id : std::as_const(styleFormats))
        into.addStyle(id, custom);
    return formatsRead && formats.finish() && styles.finish() ? StylesRead::Read : StylesRead::Unreadable;
}

} // namespace polan::sheet::xlsx
