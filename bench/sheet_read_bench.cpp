// Reads small workbooks shaped to cost memory and time, each in a process of its own,
// and prints the peak memory above the process before reading, the time, and what the
// reader answered (read, or the start of its refusal). Each file is at most 1 MB.
//
//   sheet_read_bench [runs]      (default 3; the median of the runs is printed)
#include "platform/error.h"
#include "platform/sheet/workbook_reader.h"
#include "process_memory.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <sys/resource.h>
#include <vector>
#include <zip.h>

namespace {

// A part's text made of an opening, a unit repeated and a closing, handed to libzip
// piece by piece so that a gigabyte of text never lies in memory.
struct RepeatedText
{
    QByteArray opening;
    QByteArray unit;
    qint64 repeats = 0;
    QByteArray closing;
    qint64 at = 0;

    qint64 size() const { return opening.size() + unit.size() * repeats + closing.size(); }
    // Finds which piece a position falls in by subtracting the lengths before it, and p must be
    // below size(). Example: an opening of 5 bytes and a unit of 3 repeated twice, so p = 9 gives
    // 9 - 5 = 4, which is below 6, and the byte is unit[4 % 3] = unit[1].
    char byteAt(qint64 p) const
    {
        if (p < opening.size())
            return opening[p];
        p -= opening.size();
        // When repeats is zero this test fails for every p, so the modulo by an empty unit is
        // never reached.
        if (p < unit.size() * repeats)
            return unit[p % unit.size()];
        return closing[p - unit.size() * repeats];
    }
};

// libzip's callback for a function source. state is the RepeatedText allocated in writeXlsx, and
// the source owns it from then on.
zip_int64_t serve(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *text = static_cast<RepeatedText *>(state);
    switch (command) {
    // Rewinding on every open lets libzip read the text again from its first byte.
    case ZIP_SOURCE_OPEN:
        text->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Clamped to what is left, so a read at the end returns 0, which libzip takes as the end
        // of the data.
        const qint64 count = std::min<qint64>(qint64(length), text->size() - text->at);
        auto *into = static_cast<char *>(data);
        for (qint64 i = 0; i < count; ++i)
            into[i] = text->byteAt(text->at + i);
        text->at += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    // Reporting the size up front lets libzip know the entry's length without reading it first.
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(text->size());
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    // Frees the heap copy made for this part when libzip drops the source.
    case ZIP_SOURCE_FREE:
        delete text;
        return 0;
    // Tells libzip which commands this callback answers.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return 0;
    }
}

// A part with no repetition: the whole text is the opening.
RepeatedText plain(const QByteArray &text) { return {text, QByteArray(), 0, QByteArray()}; }

// The default namespace of the workbook part below.
const QByteArray Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A package with one sheet; the parts given replace the plain ones.
void writeXlsx(const QString &path, std::vector<std::pair<const char *, RepeatedText>> parts)
{
    // The smallest package the reader is given: a workbook naming one sheet, its relationship, and
    // a sheet whose one row holds the header text.
    const std::pair<const char *, RepeatedText> plainParts[] = {
        {"xl/workbook.xml",
         plain(R"(<workbook xmlns=")" + Main
               + R"(" xmlns:r="r"><sheets><sheet name="数据" sheetId="1" r:id="rId1"/></sheets></workbook>)")},
        {"xl/_rels/workbook.xml.rels",
         plain(R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)")},
        {"xl/worksheets/sheet1.xml",
         plain(R"(<worksheet><sheetData><row r="1"><c t="inlineStr"><is><t>编号</t></is></c></row></sheetData></worksheet>)")},
    };
    // A plain part is added only when no given part has the same name, compared with strcmp. The
    // given parts keep their order ahead of these.
    for (const auto &part : plainParts) {
        if (std::none_of(parts.begin(), parts.end(), [&](const auto &p) { return !std::strcmp(p.first, part.first); }))
            parts.push_back(part);
    }
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto &part : parts) {
        // Each part gets its own heap copy, since serve moves its read position and frees it.
        zip_source_t *source = zip_source_function(zip, serve, new RepeatedText(part.second));
        const zip_int64_t index = zip_file_add(zip, part.first, source, ZIP_FL_ENC_UTF_8);
        // Deflate at level 9 compresses the long runs of one repeated unit.
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    // libzip reads the entries from their sources and compresses them only here, when the archive
    // is closed.
    if (zip_close(zip) != 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A four-byte head (a little-endian 16-bit type, then the 16-bit length of the data) followed by
// the data.
QByteArray record(quint16 type, const QByteArray &data)
{
    char head[4];
    qToLittleEndian(type, head);
    qToLittleEndian(quint16(data.size()), head + 2);
    return QByteArray(head, 4) + data;
}

QByteArray u16(quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 2);
}

QByteArray u32(quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 4);
}

// An .xls whose shared-text table holds count empty texts and one word after them,
// the one cell of its sheet.
void writeXlsEmptyTexts(const QString &path, quint32 count)
{
    const QByteArray bof = u16(0x0600) + u16(0x0005) + QByteArray(12, '\0');
    // Each empty text is three zero bytes. The last text is a 16-bit length of 2, one zero byte,
    // then the two letters. Example: a count of 330,000 gives 990,005 bytes.
    QByteArray texts = QByteArray("\0\0\0", 3).repeated(int(count)) + u16(2) + QByteArray(1, '\0') + "HT";
    // Both leading counts are count + 1, covering the empty texts and the last one. The first
    // record carries up to 8,216 bytes of texts after them.
    QByteArray sst = record(0x00FC, u32(count + 1) + u32(count + 1) + texts.left(8216));
    // The rest follows in records of 8,223 bytes. For 330,000 texts that is 990,005 - 8,216 =
    // 981,789 bytes, in 120 records, the last one shorter.
    for (qsizetype at = 8216; at < texts.size(); at += 8223)
        sst += record(0x003C, texts.mid(at, 8223)); // whole texts of three bytes in each
    QByteArray globals = record(0x0809, bof);
    // The position of the record whose first data field is patched once the globals are complete.
    const qsizetype boundAt = globals.size();
    globals += record(0x0085, u32(0) + QByteArray(2, '\0') + QByteArray(1, char(2)) + QByteArray(1, '\0') + "DA");
    globals += sst + record(0x000A, QByteArray());
    char start[4];
    qToLittleEndian(quint32(globals.size()), start);
    // The zero placeholder after that record's four-byte head becomes the size of the globals. The
    // sheet is appended right after the globals, so this is where its bytes begin in the stream.
    globals.replace(boundAt + 4, 4, QByteArray(start, 4));
    // The sheet's one cell refers to text number count, the word after all the empty texts.
    const QByteArray sheet = record(0x0809, u16(0x0600) + u16(0x0010) + QByteArray(12, '\0'))
                             + record(0x00FD, u16(0) + u16(0) + u16(0) + u32(count)) + record(0x000A, QByteArray());
    const QByteArray stream = globals + sheet;
    // Writes the stream as the child named Workbook of a compound file. The child is closed before
    // the compound file, and each object is released after it is closed.
    gsf_init();
    GsfOutput *file = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
    GsfOutfile *compound = gsf_outfile_msole_new(file);
    GsfOutput *child = gsf_outfile_new_child(compound, "Workbook", FALSE);
    gsf_output_write(child, size_t(stream.size()), reinterpret_cast<const guint8 *>(stream.constData()));
    gsf_output_close(child);
    g_object_unref(child);
    gsf_output_close(GSF_OUTPUT(compound));
    g_object_unref(compound);
    g_object_unref(file);
}

constexpr qint64 MiB = qint64(1) << 20;

// One workbook to read. name gives the file name, and the xls_ prefix picks the .xls extension;
// what is printed beneath its row.
struct Case
{
    const char *name;
    const char *what;
    std::function<void(const QString &)> write;
};

// The header row, then unit repeated over bytes, as rows or inside one row.
RepeatedText sheetWith(const QByteArray &unit, qint64 bytes, bool inOneRow = false)
{
    const QByteArray header = R"(<worksheet><sheetData><row r="1"><c t="inlineStr"><is><t>编号</t></is></c></row>)";
    const QByteArray end = "</sheetData></worksheet>";
    // repeats is bytes divided by the unit's length, rounded down, so the repeated part never
    // exceeds bytes. inOneRow wraps all of them in row 2. Example: huge_row's unit of 22 bytes
    // over 400 MiB gives 19,065,018 cells.
    if (inOneRow)
        return {header + R"(<row r="2">)", unit, bytes / unit.size(), "</row>" + end};
    return {header, unit, bytes / unit.size(), end};
}

RepeatedText tableWith(const QByteArray &unit, qint64 bytes)
{
    // The first shared text, index 0, comes before the repeated units, so a cell showing text 0
    // finds it however the rest reads.
    return {"<sst><si><t>编号</t></si>", unit, bytes / unit.size(), "</sst>"};
}

// The unit is 32 bytes, so 40 bytes give exactly one row, whose cell shows shared text 0.
const RepeatedText FirstText = sheetWith(R"(<row><c t="s"><v>0</v></c></row>)", 40);

std::vector<Case> cases()
{
    return {
        {"styles", "styles.xml of 400 MiB of <xf numFmtId=\"14\"/>",
         [](const QString &p) {
             // Each divisor is the unit's length: 19 bytes here, 3 for the nested <c>, 24 for a
             // merged cell. So each part comes to about the size its description names.
             writeXlsx(p, {{"xl/styles.xml",
                            {"<styleSheet><cellXfs>", R"(<xf numFmtId="14"/>)", 400 * MiB / 19, "</cellXfs></styleSheet>"}}});
         }},
        {"huge_row", "one row of 400 MiB of cells <c r=\"A2\"><v>1</v></c>",
         [](const QString &p) {
             writeXlsx(p, {{"xl/worksheets/sheet1.xml", sheetWith(R"(<c r="A2"><v>1</v></c>)", 400 * MiB, true)}});
         }},
        {"deep_row", "one row of 1 GiB of nested <c> tags",
         [](const QString &p) {
             writeXlsx(p, {{"xl/worksheets/sheet1.xml",
                            {R"(<worksheet><sheetData><row r="2">)", "<c>", 1024 * MiB / 3,
                             "</row></sheetData></worksheet>"}}});
         }},
        {"huge_string", "one shared text of 1 GiB",
         [](const QString &p) {
             writeXlsx(p, {{"xl/sharedStrings.xml", {"<sst><si><t>", "x", 1024 * MiB, "</t></si></sst>"}},
                           {"xl/worksheets/sheet1.xml", FirstText}});
         }},
        {"huge_comment", "a comment of 1 GiB before the cells",
         [](const QString &p) {
             writeXlsx(p, {{"xl/worksheets/sheet1.xml", {"<worksheet><!--", " ", 1024 * MiB, "--><sheetData/></worksheet>"}}});
         }},
        {"empty_strings_500k", "a text and 500,000 empty shared texts <si/>",
         [](const QString &p) {
             // Each <si/> is 5 bytes, so 2,500,000 bytes give 500,000 empty texts, and 650 MiB
             // gives 136,314,880.
             writeXlsx(p, {{"xl/sharedStrings.xml", tableWith("<si/>", 5 * 500000)}, {"xl/worksheets/sheet1.xml", FirstText}});
         }},
        {"empty_strings_many", "a text and 650 MiB of empty shared texts <si/> (136 million)",
         [](const QString &p) {
             writeXlsx(p, {{"xl/sharedStrings.xml", tableWith("<si/>", 650 * MiB)}, {"xl/worksheets/sheet1.xml", FirstText}});
         }},
        {"letters", "400 MiB of one-letter shared texts (25 million)",
         [](const QString &p) {
             writeXlsx(p, {{"xl/sharedStrings.xml", tableWith("<si><t>a</t></si>", 400 * MiB)},
                           {"xl/worksheets/sheet1.xml", FirstText}});
         }},
        {"cells", "400 MiB of rows of 16,000 cells each showing one text (19 million)",
         [](const QString &p) {
             // A row of 16,000 cells of 21 bytes each, 336,011 bytes in all, is built once in
             // memory. 400 MiB holds 1,248 of these rows.
             const QByteArray row = "<row>" + QByteArray(R"(<c t="s"><v>0</v></c>)").repeated(16000) + "</row>";
             writeXlsx(p, {{"xl/sharedStrings.xml", plain("<sst><si><t>编号</t></si></sst>")},
                           {"xl/worksheets/sheet1.xml", sheetWith(row, 400 * MiB)}});
         }},
        {"merged", "400 MiB of merged cells <mergeCell ref=\"A2:B3\"/> (17 million) after the header",
         [](const QString &p) {
             writeXlsx(p, {{"xl/worksheets/sheet1.xml",
                            {R"(<worksheet><sheetData><row r="1"><c t="inlineStr"><is><t>编号</t></is></c></row>)"
                             R"(</sheetData><mergeCells>)",
                             R"(<mergeCell ref="A2:B3"/>)", 400 * MiB / 24, "</mergeCells></worksheet>"}}});
         }},
        {"xls_empty_strings", ".xls: 330,000 empty shared texts, then the one its cell shows",
         [](const QString &p) { writeXlsEmptyTexts(p, 330000); }},
    };
}

// The child's side: reads one file, prints "peak-above-start ms answer".
int readOne(const QString &path)
{
    // A reader that still takes memory by the gigabyte stops at the limit, not the machine.
    const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
    // Caps the address space at 2 GiB, soft and hard, so an allocation beyond that fails inside
    // the child.
    setrlimit(RLIMIT_AS, &limit);
    // Resident memory before reading. It is subtracted from the high-water mark read afterwards,
    // so the figure is the peak that the reading added.
    const double before = statusMiB("VmRSS:");
    QString answer = QStringLiteral("read");
    const double ms = elapsedMs([&] {
        try {
            const polan::sheet::FirstSheet sheet = polan::sheet::readFirstSheet(path);
            answer = QStringLiteral("read, %1 rows").arg(sheet.rows.size());
        } catch (const polan::Error &e) {
            // Only the first line of the error's text is kept, so the answer stays on the child's
            // one output line.
            answer = QStringLiteral("refused: ") + e.text().section(QLatin1Char('\n'), 0, 0);
        }
    });
    // The parent splits this line at spaces: the first two fields are numbers, and everything from
    // the third on is the answer.
    std::printf("%.1f %.1f %s\n", statusMiB("VmHWM:") - before, ms, qPrintable(answer));
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper of the two middle values; with four runs it is the
    // third smallest.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // When run with --read and a path, the program acts as the child and reads that one file.
    if (argc == 3 && QByteArray(argv[1]) == "--read")
        return readOne(QString::fromLocal8Bit(argv[2]));
    // A count that atoi cannot read gives 0, and so one run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    std::printf("load %s; %d runs each, median\n", machineLoad().c_str(), runs);
    std::printf("%-20s %9s %10s %9s  %s\n", "case", "file KiB", "peak MiB", "ms", "answer");
    for (const Case &c : cases()) {
        const QString path = dir.filePath(QLatin1String(c.name) + (QByteArray(c.name).startsWith("xls_") ? ".xls" : ".xlsx"));
        c.write(path);
        std::vector<double> peaks, times;
        QString answer;
        for (int run = 0; run < runs; ++run) {
            QProcess child;
            // Each run is a fresh process, so memory held by an earlier reading does not raise the
            // next peak.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), path});
            // There is no timeout: the parent waits however long the child takes to read.
            child.waitForFinished(-1);
            const QString line = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
            // A child that prints nothing leaves these fields empty, and they read as 0.
            peaks.push_back(line.section(QLatin1Char(' '), 0, 0).toDouble());
            times.push_back(line.section(QLatin1Char(' '), 1, 1).toDouble());
            // Only the last run's answer is kept and printed.
            answer = line.section(QLatin1Char(' '), 2);
        }
        // The size in KiB is that of the written, compressed workbook, and the answer is cut to 90
        // characters.
        std::printf("%-20s %9.0f %10.1f %9.0f  %s\n", c.name, QFileInfo(path).size() / 1024.0, median(peaks),
                    median(times), qPrintable(answer.left(90)));
        std::printf("%-20s %s\n", "", c.what);
        std::fflush(stdout);
    }
    return 0;
}
