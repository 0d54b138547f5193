// .xls files record by record, for what LibreOffice and xlwt never write: texts whose
// pieces switch between one and two bytes a character, BIFF5 code pages, charts
// inside a sheet, and cells that cannot be read.
#include "platform/error.h"
#include "platform/sheet/workbook_reader.h"
#include "support/sheet_values.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>
#include <limits>

using namespace polan;
using sheet::FirstSheet;
using sheet::SheetRow;

namespace {

// Builds small .xls files in memory, byte by byte, and checks what sheet::readFirstSheet returns
// for them: the sheet name, the header, the rows and the error texts. Fields appends little-endian
// values to a byte array, and record frames those bytes with a type and a length. workbookStream
// lays out the globals, one worksheet entry whose offset is computed to land on the sheet's BOF,
// and the sheet itself. writeXls then stores that stream in a compound file through libgsf. Each
// test fills a Book, writes it into the fixture's temporary directory and compares the result with
// QVariant values built by text().
QVariant text(const char *utf8) { return QString::fromUtf8(utf8); }

// Chained builder: every call appends to data and returns the same object, so a record's fields
// read left to right in the order they lie in the file.
class Fields
{
public:
    Fields &u8(int value) { return bytes(QByteArray(1, char(value))); }
    Fields &u16(int value) { return put<quint16>(quint16(value)); }
    Fields &u32(quint32 value) { return put<quint32>(value); }
    // The double's bit pattern is copied whole and written as a little-endian 64-bit integer, so
    // NaN and infinity reach the file unchanged, as the refusal cases need.
    Fields &f64(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return put<quint64>(bits);
    }
    Fields &bytes(const QByteArray &more)
    {
        data += more;
        return *this;
    }
    Fields &wide(const QString &text) // UTF-16, low byte first
    {
        for (QChar ch : text)
            u16(ch.unicode());
        return *this;
    }
    // Callers take the bytes from here once the chain is finished.
    QByteArray data;

private:
    template <typename T> Fields &put(T value)
    {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        return bytes(QByteArray(raw, sizeof raw));
    }
};

// Frames data as a 4-byte header of type and length, then the data; an empty payload, as in Eof,
// gives a 4-byte record.
QByteArray record(int type, const QByteArray &data)
{
    return Fields().u16(type).u16(int(data.size())).bytes(data).data;
}

// Row, column and style index; the style picks the matching 0x00E0 record in the globals, so in
// the BIFF5 test style 2 means format 14.
Fields cell(int row, int column, int style = 0) { return Fields().u16(row).u16(column).u16(style); }

// A BIFF8 text cell, its characters stored two bytes each.
QByteArray label(int row, int column, const QString &value)
{
    // The count is in characters and the option byte 1 marks two-byte characters, so a
    // one-character text gives 6 + 2 + 1 + 2 = 11 data bytes.
    return record(0x0204, cell(row, column).u16(int(value.size())).u8(1).wide(value).data);
}

// Converts to the CP936 byte form used by the BIFF5 names and texts here; each Chinese character
// becomes two bytes.
QByteArray gbk(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    gsize written = 0;
    gchar *converted = g_convert(utf8.constData(), utf8.size(), "CP936", "UTF-8", nullptr, &written, nullptr);
    const QByteArray result(converted, qsizetype(written));
    g_free(converted);
    return result;
}

QByteArray bof(int version, int kind)
{
    // Version, kind, then twelve zero bytes: 16 data bytes, 20 bytes in all; the kinds used are
    // 0x0005 for the globals, 0x0010 for a worksheet and 0x0020 for a chart inside a sheet.
    return record(0x0809, Fields().u16(version).u16(kind).u32(0).u32(0).u32(0).data);
}

const QByteArray Eof = record(0x000A, {});

struct Book
{
    // 0x0600 writes BIFF8 names and the "Workbook" stream; any other value takes the BIFF5 path in
    // workbookStream and writeXls.
    int version = 0x0600;
    QByteArray globals; // records between the workbook's BOF and its worksheet's entry
    QByteArray sheet;   // the worksheet's records between its BOF and its EOF
};

// The workbook stream: globals, the entry of worksheet "数据" pointing past them, the sheet.
QByteArray workbookStream(const Book &book)
{
    const bool biff8 = book.version == 0x0600;
    const QString name = QStringLiteral("数据");
    Fields entryName;
    // BIFF8 gives a character count, an option byte and UTF-16; BIFF5 gives a byte count and
    // code-page bytes, so "数据" takes 6 bytes in the first case and 5 in the second.
    if (biff8)
        entryName.u8(int(name.size())).u8(1).wide(name);
    else
        entryName.u8(int(gbk(name).size())).bytes(gbk(name));
    const QByteArray head = bof(book.version, 0x0005) + book.globals;
    // Header, then the 4-byte offset and two option bytes, then the name: 4 + 6 + 6 = 16 bytes for
    // the BIFF8 name.
    const int entrySize = 4 + 6 + int(entryName.data.size());
    // The offset of the sheet's BOF: with empty BIFF8 globals, 20 + 16 + 4 = 40. Any record added
    // to the globals shifts it, which is why it is computed from head.
    const quint32 sheetStart = quint32(head.size() + entrySize + Eof.size());
    const QByteArray entry = record(0x0085, Fields().u32(sheetStart).u8(0).u8(0).bytes(entryName.data).data);
    return head + entry + Eof + bof(book.version, 0x0010) + book.sheet + Eof;
}

void writeXls(const QString &path, const Book &book)
{
    // Called on every write, so each test can build files without setting up libgsf itself.
    gsf_init();
    const QByteArray stream = workbookStream(book);
    GsfOutput *file = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
    // A failed ASSERT only returns from this helper; the calling test goes on.
    ASSERT_NE(file, nullptr);
    GsfOutfile *compound = gsf_outfile_msole_new(file);
    // The stream name follows the version, matching the records inside it.
    GsfOutput *child = gsf_outfile_new_child(compound, book.version == 0x0600 ? "Workbook" : "Book", FALSE);
    gsf_output_write(child, size_t(stream.size()), reinterpret_cast<const guint8 *>(stream.constData()));
    // The child is closed before the compound file, so its bytes are in place when the compound's
    // own close writes it out.
    gsf_output_close(child);
    g_object_unref(child);
    gsf_output_close(GSF_OUTPUT(compound));
    g_object_unref(compound);
    g_object_unref(file);
}

// Each test writes into a fresh temporary directory that is removed with the fixture.
class XlsReaderTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(XlsReaderTest, SharedTextsRunOnThroughContinueRecordsPieceByPiece)
{
    const int Continue = 0x003C;
    // "abc" in one byte a character, the rest after an option byte in two.
    const QByteArray first = Fields().u32(4).u32(4).u16(6).u8(0x00).bytes("abc").data;
    // The opening option byte switches the remaining three characters to two bytes each. Then the
    // second text follows: 4 characters, with an option byte announcing one formatting run and 6
    // bytes of phonetic data. Its run takes 4 bytes, and only 2 of the phonetic bytes fit before
    // the record ends.
    const QByteArray second = Fields()
                                  .u8(0x01)
                                  .wide(QStringLiteral("定金X"))
                                  // formatting runs and phonetic data, split in the middle of the latter
                                  .u16(4)
                                  .u8(0x0D)
                                  .u16(1)
                                  .u32(6)
                                  .wide(QStringLiteral("乙方ab"))
                                  .u32(0)
                                  .u16(0)
                                  .data;
    // The remaining 4 phonetic bytes come first, with no option byte, then the third text, 3
    // characters long, whose first one is wide.
    const QByteArray third = Fields().u32(0).u16(3).u8(0x01).wide(QStringLiteral("丙")).data;
    // Here the option byte switches the last two characters of the third text back to one byte
    // each.
    const QByteArray fourth = Fields().u8(0x00).bytes("de").data;
    const QByteArray fifth = Fields().u16(2).u8(0x00).bytes("ok").data; // a text starting a piece has no option byte
    Book book;
    // A chart sheet listed first is passed over: its entry points at the globals.
    book.globals = record(0x0085, Fields().u32(0).u8(0).u8(2).u8(2).u8(1).wide(QStringLiteral("图表")).data)
                   + record(0x00FC, first) + record(Continue, second) + record(Continue, third)
                   + record(Continue, fourth) + record(Continue, fifth);
    // Row 0 becomes the header; row 1 refers to shared texts 0 to 3 in turn.
    for (int column = 0; column < 4; ++column) {
        book.sheet += label(0, column, QString(QChar(u'甲' + column)));
        book.sheet += record(0x00FD, cell(1, column).u32(quint32(column)).data);
    }
    writeXls(path("continued.xls"), book);

