#include "platform/sheet/xlsx_parts.h"

#include <QSet>
#include <algorithm>

namespace polan::sheet::xlsx {

QString localName(const char *name)
{
    const QString full = QString::fromUtf8(name);
    return full.mid(full.indexOf(QLatin1Char(':')) + 1);
}

pugi::xml_node childNamed(pugi::xml_node parent, const char *local)
{
    const QString wanted = QString::fromLatin1(local);
    for (pugi::xml_node child : parent.children()) {
        if (localName(child.name()) == wanted)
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
        const QString name = localName(at.name());
        if (name == QLatin1String("t"))
            text += decodedEscapes(QString::fromUtf8(at.text().get()));
        if (name != QLatin1String("t") && name != QLatin1String("rPh") && at.first_child()) {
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

bool hasLocalName(std::string_view name, const char *local)
{
    const size_t colon = name.find(':');
    return name.substr(colon == None ? 0 : colon + 1) == local;
}

} // namespace

ChildReader::ChildReader(TextSource source) : m_source(std::move(source)) {}

// Drops the text before keep and reads the next piece after the rest; false when the
// text has ended (or cannot be read). A piece is at least as long as the text held, so
// a construct spanning many pieces is scanned again only a few times.
bool ChildReader::readMore(size_t keep)
{
    m_text.erase(0, keep);
    if (m_ended)
        return false;
    const size_t held = m_text.size();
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

bool ChildReader::eachChild(const char *parentLocal, const std::function<void(pugi::xml_node)> &visit)
{
    // The parent's start tag.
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
        const size_t end = tagEnd(lt);
        if (end == None && readMore(lt)) {
            from = 0;
            continue;
        }
        const size_t tag = end == None ? 0 : lt; // where the text held has moved it
        const char kind = tag + 1 < m_text.size() ? m_text[tag + 1] : '/';
        if (kind != '/' && kind != '?' && kind != '!' && hasLocalName(tagName(tag), parentLocal)) {
            afterParent = end;
            break;
        }
        from = tag + 1;
    }
    if (afterParent == None)
        return false; // the text stopped inside the parent's tag
    m_at = afterParent;
    if (m_text[afterParent - 2] == '/')
        return true; // empty
    pugi::xml_document fragment;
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
        if (at.size() < 9 && !m_ended) { // "<![CDATA[" is the longest opening told apart
            readOn();
            continue;
        }
        size_t next;
        if (at.substr(0, 4) == "<!--") {
            next = textEnd(p, "-->");
        } else if (at.substr(0, 9) == "<![CDATA[") {
            next = textEnd(p, "]]>");
        } else if (at.substr(0, 2) == "</" && depth == 0) {
            m_at = p + 2; // the parent ends
            return true;
        } else {
            next = tagEnd(p);
        }
        if (next == None) {
            if (readOn())
                continue;
            return false;
        }
        if (at.substr(0, 2) == "<?" || at.substr(0, 2) == "<!") {
            // a comment, character data, a declaration or an instruction: nothing to count
        } else if (at.substr(0, 2) == "</") {
            if (--depth == 0) {
                if (!fragment.load_buffer(m_text.data() + childStart, next - childStart))
                    return false;
                visit(fragment.first_child());
            }
        } else {
            if (depth == 0)
                childStart = p;
            if (m_text[next - 2] != '/') {
                ++depth;
            } else if (depth == 0) {
                if (!fragment.load_buffer(m_text.data() + childStart, next - childStart))
                    return false;
                visit(fragment.first_child());
            }
        }
        p = next;
    }
}

bool readStyleFormats(ChildReader formats, ChildReader styles, StyleFormats &into)
{
    // The styles first, so only the codes they use are kept, none longer than a code
    // that is refused for its length.
    QVector<int> styleFormats;
    QSet<int> used;
    const bool stylesRead = styles.eachChild("cellXfs", [&](pugi::xml_node xf) {
        if (localName(xf.name()) != QLatin1String("xf"))
            return;
        styleFormats.append(xf.attribute("numFmtId").as_int());
        used.insert(styleFormats.last());
    });
    QHash<int, QString> custom;
    const bool formatsRead = formats.eachChild("numFmts", [&](pugi::xml_node format) {
        const int id = format.attribute("numFmtId").as_int();
        if (localName(format.name()) == QLatin1String("numFmt") && used.contains(id))
            custom.insert(id, QString::fromUtf8(format.attribute("formatCode").value()).left(LongestFormatCode + 1));
    });
    for (int id : std::as_const(styleFormats))
        into.addStyle(id, custom);
    return formatsRead && stylesRead && formats.finish() && styles.finish();
}

} // namespace polan::sheet::xlsx
