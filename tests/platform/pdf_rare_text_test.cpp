// The text of rare characters added to a PDF: only where a report has them, and never
// to a file that is not laid out as Qt writes it. That the text reads back is tested
// with the faces (report_layout_test).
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