    const FirstSheet sheet = sheet::readFirstSheet(path("continued.xls"));
    EXPECT_EQ(sheet.name, QStringLiteral("数据"));
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows[0], SheetRow({text("abc定金X"), text("乙方ab"), text("丙de"), text("ok")}));
}

TEST_F(XlsReaderTest, HundredsOfThousandsOfEmptySharedTextsKeepTheirPlaces)
{
    const int empties = 300000;
    // Each empty text takes 3 bytes, a zero count and an option byte, so the final "HT" starts at
    // byte 900000 and is text number 300000.
    const QByteArray texts = QByteArray(3, '\0').repeated(empties) + Fields().u16(2).u8(0).bytes("HT").data;
    // Whole texts in each record: the first after the counts, then CONTINUE records.
    Book book;
    // 8214 is 2738 empty texts; with the 8 count bytes the record holds 8222 data bytes.
    book.globals = record(0x00FC, Fields().u32(empties + 1).u32(empties + 1).bytes(texts.left(8214)).data);
    // 8223 bytes is 2741 empty texts, so no empty text is split; "HT" lands 3702 bytes into a
    // later piece and fits whole.
    for (qsizetype at = 8214; at < texts.size(); at += 8223)
        book.globals += record(0x003C, texts.mid(at, 8223));
    book.sheet = label(0, 0, QStringLiteral("编号")) + label(0, 1, QStringLiteral("备注"))
                 + record(0x00FD, cell(1, 0).u32(empties).data) + record(0x00FD, cell(1, 1).u32(empties - 1).data);
    writeXls(path("empties.xls"), book);
    const FirstSheet sheet = sheet::readFirstSheet(path("empties.xls"));
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows[0], SheetRow({text("HT"), QString()}));
    EXPECT_TRUE(sheet.rows[0][1].isValid()); // an empty text, not an empty cell
}

