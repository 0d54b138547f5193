#include "platform/sheet/xlsx_parts.h"

#include "platform/sheet/number_formats.h"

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

// The element name of the tag whose '<' is at tag (prefix included).
QByteArray tagName(const char *tag, const char *end)
{
    const char *p = tag + 1;
    while (p < end && *p != ' ' && *p != '>' && *p != '/' && *p != '\t' && *p != '\r' && *p != '\n')
        ++p;
    return QByteArray(tag + 1, int(p - tag - 1));
}

// Past the '>' that closes the tag at tag, quoted attribute values skipped; end when
// the text stops first.
const char *pastTag(const char *tag, const char *end)
{
    char quote = 0;
    for (const char *p = tag + 1; p < end; ++p) {
        if (quote) {
            if (*p == quote)
                quote = 0;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '>') {
            return p + 1;
        }
    }
    return end;
}

const char *pastText(const char *from, const char *end, const char *marker)
{
    const QByteArrayView rest(from, end - from);
    const qsizetype at = rest.indexOf(QByteArrayView(marker));
    return at < 0 ? end : from + at + qstrlen(marker);
}

bool hasLocalName(const QByteArray &name, const char *local)
{
    const int colon = name.indexOf(':');
    return name.mid(colon + 1) == local;
}

} // namespace

bool forEachChild(const QByteArray &xml, const char *parentLocal, const std::function<void(pugi::xml_node)> &visit)
{
    const char *p = xml.constData();
    const char *const end = p + xml.size();
    // The parent's start tag.
    for (;;) {
        p = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
        if (!p)
            return true; // no such element: nothing to visit
        if (p + 1 < end && p[1] != '/' && p[1] != '?' && p[1] != '!' && hasLocalName(tagName(p, end), parentLocal))
            break;
        ++p;
    }
    const char *afterParent = pastTag(p, end);
    if (afterParent[-2] == '/')
        return true; // empty
    p = afterParent;
    pugi::xml_document fragment;
    int depth = 0;
    const char *childStart = nullptr;
    while (p < end) {
        p = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
        if (!p)
            break;
        const QByteArrayView at(p, end - p);
        if (at.startsWith("<!--")) {
            p = pastText(p, end, "-->");
        } else if (at.startsWith("<![CDATA[")) {
            p = pastText(p, end, "]]>");
        } else if (at.startsWith("<?") || at.startsWith("<!")) {
            p = pastTag(p, end);
        } else if (at.startsWith("</")) {
            if (depth == 0)
                return true; // the parent ends
            p = pastTag(p, end);
            if (--depth == 0) {
                if (!fragment.load_buffer(childStart, size_t(p - childStart)))
                    return false;
                visit(fragment.first_child());
            }
        } else {
            if (depth == 0)
                childStart = p;
            p = pastTag(p, end);
            if (p[-2] != '/') {
                ++depth;
            } else if (depth == 0) {
                if (!fragment.load_buffer(childStart, size_t(p - childStart)))
                    return false;
                visit(fragment.first_child());
            }
        }
    }
    return false; // the text stopped inside the element
}

QSet<int> dateStyles(const pugi::xml_document &styles)
{
    const pugi::xml_node sheet = childNamed(styles, "styleSheet");
    QSet<int> customDates;
    for (pugi::xml_node format : childNamed(sheet, "numFmts").children()) {
        if (isDateFormatCode(QString::fromUtf8(format.attribute("formatCode").value())))
            customDates.insert(format.attribute("numFmtId").as_int());
    }
    QSet<int> result;
    int index = 0;
    for (pugi::xml_node xf : childNamed(sheet, "cellXfs").children()) {
        if (localName(xf.name()) != QLatin1String("xf"))
            continue;
        const int id = xf.attribute("numFmtId").as_int();
        if (isBuiltInDateFormat(id) || customDates.contains(id))
            result.insert(index);
        ++index;
    }
    return result;
}

} // namespace polan::sheet::xlsx
