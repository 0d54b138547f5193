/*
 * Each test writes a workbook with XlsxWriter into a temporary folder, closes it, and checks what
 * comes back, either through readFirstSheet or, for dates, from the raw cell XML. The checks cover
 * the order of rows written one by one, a text holding a NUL, the line where dates turn from text
 * into day serials, and every character of the basic plane. The block around each writer closes
 * the file before it is read back.
 */
#include "platform/error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/sheet_values.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

using namespace polan;

TEST(XlsxWriterRowByRow, WritesRowsInOrderAndRefusesACellBehindTheCurrentRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
    {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Memory::RowByRow);
        writer.writeText(0, 0, QStringLiteral("日期"));
        writer.writeText(0, 1, QStringLiteral("金额"));
        writer.writeDate(1, 0, QDate(2024, 2, 29));
        writer.writeNumber(1, 1, 12.5, QStringLiteral("0.00"));
        writer.writeText(3, 1, QStringLiteral("末行"));
        EXPECT_THROW(writer.writeNumber(2, 0, 1), Error); // row 3 is behind row 4: it would be lost
        writer.close();
    }
    const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
    EXPECT_EQ(sheet.header, (QStringList{"日期", "金额"}));
    // The first written row becomes sheet.header, so data rows are written rows 1 to 3; row 2 was
    // never written and still counts.
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(plainRow(sheet, 0), (sheet::SheetRow{QStringLiteral("2024-02-29"), 12.5}));
    // The skipped row reads back as an empty row, not as a missing one.
    EXPECT_EQ(sheet.rows[1], sheet::SheetRow());
    EXPECT_EQ(sheet.rows[2], (sheet::SheetRow{QVariant(), QStringLiteral("末行")}));
}

TEST(XlsxWriterTexts, ATextHoldingANulKeepsWhatFollowsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nul.xlsx"));
    {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Memory::RowByRow);
        writer.writeText(0, 0, QStringLiteral("名称"));
        writer.writeText(1, 0, QStringLiteral("甲") + QChar(0) + QStringLiteral("乙"));
        writer.close();
    }
    const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
    ASSERT_EQ(sheet.rows.size(), 1);
    // The NUL itself is dropped, so "甲", NUL, "乙" reads back as the two characters "甲乙".
    EXPECT_EQ(sheet.rows[0], sheet::SheetRow{QStringLiteral("甲乙")});
}

namespace {
// The <c> element of a cell in the written sheet: its type attribute and its text.
QString cellXml(const QString &path, const QString &ref)
{
    QProcess unzip;
    // unzip -p writes the sheet part to standard output, so this helper needs an unzip program on
    // the path.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished();
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"c"
            && xml.attributes().value(QLatin1String("r")) == ref) {
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            // A number cell has no t attribute, so its result begins with a bare colon, as in
            // ":61".
            return type + QLatin1Char(':') + xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // An empty result means no cell with that reference was found.
    return QString();
}
} // namespace

TEST(XlsxWriterDates, DaysBeforeMarch1900AreWrittenAsTextLaterOnesAsDaySerials)
{
    // Spreadsheets count 1900 as a leap year: before its 29 February a serial shows the
    // day before.
    const struct
    {
        QDate day;
        const char *cell;
    } cases[] = {
        {QDate(1899, 12, 31), "inlineStr:1899-12-31"},
        {QDate(1900, 1, 1), "inlineStr:1900-01-01"},
        {QDate(1900, 2, 28), "inlineStr:1900-02-28"},
        {QDate(1900, 3, 1), ":61"},
        {QDate(2024, 2, 29), ":45351"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("days.xlsx"));
    {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Memory::RowByRow);
        for (int row = 0; row < int(std::size(cases)); ++row)
            writer.writeDate(row, 0, cases[row].day);
        writer.close();
    }
    for (int row = 0; row < int(std::size(cases)); ++row)
        EXPECT_EQ(cellXml(path, QStringLiteral("A%1").arg(row + 1)), QLatin1String(cases[row].cell)) << row;
}

TEST(XlsxWriterTexts, EveryCharacterComesBackAsWritten)
{
    // Every character of the basic plane but NUL, the surrogates and the two that are
    // no characters, a supplementary one, and texts that look like escapes themselves.
    QStringList texts;
    QString all;
    // The bound 0xFFFE leaves out both 0xFFFE and 0xFFFF; of the 65533 codes from 1 to 0xFFFD,
    // 2048 are surrogates, which leaves 63485 characters.
    for (char16_t code = 1; code < 0xFFFE; ++code) {
        if (!QChar::isSurrogate(code))
            all += QChar(code);
    }
    // That gives 12 texts of 5000 characters and a last one of 3485.
    for (qsizetype from = 0; from < all.size(); from += 5000)
        texts.append(all.mid(from, 5000));
    texts << QStringLiteral("\r\n回车换行\r") << QString::fromUcs4(U"表情\U0001F600")
          << QStringLiteral("_x0041_ 与 _x005F_ 与 _X0041_ 与 _x41_") << QStringLiteral("\x01_x0002_\x03");
    // Both memory modes have to give back the same texts.
    for (const auto memory : {sheet::XlsxWriter::Memory::RowByRow, sheet::XlsxWriter::Memory::WholeSheet}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("texts.xlsx"));
        {
            sheet::XlsxWriter writer(path, memory);
            // The title row takes row 0, so text i goes to row i + 1 and comes back as
            // sheet.rows[i].
            writer.writeTitleRow({QStringLiteral("文字")});
            for (int row = 0; row < texts.size(); ++row)
                writer.writeText(row + 1, 0, texts[row]);
            writer.close();
        }
        const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
        ASSERT_EQ(sheet.rows.size(), texts.size());
        for (int row = 0; row < texts.size(); ++row) {
            const QString read = sheet.rows[row].value(0).toString();
            // The message gives the index of the first differing character, so a single lost or
            // changed character can be found in a text of 5000.
            EXPECT_EQ(read, texts[row]) << "row " << row << ": first difference at "
                                        << std::mismatch(read.begin(), read.end(), texts[row].begin(), texts[row].end()).first
                                               - read.begin();
        }
    }
}