TEST_F(XlsReaderTest, ReadsABiff5WorkbookInItsCodePage)
{
    Book book;
    book.version = 0x0500;
    // A BIFF5 format text carries a one-byte length and code-page bytes, not a count and an option
    // byte.
    const QByteArray yearMonth = gbk(QStringLiteral("yyyy\"年\"m\"月\""));
    // Code page 936 (GBK) and the 1904 calendar.
    book.globals = record(0x0042, Fields().u16(936).data) + record(0x0022, Fields().u16(1).data)
                   + record(0x041E, Fields().u16(164).u8(int(yearMonth.size())).bytes(yearMonth).data);
    // Styles 0, 1 and 2 get formats 0, 164 and 14, so style 1 shows a custom date and style 2 a
    // built-in date.
    for (int format : {0, 164, 14})
        book.globals += record(0x00E0, Fields().u16(0).u16(format).u32(0).u32(0).u32(0).data);
    const auto biff5Text = [](const QString &value) {
        return Fields().u16(int(gbk(value).size())).bytes(gbk(value)).data;
    };
    const QStringList header{"编号", "金额", "日期", "备注", "有效"};
    for (int column = 0; column < header.size(); ++column)
        book.sheet += record(0x0204, cell(0, column).bytes(biff5Text(header[column])).data);
    book.sheet += record(0x0204, cell(1, 0).bytes(biff5Text(QStringLiteral("合同甲"))).data);
    // 12800.5 as a hundredth of an integer, 45352 as an integer, in one record.
    book.sheet += record(0x00BD,
                         Fields().u16(1).u16(1).u16(0).u32(1280050u << 2 | 3).u16(1).u32(45352u << 2 | 2).u16(2).data);
    // A formula whose value bytes start with 0 and end in 0xFFFF has a text result, carried by the
    // record right after it.
    book.sheet += record(0x0006, cell(1, 3).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0xFFFF).u16(0).u32(0).u16(0).data)
                  + record(0x0207, biff5Text(QStringLiteral("公式文字")));
    // Value 1 with a second byte of 0 is read as true.
    book.sheet += record(0x0205, cell(1, 4).u8(1).u8(0).data);
    // The fraction of 45353.5 is dropped from the date text, giving 2028-03-03.
    book.sheet += record(0x0203, cell(2, 2, 2).f64(45353.5).data);
    book.sheet += record(0x0006, cell(2, 3).f64(2.0).u16(0).u32(0).u16(0).data);
    writeXls(path("biff5.xls"), book);

    const FirstSheet sheet = sheet::readFirstSheet(path("biff5.xls"));
    EXPECT_EQ(sheet.name, QStringLiteral("数据"));
    EXPECT_EQ(sheet.header, header);
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(plainRow(sheet, 0), SheetRow({text("合同甲"), 12800.5, text("2028-03-02"), text("公式文字"), true}));
    EXPECT_EQ(plainRow(sheet, 1), SheetRow({QVariant(), QVariant(), text("2028-03-03"), 2.0}));
}

