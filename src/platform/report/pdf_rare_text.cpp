#include "platform/report/pdf_rare_text.h"

#include "platform/report/report_render.h"

#include <QGlyphRun>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace polan::report {

namespace {

// The objects of a PDF as Qt writes it: one cross-reference table, no object streams.
class PdfObjects
{
public:
    explicit PdfObjects(const QByteArray &pdf) : m_pdf(pdf) { m_valid = readCrossReferences(); }

    bool isValid() const { return m_valid; }
    QList<int> numbers() const { return m_offsets.keys(); }

    // The object's text up to its stream or its end.
    QByteArray dictionary(int number) const
    {
        const qsizetype start = bodyStart(number);
        if (start < 0)
            return {};
        qsizetype end = m_pdf.indexOf("endobj", start);
        const qsizetype stream = m_pdf.indexOf("stream", start);
        if (stream >= 0 && (end < 0 || stream < end))
            end = stream;
        return end < 0 ? QByteArray() : m_pdf.mid(start, end - start);
    }

    // The number of the object the dictionary's key refers to ("/Key 12 0 R", or the
    // first of an array "/Key [12 0 R]").
    static std::optional<int> reference(const QByteArray &dictionary, const char *key)
    {
        const QRegularExpression pattern(QRegularExpression::escape(QLatin1String(key))
                                         + QStringLiteral("\\s*\\[?\\s*(\\d+)\\s+0\\s+R"));
        const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(dictionary));
        if (!m.hasMatch())
            return std::nullopt;
        return m.captured(1).toInt();
    }

    // The stream's data, inflated where it is compressed; empty when it cannot be read.
    QByteArray streamData(int number) const
    {
        const qsizetype start = bodyStart(number);
        const QByteArray head = dictionary(number);
        if (start < 0 || head.isEmpty() || m_pdf.mid(start + head.size(), 6) != "stream")
            return {};
        const std::optional<qint64> length = streamLength(head);
        qsizetype data = start + head.size() + 6;
        if (m_pdf.mid(data, 2) == "\r\n")
            data += 2;
        else if (m_pdf.mid(data, 1) == "\n")
            data += 1;
        if (!length || *length < 0 || data + *length > m_pdf.size())
            return {};
        const QByteArray raw = m_pdf.mid(data, *length);
        return head.contains("/FlateDecode") ? inflated(raw) : raw;
    }

    // The file with these stream objects replaced, appended as an incremental update.
    QByteArray withStreams(const QMap<int, QByteArray> &streams) const
    {
        QByteArray out = m_pdf;
        if (!out.endsWith('\n'))
            out += '\n';
        QMap<int, qsizetype> offsets;
        for (auto it = streams.cbegin(); it != streams.cend(); ++it) {
            offsets.insert(it.key(), out.size());
            out += QByteArray::number(it.key()) + " 0 obj\n<< /Length " + QByteArray::number(it.value().size())
                   + " >>\nstream\n" + it.value() + "\nendstream\nendobj\n";
        }
        const qsizetype table = out.size();
        out += "xref\n0 1\n0000000000 65535 f \n";
        for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
            out += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(it.value()).rightJustified(10, '0')
                   + " 00000 n \n";
        out += "trailer\n<<" + m_trailer + " /Prev " + QByteArray::number(m_table) + " >>\nstartxref\n"
               + QByteArray::number(table) + "\n%%EOF\n";
        return out;
    }

private:
    bool readCrossReferences()
    {
        const qsizetype start = m_pdf.lastIndexOf("startxref");
        if (start < 0)
            return false;
        bool ok = false;
        m_table = m_pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok || m_table <= 0 || m_pdf.mid(m_table, 4) != "xref")
            return false;
        qsizetype at = m_pdf.indexOf('\n', m_table) + 1;
        while (at > 0 && at < m_pdf.size() && !m_pdf.mid(at).startsWith("trailer")) {
            const qsizetype lineEnd = m_pdf.indexOf('\n', at);
            const QList<QByteArray> head = m_pdf.mid(at, lineEnd - at).trimmed().split(' ');
            if (lineEnd < 0 || head.size() != 2)
                return false;
            const int first = head[0].toInt();
            const int count = head[1].toInt();
            at = lineEnd + 1;
            for (int i = 0; i < count; ++i, at += 20) {
                const QByteArray entry = m_pdf.mid(at, 20);
                if (entry.size() != 20)
                    return false;
                if (entry.at(17) == 'n')
                    m_offsets.insert(first + i, entry.left(10).toLongLong());
            }
        }
        const qsizetype open = m_pdf.indexOf("<<", at);
        const qsizetype close = m_pdf.lastIndexOf(">>", start);
        if (open < 0 || close <= open)
            return false;
        m_trailer = m_pdf.mid(open + 2, close - open - 2);
        // A file that is already an update, or has no catalogue, is not one Qt wrote.
        return !m_trailer.contains("/Prev") && m_trailer.contains("/Root");
    }

    qsizetype bodyStart(int number) const
    {
        const auto it = m_offsets.constFind(number);
        if (it == m_offsets.constEnd())
            return -1;
        const QByteArray head = QByteArray::number(number) + " 0 obj";
        return m_pdf.mid(*it, head.size()) == head ? *it + head.size() : -1;
    }

    std::optional<qint64> streamLength(const QByteArray &head) const
    {
        static const QRegularExpression length(QStringLiteral("/Length\\s+(\\d+)(\\s+0\\s+R)?"));
        const QRegularExpressionMatch m = length.match(QString::fromLatin1(head));
        if (!m.hasMatch())
            return std::nullopt;
        if (m.captured(2).isEmpty())
            return m.captured(1).toLongLong();
        bool ok = false;
        const qint64 value = dictionary(m.captured(1).toInt()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }

    // zlib data; qUncompress wants its length first and grows past a short guess.
    static QByteArray inflated(const QByteArray &raw)
    {
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(qMin<qint64>(raw.size() * 4LL, 1 << 26)), sized.data());
        return qUncompress(sized + raw);
    }

    const QByteArray &m_pdf;
    QMap<int, qint64> m_offsets;
    qint64 m_table = 0;
    QByteArray m_trailer;
    bool m_valid = false;
};

// The character codes a ToUnicode map already tells.
QSet<int> mappedCodes(const QByteArray &cmap)
{
    QSet<int> codes;
    static const QRegularExpression block(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]+)>|\\[|\\]"));
    for (auto blocks = block.globalMatch(QString::fromLatin1(cmap)); blocks.hasNext();) {
        const QRegularExpressionMatch b = blocks.next();
        const bool ranges = b.captured(1) == QLatin1String("bfrange");
        QStringList tokens;
        for (auto t = token.globalMatch(b.captured(2)); t.hasNext();)
            tokens << t.next().captured(0);
        for (int i = 0; i < tokens.size();) {
            const int from = tokens[i].mid(1, tokens[i].size() - 2).toInt(nullptr, 16);
            if (!ranges) {
                codes.insert(from);
                i += 2;
                continue;
            }
            const int to = tokens.value(i + 1).mid(1, tokens.value(i + 1).size() - 2).toInt(nullptr, 16);
            for (int code = from; code <= to && code - from < 65536; ++code)
                codes.insert(code);
            i += 3;
            if (tokens.value(i - 1) == QLatin1String("["))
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
    const QSet<int> mapped = mappedCodes(cmap);
    QByteArrayList entries;
    for (int glyph = 1; glyph < glyphs; ++glyph) {
        if (mapped.contains(glyph))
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
