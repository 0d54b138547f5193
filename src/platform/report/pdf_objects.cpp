/*
 * Reads a PDF held by reference and lets callers replace some of its streams without rewriting the
 * file. The constructor parses once: it follows the last startxref to a single cross-reference
 * table, records the offset of each in-use object and keeps the trailer's text. The other methods
 * rely on that state. They check that an object's offset really starts "N 0 obj", cut out its
 * dictionary text and stream bytes, and inflating Flate data where needed. withStreams appends new
 * copies of the given objects with a table and trailer chained to the old one by /Prev.
 */
#include "platform/report/pdf_objects.h"

#include <QRegularExpression>
#include <QtEndian>

#include <limits>

namespace polan::report {

namespace {

// zlib data; qUncompress wants its length first and grows past a short guess.
QByteArray inflated(const QByteArray &raw)
{
    QByteArray sized(4, '\0');
    // qUncompress reads a 4-byte big-endian expected size before the zlib data. The guess is four
    // times the raw size, capped at 1 << 26, so 1000 compressed bytes announce 4000.
    qToBigEndian<quint32>(quint32(qMin<qint64>(raw.size() * 4LL, 1 << 26)), sized.data());
    return qUncompress(sized + raw);
}

} // namespace

PdfObjects::PdfObjects(const QByteArray &pdf) : m_pdf(pdf) { m_valid = readCrossReferences(); }

QByteArray PdfObjects::dictionary(int number) const
{
    const qsizetype start = bodyStart(number);
    if (start < 0)
        return {};
    // The object ends at whichever comes first, "endobj" or its "stream" keyword, so a stream
    // object yields only its dictionary.
    qsizetype end = m_pdf.indexOf("endobj", start);
    const qsizetype stream = m_pdf.indexOf("stream", start);
    if (stream >= 0 && (end < 0 || stream < end))
        end = stream;
    return end < 0 ? QByteArray() : m_pdf.mid(start, end - start);
}

std::optional<int> PdfObjects::reference(const QByteArray &dictionary, const char *key)
{
    // The generation must be 0. For "/ToUnicode 12 0 R" or "/DescendantFonts [12 0 R]", capture 1
    // is "12".
    const QRegularExpression pattern(QRegularExpression::escape(QLatin1String(key))
                                     + QStringLiteral("\\s*\\[?\\s*(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(dictionary));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

QByteArray PdfObjects::streamData(int number) const
{
    const qsizetype start = bodyStart(number);
    const QByteArray head = dictionary(number);
    // The dictionary text must be followed directly by "stream", which fails for objects without a
    // stream.
    if (start < 0 || head.isEmpty() || m_pdf.mid(start + head.size(), 6) != "stream")
        return {};
    const std::optional<qint64> length = streamLength(head);
    qsizetype data = start + head.size() + 6;
    // The keyword's end of line, CRLF or LF, is not part of the data.
    if (m_pdf.mid(data, 2) == "\r\n")
        data += 2;
    else if (m_pdf.mid(data, 1) == "\n")
        data += 1;
    // A missing, negative or too-large length (one running past the file) gives empty rather than
    // a short read.
    if (!length || *length < 0 || *length > m_pdf.size() - data)
        return {};
    const QByteArray raw = m_pdf.mid(data, *length);
    // Any /FlateDecode in the dictionary counts; other filters are returned undecoded.
    return head.contains("/FlateDecode") ? inflated(raw) : raw;
}

QByteArray PdfObjects::withStreams(const QMap<int, QByteArray> &streams) const
{
    QByteArray out = m_pdf;
    // Ensures each appended object starts on a line of its own.
    if (!out.endsWith('\n'))
        out += '\n';
    QMap<int, qsizetype> offsets;
    for (auto it = streams.cbegin(); it != streams.cend(); ++it) {
        // Each offset is taken before the object is written, so it points at "N 0 obj", which is
        // what bodyStart expects.
        offsets.insert(it.key(), out.size());
        out += QByteArray::number(it.key()) + " 0 obj\n<< /Length " + QByteArray::number(it.value().size())
               + " >>\nstream\n" + it.value() + "\nendstream\nendobj\n";
    }
    const qsizetype table = out.size();
    // Every replaced object gets a one-entry subsection. Each entry is exactly 20 bytes (10
    // digits, space, 5 digits, space, 'n', space, newline), matching the reader's fixed entry
    // width.
    out += "xref\n0 1\n0000000000 65535 f \n";
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        out += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
    // The new trailer repeats the old keys and adds /Prev to the old table; startxref points at
    // the table just written.
    out += "trailer\n<<" + m_trailer + " /Prev " + QByteArray::number(m_table) + " >>\nstartxref\n"
           + QByteArray::number(table) + "\n%%EOF\n";
    return out;
}

bool PdfObjects::readCrossReferences()
{
    // The last startxref is used, so the reader finds the newest table.
    const qsizetype start = m_pdf.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool ok = false;
    // Only the first line of the next 24 bytes is parsed as the table's offset.
    m_table = m_pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || m_table <= 0 || m_table >= m_pdf.size() || m_pdf.mid(m_table, 4) != "xref")
        return false;
    // Skips the "xref" line; each loop pass then reads one "first count" subsection header.
    qsizetype at = m_pdf.indexOf('\n', m_table) + 1;
    while (at > 0 && at < m_pdf.size() && m_pdf.mid(at, 7) != "trailer") {
        const qsizetype lineEnd = m_pdf.indexOf('\n', at);
        const QList<QByteArray> head = m_pdf.mid(at, lineEnd - at).trimmed().split(' ');
        if (lineEnd < 0 || head.size() != 2)
            return false;
        bool numbers = false;
        const int first = head[0].toInt(&numbers);
        const int count = numbers ? head[1].toInt(&numbers) : 0;
        // Object numbers stay ints: a section reaching past them is not one Qt wrote.
        if (!numbers || first < 0 || count < 0 || count > std::numeric_limits<int>::max() - first)
            return false;
        at = lineEnd + 1;
        // Entries are fixed at 20 bytes each, so entry i starts 20 × i bytes after the header
        // line.
        for (int i = 0; i < count; ++i, at += 20) {
            const QByteArray entry = m_pdf.mid(at, 20);
            if (entry.size() != 20)
                return false;
            // Only in-use ('n') entries are kept; free entries, such as object 0, are skipped.
            if (entry.at(17) == 'n')
                m_offsets.insert(first + i, entry.left(10).toLongLong());
        }
    }
    // The trailer dictionary runs from the first "<<" after the table to the last ">>" before
    // startxref, so nested dictionaries stay inside it.
    const qsizetype open = m_pdf.indexOf("<<", at);
    const qsizetype close = m_pdf.lastIndexOf(">>", start);
    if (open < 0 || close <= open)
        return false;
    m_trailer = m_pdf.mid(open + 2, close - open - 2);
    // A file that is already an update, or has no catalogue, is not one Qt wrote.
    return !m_trailer.contains("/Prev") && m_trailer.contains("/Root");
}

qsizetype PdfObjects::bodyStart(int number) const
{
    const auto it = m_offsets.constFind(number);
    if (it == m_offsets.constEnd())
        return -1;
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    // Returns the position just past "N 0 obj", or -1 when the table's offset does not land there.
    return m_pdf.mid(*it, head.size()) == head ? *it + head.size() : -1;
}

std::optional<qint64> PdfObjects::streamLength(const QByteArray &head) const
{
    // Capture 2 is present only for an indirect length such as "/Length 7 0 R".
    static const QRegularExpression length(QStringLiteral("/Length\\s+(\\d+)(\\s+0\\s+R)?"));
    const QRegularExpressionMatch m = length.match(QString::fromLatin1(head));
    if (!m.hasMatch())
        return std::nullopt;
    if (m.captured(2).isEmpty())
        return m.captured(1).toLongLong();
    bool ok = false;
    // For an indirect length, object 7's body (e.g. " 42\n") is trimmed and parsed to 42.
    const qint64 value = dictionary(m.captured(1).toInt()).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace polan::report