TEST_F(XlsReaderTest, AChartInsideTheSheetDoesNotEndIt)
{
    Book book;
    // The number at row 5 belongs to the embedded chart; the chart's EOF must not end the sheet,
    // so the label after it is still read.
    book.sheet = label(0, 0, QStringLiteral("编号")) + bof(0x0600, 0x0020) + record(0x0203, cell(5, 5).f64(99).data)
                 + Eof + label(1, 0, QStringLiteral("HT-1"));
    writeXls(path("chart.xls"), book);
    const FirstSheet sheet = sheet::readFirstSheet(path("chart.xls"));
    EXPECT_EQ(sheet.header, QStringList{"编号"});
    EXPECT_EQ(sheet.rows, QVector<SheetRow>{SheetRow{text("HT-1")}});
}

TEST_F(XlsReaderTest, AFileThatCannotBeReadWholeIsRefusedNamingTheSheetAndTheCell)
{
    const QByteArray header = label(0, 0, QStringLiteral("编号"));
    // A text-result formula at C3 with no text record behind it.
    const QByteArray textFormula = cell(2, 2).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0xFFFF).u16(0).u32(0).u16(0).data;
    struct Case
    {
        const char *name;
        QByteArray globals;
        QByteArray sheet;
        const char *reason;
    };
    // Rows and columns count from 0 but are named from 1 and A, so cell(1, 27) is AB2 and cell(4,
    // 1) is B5. Each case fails for one reason only.
    const Case cases[] = {
        {"sst", record(0x00FC, Fields().u32(1).u32(1).u16(1).u8(0).bytes("a").data),
         record(0x00FD, cell(1, 1).u32(5).data), "工作表“数据”的单元格B2无法读取（共享文本表中缺少它的文字）"},
        {"string",
         {},
         record(0x0006, textFormula) + record(0x0203, cell(3, 0).f64(1).data),
         "工作表“数据”的单元格C3无法读取（公式的文本结果缺失）"},
        {"last", {}, record(0x0006, textFormula), "工作表“数据”的单元格C3无法读取（公式的文本结果缺失）"},
        {"cut", {}, record(0x0204, cell(1, 0).u16(10).u8(0).bytes("abc").data), "工作表“数据”的单元格A2无法读取（记录不完整）"},
        {"nan",
         {},
         record(0x0203, cell(1, 3).f64(std::numeric_limits<double>::quiet_NaN()).data),
         "工作表“数据”的单元格D2无法读取（数值不是有效的数字）"},
        {"infinite_formula",
         {},
         record(0x0006, cell(4, 1).f64(std::numeric_limits<double>::infinity()).u16(0).u32(0).u16(0).data),
         "工作表“数据”的单元格B5无法读取（数值不是有效的数字）"},
        {"old", {}, record(0x0004, cell(4, 4).u8(1).bytes("a").data), "工作表“数据”的单元格E5无法读取（"},
        {"error", {}, record(0x0205, cell(1, 27).u8(0x99).u8(1).data), "工作表“数据”的单元格AB2无法读取（"},
        {"password", record(0x002F, Fields().u16(0).data), {}, "设有密码，无法读取。请在EXCEL中打开它，取消密码后保存，再导入。"},
    };
    for (const Case &c : cases) {
        const QString file = path(c.name) + QStringLiteral(".xls");
        writeXls(file, Book{0x0600, c.globals, header + c.sheet});
        try {
            sheet::readFirstSheet(file);
            ADD_FAILURE() << c.name << " was read";
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("文件“%1”").arg(file))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.reason))) << e.text().toStdString();
            // A cell that cannot be read is named with the way out; a whole file refused is not.
            const bool namesCell = QString::fromUtf8(c.reason).contains(QStringLiteral("单元格"));
            // Only the cases that name a cell end with the advice to save the file as .xlsx.
            EXPECT_EQ(e.text().endsWith(QStringLiteral("请在EXCEL中把它另存为.xlsx格式后再导入。")), namesCell)
                << e.text().toStdString();
        }
    }
}

} // namespace

