/*
 * Reads and writes report templates as indented JSON. templateToJson walks the page setup and then
 * each band, writing every object through objectToJson and leaving out values equal to those of a
 * default TextStyle and ReportObject. readTemplate works the other way in a fixed order: the empty
 * check, the parse, the version and shape checks, then the page, then each band with its objects.
 * It stops at the first refusal, with a Chinese message that names the band or object.
 * loadTemplate and templateFromJson wrap it and return an empty template on failure, and
 * saveTemplate hands the bytes to writeFileReplacing.
 */
#include "platform/report/report_file.h"

#include "platform/report/object_kinds.h"

#include "platform/shell/file_errors.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/staged_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace polan::report {

namespace {

// These defaults decide both what objectToJson leaves out and what objectFromJson restores when a
// key is absent. Writer and reader must share them, or a value saved as the default would change
// on load.
const TextStyle kDefaultStyle;
const ReportObject kDefaultObject;
// The file version this program writes; a newer one may hold what it cannot keep.
constexpr int kFileVersion = 1;
// Sizes outside these are typing errors, not paper: a page's side and the least room
// left inside the margins, in mm; the largest letters, in points.
constexpr double kLeastPageSide = 10;
constexpr double kLargestPageSide = 5000;
constexpr double kLeastContent = 10;
constexpr double kLargestFontSize = 500;
// The widest line or frame the designer draws, mm.
constexpr double kLargestLineWidth = 5;

// Center is tested before right, so an alignment carrying both is named center; anything else,
// justify included, is written as left.
QString horizontalName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// Top wins over bottom; vertical center, or no vertical flag at all, is named middle.
QString verticalName(Qt::Alignment a)
{
    if (a & Qt::AlignTop)
        return QStringLiteral("top");
    if (a & Qt::AlignBottom)
        return QStringLiteral("bottom");
    return QStringLiteral("middle");
}

// Unknown or missing names fall back to left and vertical center, the same values objectToJson
// leaves out, so an absent key reads back as written.
Qt::Alignment alignmentFrom(const QString &h, const QString &v)
{
    Qt::Alignment a = h == QLatin1String("center")  ? Qt::AlignHCenter
                      : h == QLatin1String("right") ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    a |= v == QLatin1String("top") ? Qt::AlignTop : v == QLatin1String("bottom") ? Qt::AlignBottom : Qt::AlignVCenter;
    return a;
}

QJsonArray rectToJson(const QRectF &r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; }

// A number from the file when it is one and lies in [least, most].
bool numberIn(const QJsonValue &v, double least, double most, double *out)
{
    // A string, boolean or missing value fails, and so does a number outside the bounds. On
    // failure *out keeps what it held, which lineWidthFrom relies on.
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < least || v.toDouble() > most)
        return false;
    *out = v.toDouble();
    return true;
}

// A line or frame width from the file, the default when it has none.
bool lineWidthFrom(const QJsonObject &j, const char *key, double fallback, double *out)
{
    *out = fallback;
    // A missing key succeeds with the fallback. A present key that is not a number in [0, 5]
    // fails, and *out still holds the fallback.
    return !j.contains(QLatin1String(key)) || numberIn(j.value(QLatin1String(key)), 0, kLargestLineWidth, out);
}

// An object's place and size within its band: four numbers, none further from the
// band's corner than a page is large (a line may run up or left: its size may be
// negative).
bool rectFromJson(const QJsonValue &v, QRectF *rect)
{
    const QJsonArray a = v.toArray();
    double n[4] = {};
    // The size test runs inside the loop, so a missing rect fails at once, because toArray gives
    // an empty array. For example, [10, 5, -20, 0] is accepted and [10, 5, 6000, 0] is refused.
    for (int i = 0; i < 4; ++i)
        if (a.size() != 4 || !numberIn(a.at(i), -kLargestPageSide, kLargestPageSide, &n[i]))
            return false;
    *rect = QRectF(n[0], n[1], n[2], n[3]);
    return true;
}

// The letters are written in the order l, t, r, b. No sides gives an empty string, and
// objectToJson writes the key only when a side is set.
QString frameText(const Frame &f)
{
    QString s;
    if (f.left)
        s += QLatin1Char('l');
    if (f.top)
        s += QLatin1Char('t');
    if (f.right)
        s += QLatin1Char('r');
    if (f.bottom)
        s += QLatin1Char('b');
    return s;
}

