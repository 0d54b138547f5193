#include "platform/report/pdf_rare_text.h"

#include "platform/report/pdf_objects.h"
#include "platform/report/report_render.h"

#include <QBitArray>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <optional>

namespace polan::report {

namespace {

// The glyph codes (two bytes) a ToUnicode map already tells.
QBitArray mappedCodes(const QByteArray &cmap)
{
    QBitArray codes(0x10000);
    static const QRegularExpression block(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]+)>|\\[|\\]"));
    // A code past two bytes (or too long to read) maps no glyph of the subset.
    auto codeAt = [](const QStringList &tokens, int i) {
        bool ok = false;
        const uint code = tokens.value(i).mid(1, tokens.value(i).size() - 2).toUInt(&ok, 16);
        return ok ? qint64(code) : std::numeric_limits<qint64>::max();
    };
    for (auto blocks = block.globalMatch(QString::fromLatin1(cmap)); blocks.hasNext();) {
        const QRegularExpressionMatch b = blocks.next();
        const bool ranges = b.captured(1) == QLatin1String("bfrange");
        QStringList tokens;
        for (auto t = token.globalMatch(b.captured(2)); t.hasNext();)
            tokens << t.next().captured(0);
        for (int i = 0; i < tokens.size();) {
            const qint64 from = codeAt(tokens, i);
            const qint64 to = ranges ? qMin<qint64>(codeAt(tokens, i + 1), codes.size() - 1) : from;
            for (qint64 code = from; code <= to && code < codes.size(); ++code)
                codes.setBit(int(code));
            i += ranges ? 3 : 2;
            if (ranges && tokens.value(i - 1) == QLatin1String("["))
                while (i < tokens.size() && tokens[i - 1] != QLatin1String("]"))
                    ++i;
        }
    }
    return codes;
}

constexpr int kGlyphPixels = 64;

// The glyph's shape as black and white pixels, on its baseline.
QImage glyphImage(QRawFont font, quint32 glyph)
{
    font.setPixelSize(kGlyphPixels);
    QImage image(kGlyphPixels * 5 / 4, kGlyphPixels * 5 / 4, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.translate(kGlyphPixels / 8, kGlyphPixels);
    painter.drawPath(font.pathForGlyph(glyph));
    return image;
}

// The share of inked pixels the two images do not have in common: 0 for the same shape.
double difference(const QImage &a, const QImage &b)
{
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *pa = a.constScanLine(y);
        const uchar *pb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            inked += (pa[x] | pb[x]) != 0;
            differing += (pa[x] != 0) != (pb[x] != 0);
        }
    }
    return inked == 0 ? 1.0 : double(differing) / inked;
}

// The same glyph written anew into the embedded subset may differ from the face's by
// rounding at its edges; another character differs in whole strokes.
constexpr double kSameShape = 0.1;

struct RareShape
{
    QImage image;
    char32_t character;
};

QByteArray utf16Hex(char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    QByteArray hex;
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// "<code> <text>" lines for the subset's glyphs that show one of the rare characters
// and that the map leaves out.
QByteArrayList rareEntries(const QByteArray &fontData, const QByteArray &cmap, const QVector<RareShape> &shapes)
{
    const QRawFont subset(fontData, kGlyphPixels);
    const QByteArray maxp = subset.isValid() ? subset.fontTable("maxp") : QByteArray();
    if (maxp.size() < 6)
        return {};
    const int glyphs = qFromBigEndian<quint16>(maxp.constData() + 4);
    const QBitArray mapped = mappedCodes(cmap);
    QByteArrayList entries;
    for (int glyph = 1; glyph < glyphs; ++glyph) {
        if (glyph < mapped.size() && mapped.testBit(glyph))
            continue;
        const QImage image = glyphImage(subset, quint32(glyph));
        double best = kSameShape;
        std::optional<char32_t> character;
        for (const RareShape &shape : shapes) {
            const double d = difference(image, shape.image);
            if (d < best) {
                best = d;
                character = shape.character;
            }
        }
        if (character)
            entries << "<" + QByteArray::number(glyph, 16).rightJustified(4, '0').toUpper() + "> <"
                           + utf16Hex(*character) + ">";
    }
    return entries;
}

// The map with the entries added before its end, a hundred to a block as the format wants.
QByteArray withEntries(const QByteArray &cmap, const QByteArrayList &entries)
{
    const qsizetype end = cmap.lastIndexOf("endcmap");
    if (end < 0)
        return {};
    QByteArray blocks;
    for (qsizetype i = 0; i < entries.size(); i += 100) {
        const QByteArrayList part = entries.mid(i, 100);
        blocks += QByteArray::number(part.size()) + " beginbfchar\n" + part.join('\n') + "\nendbfchar\n";
    }
    return cmap.left(end) + blocks + cmap.mid(end);
}

// The same face as loaded plainly, without the bold Qt makes up for a face that has
// none; nothing where the font system gives another face for it.
std::optional<QRawFont> plainFace(const QRawFont &face)
{
    QFont font(face.familyName());
    font.setStyleName(face.styleName());
    const QRawFont plain = QRawFont::fromFont(font);
    if (!plain.isValid() || plain.familyName() != face.familyName() || plain.styleName() != face.styleName()
        || plain.fontTable("head") != face.fontTable("head"))
        return std::nullopt;
    return plain;
}

// The glyphs that draw the character in the style, from whichever face has it.
void addRareGlyphs(char32_t character, const TextStyle &style, QSet<QString> &seen, QVector<RareGlyph> &found)
{
    const QString one = QString::fromUcs4(&character, 1);
    QTextLayout layout(one, reportFont(style, style.fontSize));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        for (quint32 glyph : run.glyphIndexes()) {
            const QString key = font.familyName() + QLatin1Char('/') + font.styleName() + QLatin1Char('/')
                                + QString::number(glyph) + QLatin1Char('/') + one;
            if (glyph != 0 && !seen.contains(key)) {
                seen.insert(key);
                found.append(RareGlyph{font, glyph, character});
            }
        }
    }
}

} // namespace

