// The text of rare characters added to a PDF: only where a report has them, and never
// to a file that is not laid out as Qt writes it. That the text reads back is tested
// with the faces (report_layout_test). Crafted files are read without overflow.
#include "platform/report/pdf_objects.h"
#include "platform/report/pdf_rare_text.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "report_fixture.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace polan::report;

namespace {

Report titled(const QString &value)
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::ReportTitle, 10, {}, {text(value, QRectF(0, 0, 150, 8))}});
    Report r;
    r.setLayout(t);
    return r;
}

// The text on a page as Qt's PDF writer writes it, in the report's faces.
QByteArray qtPdf(const QString &value)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.setFont(reportFont(TextStyle(), 10));
    painter.drawText(QPointF(500, 500), value);
    painter.end();
    return buffer.data();
}

} // namespace

TEST(PdfRareText, OnlyAReportWithCharactersBeyondTheBasicPlaneHasRareGlyphs)
{
    EXPECT_TRUE(rareGlyphs(titled(QStringLiteral("珀澜科技（上海）有限公司 HT-20261212-9999")).prepare()).isEmpty());
    const QVector<RareGlyph> rare = rareGlyphs(titled(QString::fromUcs4(U"甲方：\U00020000\U0002A6D6\U00020000")).prepare());
    ASSERT_EQ(rare.size(), 2) << "each character once";
    EXPECT_EQ(rare.at(0).character, U'\U00020000');
    EXPECT_EQ(rare.at(1).character, U'\U0002A6D6');
    for (const RareGlyph &g : rare)
        EXPECT_NE(g.glyph, 0u) << "drawn from a face that has it";
}

TEST(PdfRareText, AFileNotAsQtWritesItComesBackUnchanged)
{
    const QString value = QString::fromUcs4(U"甲方：\U00020000有限公司");
    const QVector<RareGlyph> rare = rareGlyphs(titled(value).prepare());
    const QByteArray written = qtPdf(value);
    const QByteArray updated = withRareText(written, rare);
    ASSERT_NE(updated, written) << "Qt's own file gets the update";
    EXPECT_TRUE(updated.startsWith(written));

    QByteArray misplaced = written;
    misplaced.insert(misplaced.lastIndexOf("startxref") + 10, "1"); // ten times as far or more
    const struct
    {
        const char *what;
        QByteArray pdf;
    } cases[] = {
        {"empty", QByteArray()},
        {"a header only", QByteArrayLiteral("%PDF-1.4\n")},
        {"cut in half", written.left(written.size() / 2)},
        {"cut before its end", written.left(written.size() - 20)},
        {"already updated", updated},
        {"a table that is not where the file says", misplaced},
        {"not a PDF", QByteArray(5000, 'x') + "startxref\n12\n%%EOF\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withRareText(c.pdf, rare), c.pdf) << c.what;
}

namespace {

// A PDF of these object bodies (numbered from 1), its cross-reference section starting
// at object `first`.
QByteArray craftedPdf(const QVector<QByteArray> &bodies, const QByteArray &first = "1")
{
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray table;
    for (int i = 0; i < bodies.size(); ++i) {
        table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + bodies.at(i) + "\nendobj\n";
    }
    const QByteArray at = QByteArray::number(pdf.size());
    return pdf + "xref\n" + first + " " + QByteArray::number(bodies.size()) + "\n" + table
           + "trailer\n<< /Root 1 0 R >>\nstartxref\n" + at + "\n%%EOF\n";
}

} // namespace

// Numbers in a file are whatever its writer put there: ones past what the types hold
// are refused, never wrapped round.
TEST(PdfObjects, NumbersTooLargeToHoldAreRefused)
{
    const QVector<QByteArray> font = {
        "<< /Type /Catalog >>",
        "<< /Type /Font /Subtype /Type0 /ToUnicode 3 0 R /DescendantFonts [4 0 R] >>",
        "<< /Length 9223372036854775807 >>\nstream\nbegincmap endcmap\nendstream",
        "<< /FontDescriptor 5 0 R >>",
        "<< /FontFile2 6 0 R >>",
        "<< /Length 4 >>\nstream\nabcd\nendstream",
    };
    const QByteArray pdf = craftedPdf(font);
    const PdfObjects objects(pdf);
    ASSERT_TRUE(objects.isValid());
    EXPECT_EQ(objects.numbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(objects.streamData(6), QByteArray("abcd"));
    EXPECT_TRUE(objects.streamData(3).isEmpty()) << "a length past the file";

    for (const QByteArray first : {"2147483647", "2147483646", "-5", "99999999999"}) {
        const QByteArray far = craftedPdf(font, first);
        EXPECT_FALSE(PdfObjects(far).isValid()) << first.constData();
        EXPECT_EQ(withRareText(far, rareGlyphs(titled(QString::fromUcs4(U"\U00020000")).prepare())), far);
    }
    EXPECT_TRUE(PdfObjects(craftedPdf(font, "2147483641")).isValid()) << "the last numbers an int holds";

    QByteArray farTable = pdf;
    farTable.replace(farTable.lastIndexOf("startxref\n") + 10, farTable.size(), "9223372036854775806\n%%EOF\n");
    EXPECT_FALSE(PdfObjects(farTable).isValid());
}