QJsonObject objectToJson(const ReportObject &o)
{
    QJsonObject j;
    const ObjectKindTraits &traits = traitsOf(o.kind);
    j.insert("kind", QLatin1String(traits.fileName));
    if (!o.name.isEmpty())
        j.insert("name", o.name);
    j.insert("rect", rectToJson(o.geometry));
    // Kinds without text keep only kind, name, rect and lineWidth; their text, format and style
    // are not written.
    if (!traits.hasText) {
        if (o.lineWidth != kDefaultObject.lineWidth)
            j.insert("lineWidth", o.lineWidth);
        return j;
    }
    j.insert("text", o.text);
    if (!o.format.isEmpty())
        j.insert("format", o.format);
    if (o.stretch)
        j.insert("stretch", true);
    const TextStyle &s = o.style;
    if (!s.fontFamily.isEmpty())
        j.insert("font", s.fontFamily);
    if (s.fontSize != kDefaultStyle.fontSize)
        j.insert("size", s.fontSize);
    if (s.bold)
        j.insert("bold", true);
    if (s.italic)
        j.insert("italic", true);
    if (s.underline)
        j.insert("underline", true);
    // The alignment keys appear only when they differ from left and middle, the values
    // alignmentFrom gives for a missing key.
    if (horizontalName(s.alignment) != QLatin1String("left"))
        j.insert("align", horizontalName(s.alignment));
    if (verticalName(s.alignment) != QLatin1String("middle"))
        j.insert("valign", verticalName(s.alignment));
    if (s.wordWrap)
        j.insert("wrap", true);
    if (s.frame.any())
        j.insert("frame", frameText(s.frame));
    // The frame width is written even when no side is set, so a width chosen before any side
    // survives a save.
    if (s.frame.width != kDefaultStyle.frame.width)
        j.insert("frameWidth", s.frame.width);
    return j;
}

// What a refusal calls an object: its band and its name, or without one its number in
// the band and its kind (when known).
QString objectTitle(const QString &band, int number, const QString &name, const ObjectKindTraits *traits)
{
    if (!name.isEmpty())
        return QStringLiteral("%1中的报表对象“%2”").arg(band, name);
    // Without a name the object is called by band and 1-based number, with its kind's caption in
    // brackets when the kind is known.
    const QString numbered = QStringLiteral("%1中的第%2个报表对象").arg(band).arg(number);
    return traits ? numbered + QStringLiteral("（%1）").arg(QString::fromUtf8(traits->caption)) : numbered;
}

// An object of a kind this program does not know is refused, not read as a text:
// saving it back would lose what it was. band and number (1-based) name it in refusals.
bool objectFromJson(const QJsonObject &j, const QString &band, int number, ReportObject &o, QString *error)
{
    // The name is read before the kind check, so the refusal for an unknown kind can already name
    // the object.
    const QString kind = j.value("kind").toString();
    const ObjectKindTraits *traits = traitsNamed(kind);
    o.name = j.value("name").toString();
    const QString title = objectTitle(band, number, o.name, traits);
    if (!traits) {
        *error = QStringLiteral("%1是本程序不认识的报表对象类型“%2”").arg(title, kind);
        return false;
    }
    o.kind = traits->kind;
    if (!rectFromJson(j.value("rect"), &o.geometry)) {
        *error = title + QStringLiteral("的位置或大小不正确");
        return false;
    }
    // Both widths are read for every kind. A bad value refuses the whole template, while a bad
    // font size below is only reset.
    if (!lineWidthFrom(j, "lineWidth", kDefaultObject.lineWidth, &o.lineWidth)
        || !lineWidthFrom(j, "frameWidth", kDefaultStyle.frame.width, &o.style.frame.width)) {
        *error = title + QStringLiteral("的线宽不正确");
        return false;
    }
    o.text = j.value("text").toString();
    o.format = j.value("format").toString();
    o.stretch = j.value("stretch").toBool();
    TextStyle &s = o.style;
    s.fontFamily = j.value("font").toString();
    // A missing or non-numeric size gives the default. A size outside (0, 500] is also silently
    // replaced by the default instead of refusing the file.
    s.fontSize = j.value("size").toDouble(kDefaultStyle.fontSize);
    if (!(s.fontSize > 0 && s.fontSize <= kLargestFontSize))
        s.fontSize = kDefaultStyle.fontSize;
    s.bold = j.value("bold").toBool();
    s.italic = j.value("italic").toBool();
    s.underline = j.value("underline").toBool();
    s.alignment = alignmentFrom(j.value("align").toString(), j.value("valign").toString());
    s.wordWrap = j.value("wrap").toBool();
    const QString frame = j.value("frame").toString();
    // "all" sets all four sides. Otherwise each letter present turns its side on, in any order:
    // "bl" is left and bottom, and other letters are ignored.
    if (frame == QLatin1String("all"))
        s.frame.setAll(true);
    s.frame.left |= frame.contains(QLatin1Char('l'));
    s.frame.top |= frame.contains(QLatin1Char('t'));
    s.frame.right |= frame.contains(QLatin1Char('r'));
    s.frame.bottom |= frame.contains(QLatin1Char('b'));
    return true;
}