QVector<RareGlyph> rareGlyphs(const PreparedReport &report)
{
    // Each character once per style, in the order the pages show them.
    QVector<QPair<int, char32_t>> used;
    QSet<QPair<int, char32_t>> known;
    for (const PreparedPage &page : report.pages) {
        if (!std::any_of(page.texts.cbegin(), page.texts.cend(), [](QChar c) { return c.isHighSurrogate(); }))
            continue;
        for (const DrawItem &item : page.items) {
            if (item.kind != DrawItem::Text || item.style >= report.styles.size())
                continue;
            for (char32_t character : page.text(item).toUcs4()) {
                const QPair<int, char32_t> use(item.style, character);
                if (character >= 0x10000 && !known.contains(use)) {
                    known.insert(use);
                    used.append(use);
                }
            }
        }
    }
    QVector<RareGlyph> found;
    QSet<QString> seen;
    for (const auto &[style, character] : used)
        addRareGlyphs(character, report.styles.at(style), seen, found);
    return found;
}

QByteArray withRareText(const QByteArray &pdf, const QVector<RareGlyph> &glyphs)
{
    if (glyphs.isEmpty())
        return pdf;
    const PdfObjects objects(pdf);
    if (!objects.isValid())
        return pdf;
    QVector<RareShape> shapes;
    for (const RareGlyph &g : glyphs) {
        shapes.append(RareShape{glyphImage(g.font, g.glyph), g.character});
        // Bold made up for a face without one draws its outlines thicker here, while
        // the PDF keeps the plain outline and strokes it.
        const std::optional<QRawFont> plain = plainFace(g.font);
        const QImage plainImage = plain ? glyphImage(*plain, g.glyph) : QImage();
        if (!plainImage.isNull() && plainImage != shapes.last().image)
            shapes.append(RareShape{plainImage, g.character});
    }
    QMap<int, QByteArray> maps;
    for (int number : objects.numbers()) {
        const QByteArray font = objects.dictionary(number);
        if (!font.contains("/Type0"))
            continue;
        const std::optional<int> toUnicode = PdfObjects::reference(font, "/ToUnicode");
        const std::optional<int> descendant = PdfObjects::reference(font, "/DescendantFonts");
        const std::optional<int> descriptor = descendant ? PdfObjects::reference(objects.dictionary(*descendant),
                                                                                 "/FontDescriptor")
                                                         : std::nullopt;
        const std::optional<int> file = descriptor
                                            ? PdfObjects::reference(objects.dictionary(*descriptor), "/FontFile2")
                                            : std::nullopt;
        if (!toUnicode || !file)
            continue;
        const QByteArray cmap = objects.streamData(*toUnicode);
        const QByteArrayList entries = rareEntries(objects.streamData(*file), cmap, shapes);
        const QByteArray updated = entries.isEmpty() ? QByteArray() : withEntries(cmap, entries);
        if (!updated.isEmpty())
            maps.insert(*toUnicode, updated);
    }
    return maps.isEmpty() ? pdf : objects.withStreams(maps);
}

} // namespace polan::report