namespace {
TEST_F(XlsReaderTest, AFarCellIsReadWithoutWideningTheOtherRowsAndOnePastTheLastColumnIsRefused)
{
    const QByteArray header = label(0, 0, QStringLiteral("编号")) + label(0, 255, QStringLiteral("远"));
    Book far;
    // Row 65535, the last 16-bit row, gives 65535 data rows after the header.
    far.sheet = header + label(65535, 0, QStringLiteral("末"));
    writeXls(path("far.xls"), far);
    const FirstSheet sheet = sheet::readFirstSheet(path("far.xls"));
    ASSERT_EQ(sheet.header.size(), 256);
    EXPECT_EQ(sheet.header.last(), QStringLiteral("远"));
    ASSERT_EQ(sheet.rows.size(), 65535);
    EXPECT_EQ(sheet.rows.last(), SheetRow{text("末")});
    // The empty rows between hold no cells.
    EXPECT_EQ(std::count_if(sheet.rows.begin(), sheet.rows.end(), [](const SheetRow &row) { return !row.isEmpty(); }), 1);

    struct Case
    {
        const char *name;
        QByteArray cells;
    };
    const Case cases[] = {
        {"label", label(1, 256, QStringLiteral("外"))},
        {"mulrk", record(0x00BD, Fields().u16(1).u16(254).u16(0).u32(2).u16(0).u32(6).u16(0).u32(10).u16(256).data)},
    };
    for (const Case &c : cases) {
        Book wide;
        wide.sheet = header + c.cells;
        const QString file = path(c.name) + QStringLiteral(".xls");
        writeXls(file, wide);
        try {
            sheet::readFirstSheet(file);
            ADD_FAILURE() << c.name << " was read";
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("的单元格IW2无法读取（列超出了xls格式的256列）")))
                << e.text().toStdString();
        }
    }
}

TEST_F(XlsReaderTest, NumbersNoSpreadsheetShowsAsDaysStayNumbers)
{
    Book book;
    book.globals = record(0x00E0, Fields().u16(0).u16(14).u32(0).u32(0).u32(0).data); // style 0: a date
    book.sheet = label(0, 0, QStringLiteral("日期"));
    // 2958465 is the last day a date cell can show and reads as 9999-12-31; one past it, a huge
    // value and a negative one all stay numbers.
    const double values[] = {2958465, 2958466, 1e300, -1};
    for (int column = 0; column < int(std::size(values)); ++column)
        book.sheet += record(0x0203, cell(1, column).f64(values[column]).data);
    writeXls(path("dates.xls"), book);
    const FirstSheet sheet = sheet::readFirstSheet(path("dates.xls"));
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(plainRow(sheet, 0), SheetRow({text("9999-12-31"), 2958466.0, 1e300, -1.0}));
}
} // namespace