QString orientationName(QPageLayout::Orientation o)
{
    return o == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

} // namespace

QByteArray templateToJson(const ReportTemplate &layout)
{
    QJsonObject page;
    const PageSetup &p = layout.page;
    // A standard size is stored by its QPageSize key, which pageSizeFromJson matches back by
    // scanning every id; a custom size stores "custom" plus width and height.
    page.insert("size", p.size == QPageSize::Custom ? QStringLiteral("custom") : QPageSize(p.size).key());
    if (p.size == QPageSize::Custom)
        page.insert("customSize", QJsonArray{p.customSize.width(), p.customSize.height()});
    page.insert("orientation", orientationName(p.orientation));
    page.insert("margins", QJsonArray{p.margins.left(), p.margins.top(), p.margins.right(), p.margins.bottom()});

    QJsonArray bands;
    for (const Band &band : layout.bands) {
        QJsonObject b;
        b.insert("kind", bandKindName(band.kind));
        if (!band.name.isEmpty())
            b.insert("name", band.name);
        b.insert("height", band.height);
        if (!band.dataLink.isEmpty())
            b.insert("link", band.dataLink);
        if (band.keepWithNext)
            b.insert("keepWithNext", true);
        // Both keys are written together, only for a band bound to its master; the reader refuses
        // a band that carries just one.
        if (band.boundToMaster()) {
            b.insert("masterKey", band.masterKey);
            b.insert("detailKey", band.detailKey);
        }
        QJsonArray objects;
        for (const ReportObject &o : band.objects)
            objects.append(objectToJson(o));
        b.insert("objects", objects);
        bands.append(b);
    }
    QJsonObject root;
    // The version key also marks the file as a template: readTemplate refuses a file without it.
    root.insert("polanReport", kFileVersion);
    root.insert("page", page);
    root.insert("bands", bands);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {

bool pageSizeFromJson(const QJsonObject &page, PageSetup &p)
{
    const QString sizeKey = page.value("size").toString();
    // Each custom side must lie in [10, 5000] mm, and a missing or short customSize array fails.
    if (sizeKey == QLatin1String("custom")) {
        const QJsonArray s = page.value("customSize").toArray();
        double width = 0;
        double height = 0;
        p.size = QPageSize::Custom;
        if (s.size() != 2 || !numberIn(s.at(0), kLeastPageSide, kLargestPageSide, &width)
            || !numberIn(s.at(1), kLeastPageSide, kLargestPageSide, &height))
            return false;
        p.customSize = QSizeF(width, height);
        return true;
    }
    // Custom is skipped in the scan, so only the literal "custom" selects it; a key matching no id
    // fails.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (id != QPageSize::Custom && QPageSize(QPageSize::PageSizeId(id)).key() == sizeKey) {
            p.size = QPageSize::PageSizeId(id);
            return true;
        }
    return false;
}

bool pageFromJson(const QJsonObject &page, PageSetup &p, QString *error)
{
    if (!pageSizeFromJson(page, p)) {
        *error = QStringLiteral("页面大小缺失或不正确");
        return false;
    }
    // Any value but "landscape", a missing one included, reads as portrait.
    p.orientation = page.value("orientation").toString() == QLatin1String("landscape") ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait;
    const QJsonArray m = page.value("margins").toArray();
    double side[4] = {};
    for (int i = 0; i < 4; ++i)
        if (m.size() != 4 || !numberIn(m.at(i), 0, kLargestPageSide, &side[i])) {
            *error = QStringLiteral("页边距缺失或不正确");
            return false;
        }
    p.margins = QMarginsF(side[0], side[1], side[2], side[3]);
    // Each margin passes on its own in [0, 5000], yet together the margins must leave at least 10
    // mm each way. For example, a content rectangle 9 mm wide is refused.
    const QRectF content = p.contentRectMm();
    if (content.width() < kLeastContent || content.height() < kLeastContent) {
        *error = QStringLiteral("页边距太大，页面上没有留下打印的地方");
        return false;
    }
    return true;
}

// index (0-based) names the band in refusals, with its title once its kind is known.
bool bandFromJson(const QJsonObject &b, int index, Band &band, QString *error)
{
    const QString kind = b.value("kind").toString();
    band.name = b.value("name").toString();
    if (!bandKindFromName(kind, &band.kind)) {
        // Until the kind is known, the band is called by its 1-based position and, when it has
        // one, its name.
        const QString place = QStringLiteral("第%1栏").arg(index + 1);
        *error = (band.name.isEmpty() ? place : place + QStringLiteral("“%1”").arg(band.name))
                 + QStringLiteral("是本程序不认识的栏类型“%1”").arg(kind);
        return false;
    }
    // Refusals from here on use the band's placed title. numberIn admits a height of 0, so the
    // extra test refuses it.
    const QString title = band.placedTitle(index);
    // A band may be taller than its page (the designer allows it; it prints as it fits),
    // not larger than any paper.
    if (!numberIn(b.value("height"), 0, kLargestPageSide, &band.height) || band.height <= 0) {
        *error = title + QStringLiteral("的高度缺失或不正确");
        return false;
    }
    band.dataLink = b.value("link").toString();
    band.keepWithNext = b.value("keepWithNext").toBool();
    band.masterKey = b.value("masterKey").toString();
    band.detailKey = b.value("detailKey").toString();
    // The message names the key that is set and the one that is missing.
    if (band.halfBound()) {
        const bool masterSet = !band.masterKey.isEmpty();
        *error = QStringLiteral("%1只设置了%2“%3”，没有设置%4")
                     .arg(title, masterSet ? QStringLiteral("主数据字段") : QStringLiteral("明细关联字段"),
                          masterSet ? band.masterKey : band.detailKey,
                          masterSet ? QStringLiteral("明细关联字段") : QStringLiteral("主数据字段"));
        return false;
    }
    // A missing objects key reads as an empty array, so a band without objects is valid. Each
    // object's number is the count read so far plus one.
    for (const QJsonValue &ov : b.value("objects").toArray()) {
        ReportObject o;
        if (!objectFromJson(ov.toObject(), title, int(band.objects.size()) + 1, o, error))
            return false;
        band.objects.append(o);
    }
    return true;
}

} // namespace

