#include "platform/sheet/xlsx_parts.h"

#include <QRegularExpression>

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

QString textOf(pugi::xml_node node)
{
    QString text;
    for (pugi::xml_node child : node.children()) {
        const QString name = localName(child.name());
        if (name == QLatin1String("t"))
            text += QString::fromUtf8(child.text().get());
        else if (name != QLatin1String("rPh"))
            text += textOf(child);
    }
    return text;
}

namespace {
// Built-in formats: 14-22 the dates and times; 27-31, 36, 50-54, 57 and 58 the East
// Asian dates (年月日), which Chinese spreadsheet programs write by number.
bool isBuiltInDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57
           || id == 58;
}

// A custom format is a date when, after quoted text, [colour] sections and escaped
// characters are removed, it still holds y or d, or m without h or s (mm:ss is time).
bool isDateFormatCode(QString code)
{
    static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.)"));
    code = code.remove(literals).toLower();
    if (code.contains(QLatin1Char('y')) || code.contains(QLatin1Char('d')))
        return true;
    return code.contains(QLatin1Char('m')) && !code.contains(QLatin1Char('h')) && !code.contains(QLatin1Char('s'));
}
} // namespace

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
        if (isBuiltInDate(id) || customDates.contains(id))
            result.insert(index);
        ++index;
    }
    return result;
}

} // namespace polan::sheet::xlsx