// why is local because readTemplate always writes its error, while callers here may pass null.
ReportTemplate templateFromJson(const QByteArray &json, QString *error)
{
    QString why;
    ReportTemplate layout;
    if (!readTemplate(json, layout, &why)) {
        if (error)
            *error = why;
        return {};
    }
    return layout;
}

bool readTemplate(const QByteArray &json, ReportTemplate &layout, QString *error)
{
    // A file of only whitespace counts as empty, not as damaged.
    if (json.trimmed().isEmpty()) {
        *error = QStringLiteral("文件是空的");
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // object() gives an empty object for a failed parse or an array root. The array case then
    // fails the version test below as "not a template".
    const QJsonObject root = doc.object();
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("文件不完整或已损坏");
        return false;
    }
    // A missing or non-numeric version reads as 0 and is refused with the other shape failures.
    const int version = root.value("polanReport").toInt(0);
    if (version < 1 || !root.value("bands").isArray() || !root.value("page").isObject()) {
        *error = QStringLiteral("文件不是本程序的报表模板");
        return false;
    }
    // A newer version is refused before the page or any band is read, since this program could not
    // keep what it does not know.
    if (version > kFileVersion) {
        *error = QStringLiteral("模板是更新版本的程序保存的（文件版本%1，本程序只能读到版本%2），请用新版本的程序打开")
                     .arg(version)
                     .arg(kFileVersion);
        return false;
    }
    if (!pageFromJson(root.value("page").toObject(), layout.page, error))
        return false;
    // Bands are read in file order, and each gets its 0-based index for refusal messages.
    for (const QJsonValue &bv : root.value("bands").toArray()) {
        Band band;
        if (!bandFromJson(bv.toObject(), int(layout.bands.size()), band, error))
            return false;
        layout.bands.append(band);
    }
    return true;
}

ReportTemplate loadTemplate(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // After a failed open, exists() tells a missing file from one that cannot be opened.
        if (error)
            *error = file.exists() ? QStringLiteral("文件打不开") : QStringLiteral("文件不存在");
        return {};
    }
    return templateFromJson(file.readAll(), error);
}

QString unreadableTemplateMessage(const QString &path, const QString &reason)
{
    const QFileInfo info(path);
    return QStringLiteral("报表模板文件“%1”无法读取：%2。\n\n原来的模板没有被改动。要恢复程序自带的模板，"
                          "请把程序文件夹“%3”中的同名文件复制到“%4”，覆盖这个文件。")
        .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(deliveredTemplateFolder()),
             QDir::toNativeSeparators(info.absolutePath()));
}

QString deliveredTemplateFolder() { return programFolder() + QStringLiteral("report/delivered"); }

bool saveTemplate(const ReportTemplate &layout, const QString &path, QString *error)
{
    // Saved once the new file is in place and its name on the disk.
    const QByteArray json = templateToJson(layout);
    // Only a write of every byte counts as success, so a short write fails the save.
    if (writeFileReplacing(path, [&json](QIODevice &file) { return file.write(json) == json.size(); }))
        return true;
    if (error)
        *error = fileWriteReason(path);
    return false;
}

} // namespace polan::report
