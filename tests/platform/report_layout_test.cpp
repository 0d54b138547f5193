// What prints stays whole: texts fit their boxes in every delivered template over
// the longest values, pages break between rows that belong together, details print
// under their own master, and rare characters find a face.
#include "platform/db/money.h"
#include "platform/report/report.h"
#include "platform/report/report_output.h"
#include "platform/report/report_render.h"
#include "report_fixture.h"
#include "support/clipped_texts.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace polan::report;
using polan::db::Money;
using polan::test::clippedTexts;

namespace {

ReportObject frameless(const QString &expression, QRectF rect) { return text(expression, rect); }

ReportObject growing(const QString &expression, QRectF rect)
{
    ReportObject o = text(expression, rect);
    o.stretch = true;
    o.style.wordWrap = true;
    o.style.frame.setAll(true);
    return o;
}

std::shared_ptr<TableLink> link(const QStringList &columns, const QVector<QVector<QVariant>> &rows)
{
    return std::make_shared<TableLink>(columns, rows);
}

QVariant money(const char *text) { return QVariant::fromValue(Money::fromText(QString::fromLatin1(text))); }

// The longest values the editors take, by column: program-made numbers with a four-digit
// serial, dates, twelve-digit amounts (or amount), 100-character names and long memo texts.
QVariant longestValue(const QString &column, int row, const char *amount = "999999999.99")
{
    static const QSet<QString> dates{"htqdrq", "start_date", "end_date", "htlrrq", "sfrq", "rq",
                                     "bgrq",   "wyksrq",     "wyjsrq",   "sprq",   "lrrq", "htxgrq"};
    static const QSet<QString> amounts{"htje", "fpje", "sjje", "wyje", "spje", "sjzje", "sqje", "fpzje", "wkpje"};
    static const QSet<QString> memos{"htzynr", "htycqk", "bz",   "htzxqksm", "bgsm", "wyyy",
                                     "cljg",   "spyy",   "spyj", "bgq",      "bgh",  "lxdz"};
    static const QMap<QString, QString> numbers{{"htbh", "HT"}, {"sfbh", "SF"}, {"bgbh", "BG"},
                                                {"wybh", "WY"}, {"spbh", "SP"}, {"dwbh", "DW"}};
    if (dates.contains(column))
        return QStringLiteral("2026-12-28");
    if (amounts.contains(column))
        return money(amount);
    if (column == QLatin1String("htsfgd"))
        return true;
    if (numbers.contains(column))
        return QStringLiteral("%1-20261212-%2").arg(numbers.value(column)).arg(9998 + row);
    const QString name = QStringLiteral("珀澜科技（上海）有限公司总部办公楼三至八层装修工程施工合同");
    QString value = QStringLiteral("%1号").arg(row + 1);
    while (value.size() < (memos.contains(column) ? 700 : 100))
        value += name;
    return value.left(memos.contains(column) ? 700 : 100);
}

// Every link a template names, with the columns its objects reference.
QMap<QString, QStringList> referencedColumns(const Report &report)
{
    QMap<QString, QStringList> columns;
    static const QRegularExpression reference(
        QStringLiteral("\\[(?:SUM\\(|COUNT\\()?(RMDBDataSet\\d)\\.?\"?(\\w*)\"?"));
    for (const Band &band : report.layout().bands) {
        if (!band.dataLink.isEmpty())
            columns[band.dataLink];
        for (const ReportObject &o : band.objects)
            for (auto m = reference.globalMatch(o.text); m.hasNext();) {
                const auto hit = m.next();
                if (!hit.captured(2).isEmpty() && !columns[hit.captured(1)].contains(hit.captured(2)))
                    columns[hit.captured(1)].append(hit.captured(2));
            }
    }
    return columns;
}

// Every link a template names, with the columns it references and two rows of the
// longest values (the master link of a list has its two rows too).
void bindLongestValues(Report &report, const char *amount = "999999999.99")
{
    const QMap<QString, QStringList> columns = referencedColumns(report);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        QStringList names = it.value();
        names << QStringLiteral("htbh");
        QVector<QVector<QVariant>> rows(2);
        for (int row = 0; row < 2; ++row)
            for (const QString &column : names)
                rows[row].append(longestValue(column, column == QLatin1String("htbh") ? 0 : row, amount));
        report.bind(it.key(), link(names, rows));
    }
    report.setMasterLink(QStringLiteral("RMDBDataSet1"));
}

} // namespace

TEST(ReportLayout, NoTextOfADeliveredTemplateIsClippedByTheLongestValues)
{
    const QStringList files = QDir(QStringLiteral(POLAN_PROGRAM_DIR "/report")).entryList({"*.rmf"});
    ASSERT_EQ(files.size(), 18);
    // The largest amount, then an amount as wide as the largest sum a register reaches
    // (a hundred thousand of them), so every sum and amount column meets it.
    for (const char *amount : {"999999999.99", "99999999999999.00"})
        for (const QString &file : files) {
            Report report;
            ASSERT_TRUE(report.loadFromFile(QStringLiteral(POLAN_PROGRAM_DIR "/report/") + file)) << file.toStdString();
            bindLongestValues(report, amount);
            report.setObjectText(QStringLiteral("Meo_hj"), QStringLiteral("往来单位数量合计：99999"));
            const PreparedReport prepared = report.prepare();
            const QStringList clipped = clippedTexts(prepared);
            EXPECT_TRUE(clipped.isEmpty()) << file.toStdString() << ":\n" << clipped.join('\n').toStdString();
            // The values print whole: the serial's last digit and the amount's cents.
            QString all;
            for (int p = 0; p < prepared.pageCount(); ++p)
                all += prepared.pageText(p);
            EXPECT_TRUE(all.contains(QStringLiteral("-20261212-9998")) || !all.contains(QStringLiteral("-20261212-")))
                << file.toStdString();
            // Every amount on paper has thousands separators.
            EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("\\d{4}\\.\\d\\d")))) << file.toStdString();
        }
}

TEST(ReportLayout, SumsOfTheLargestAmountsPrintWholeOnOneLine)
{
    // A narrow amount column, its sum under it.
    ReportTemplate t;
    ReportObject value = growing("[RMDBDataSet1.\"htje\"]", QRectF(0, 0, 22, 7));
    value.format = QStringLiteral("#,##0.00");
    ReportObject sum = growing("[SUM(RMDBDataSet1.\"htje\")]", QRectF(0, 0, 22, 7));
    sum.format = value.format;
    sum.style.bold = true;
    t.bands = {Band{"", BandKind::MasterData, 7, "RMDBDataSet1", {value}}, Band{"", BandKind::ReportSummary, 7, {}, {sum}}};
    const struct
    {
        int rows;
        QString sum;
    } cases[] = {{12, "11,999,999,999.88"}, {100000, "99,999,999,999,000.00"}};
    for (const auto &c : cases) {
        Report r;
        r.setLayout(t);
        r.bind("RMDBDataSet1", link({"htje"}, QVector<QVector<QVariant>>(c.rows, {money("999999999.99")})));
        PreparedReport prepared = r.prepare();
        const PreparedPage last = prepared.pages.last();
        ASSERT_EQ(last.text(last.items.last()), c.sum);
        EXPECT_LT(last.items.last().h, 7.01) << "one line";
        prepared.pages = {last}; // its rows are alike: the last page shows them all
        EXPECT_TRUE(clippedTexts(prepared).isEmpty()) << clippedTexts(prepared).join('\n').toStdString();
    }
}

namespace {

// A register of rows taller than a page: 2,000-character memos, 45 payments. Every
// text a data row shows carries ※ on each of its lines, headings and totals none.
void bindTallRows(Report &report, int masterRows)
{
    const QMap<QString, QStringList> columns = referencedColumns(report);
    static const QSet<QString> memos{"htzynr", "htycqk", "bz",   "htzxqksm", "bgsm", "wyyy",
                                     "cljg",   "spyy",   "spyj", "bgq",      "bgh"};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QStringList names = it.value();
        const int count = it.key() == QLatin1String("RMDBDataSet1")   ? masterRows
                          : it.key() == QLatin1String("RMDBDataSet2") ? 45
                                                                      : 3;
        QVector<QVector<QVariant>> rows(count);
        for (int row = 0; row < count; ++row)
            for (const QString &column : names) {
                const QVariant longest = longestValue(column, row);
                if (memos.contains(column))
                    rows[row].append(QStringLiteral("※说明").repeated(500));
                else if (longest.userType() == QMetaType::QString && !longest.toString().contains(QLatin1String("-2026")))
                    rows[row].append(QStringLiteral("※%1").arg(row + 1));
                else
                    rows[row].append(longest);
            }
        report.bind(it.key(), link(names, rows));
    }
    report.setMasterLink(QStringLiteral("RMDBDataSet1"));
}

} // namespace

TEST(ReportLayout, NoPageOfADeliveredTemplateIsWithoutADataRowOverRowsTallerThanAPage)
{
    const char *const files[] = {"CurrentHt.rmf",      "CurrentHt_Sfkinfo.rmf", "CurrentHt_Zxqk.rmf",
                                 "CurrentHt_Htbg.rmf", "CurrentHt_Htwy.rmf",    "CurrentHt_Htsp.rmf",
                                 "htzxqkinfo.rmf",     "htbgqkinfo.rmf",        "htwyqkinfo.rmf",
                                 "htspqkinfo.rmf"};
    for (const char *file : files) {
        Report report;
        ASSERT_TRUE(report.loadFromFile(QStringLiteral(POLAN_PROGRAM_DIR "/report/") + QLatin1String(file))) << file;
        const bool single = QLatin1String(file).startsWith(QLatin1String("CurrentHt"));
        bindTallRows(report, single ? 1 : 5);
        const PreparedReport prepared = report.prepare();
        EXPECT_GT(prepared.pageCount(), 3) << file;
        for (int p = 0; p < prepared.pageCount(); ++p)
            EXPECT_TRUE(prepared.pageText(p).contains(QStringLiteral("※")))
                << file << " page " << p + 1 << " holds no data row:\n"
                << prepared.pageText(p).toStdString();
        EXPECT_TRUE(clippedTexts(prepared).isEmpty()) << file << clippedTexts(prepared).join('\n').toStdString();
    }
}

TEST(ReportLayout, AGrowingCellGrowsTheWholeRowAndAValueOfManyLinesWrapsWhole)
{
    ReportTemplate t;
    ReportObject label = text("合同名称", QRectF(0, 0, 26, 8));
    label.style.frame.setAll(true);
    t.bands.append(Band{"",
                        BandKind::MasterData,
                        8,
                        "RMDBDataSet1",
                        {label, growing("[RMDBDataSet1.\"htmc\"]", QRectF(26, 0, 40, 8)),
                         growing("[RMDBDataSet1.\"htbh\"]", QRectF(66, 0, 20, 8))}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1", link({"htmc", "htbh"}, {{longestValue("htmc", 0), longestValue("htbh", 0)}}));
    const PreparedReport prepared = r.prepare();
    const QVector<DrawItem> &items = prepared.pages.at(0).items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_GT(items.at(1).h, 30);
    EXPECT_FLOAT_EQ(items.at(0).h, items.at(1).h);
    EXPECT_FLOAT_EQ(items.at(2).h, items.at(1).h);
    // A number too wide for its column is drawn smaller, never broken nor out of its box.
    EXPECT_TRUE(clippedTexts(prepared).isEmpty()) << clippedTexts(prepared).join('\n').toStdString();
    EXPECT_EQ(prepared.pages.at(0).text(items.at(2)), QStringLiteral("HT-20261212-9998"));
}

namespace {

// A list under a heading: the title band takes all but `room` mm of the first page
// (A4, 15 mm margins: 267 mm), then heading and column heads (8 mm each, kept with
// the next), `rows` rows of 8 mm and a total.
Report headedList(double room, int rows)
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::ReportTitle, 267 - room, {}, {frameless("标题", QRectF(0, 0, 100, 8))}});
    Band heading{"", BandKind::DetailHeader, 8, {}, {frameless("二、收付款记录", QRectF(0, 0, 100, 8))}};
    heading.keepWithNext = true;
    Band heads{"", BandKind::DetailHeader, 8, {}, {frameless("收付编号", QRectF(0, 0, 100, 8))}};
    heads.keepWithNext = true;
    t.bands += {heading, heads};
    t.bands.append(
        Band{"", BandKind::DetailData, 8, "RMDBDataSet2", {frameless("[RMDBDataSet2.\"sfbh\"]", QRectF(0, 0, 100, 8))}});
    t.bands.append(
        Band{"", BandKind::DetailFooter, 8, {}, {frameless("合计：[COUNT(RMDBDataSet2)] 条记录", QRectF(0, 0, 100, 8))}});
    QVector<QVector<QVariant>> payments;
    for (int i = 1; i <= rows; ++i)
        payments.append({QStringLiteral("SF%1").arg(i)});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet2", link({"sfbh"}, payments));
    return r;
}

} // namespace

TEST(ReportLayout, AHeadingNeverEndsAPageWithoutItsFirstRow)
{
    // Room for the heading and the heads (16 mm), not for the first row too.
    PreparedReport prepared = headedList(22, 2).prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pageText(0), QStringLiteral("标题"));
    EXPECT_EQ(prepared.pageText(1), QStringLiteral("二、收付款记录\n收付编号\nSF1\nSF2\n合计：2 条记录"));
    // With room for the first row they stay on the first page.
    prepared = headedList(24, 2).prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pageText(0), QStringLiteral("标题\n二、收付款记录\n收付编号\nSF1"));
}

TEST(ReportLayout, ATotalNeverStartsAPageAloneAndTheHeadsRepeatOnEveryPage)
{
    // Room for heading, heads and all three rows but not the total: the last row goes with it.
    PreparedReport prepared = headedList(40, 3).prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pageText(0), QStringLiteral("标题\n二、收付款记录\n收付编号\nSF1\nSF2"));
    EXPECT_EQ(prepared.pageText(1), QStringLiteral("收付编号\nSF3\n合计：3 条记录"));

    // A long list: every continued page starts with the heads, never the heading.
    prepared = headedList(267, 70).prepare();
    ASSERT_EQ(prepared.pageCount(), 3);
    for (int p = 1; p < prepared.pageCount(); ++p) {
        EXPECT_TRUE(prepared.pageText(p).startsWith(QStringLiteral("收付编号\nSF"))) << p;
        EXPECT_FALSE(prepared.pageText(p).contains(QStringLiteral("二、收付款记录"))) << p;
    }
}

TEST(ReportLayout, ARowTallerThanAPageSplitsBetweenLinesAndLosesNothing)
{
    QString memo;
    for (int i = 1; i <= 120; ++i)
        memo += QStringLiteral("第%1行说明文字\n").arg(i);
    memo.chop(1);
    ReportTemplate t;
    ReportObject label = text("主要内容", QRectF(0, 0, 26, 12));
    label.style.frame.setAll(true);
    t.bands.append(Band{"", BandKind::ReportTitle, 100, {}, {frameless("标题", QRectF(0, 0, 100, 8))}});
    t.bands.append(Band{
        "", BandKind::MasterData, 12, "RMDBDataSet1", {label, growing("[RMDBDataSet1.\"htzynr\"]", QRectF(26, 0, 150, 12))}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1", link({"htzynr"}, {{memo}}));
    const PreparedReport prepared = r.prepare();
    // Too tall for a page of its own, the row starts under the title, then splits.
    ASSERT_GE(prepared.pageCount(), 3);
    EXPECT_TRUE(prepared.pageText(0).startsWith(QStringLiteral("标题\n主要内容\n第1行说明文字")))
        << prepared.pageText(0).toStdString();
    QStringList printed;
    for (int p = 0; p < prepared.pageCount(); ++p) {
        const PreparedPage &page = prepared.pages.at(p);
        ASSERT_EQ(page.items.size(), p == 0 ? 3 : 2) << p;
        const DrawItem &piece = page.items.last();
        // Each piece ends at a line's end, so no line is cut through its characters.
        const QString part = page.text(piece);
        EXPECT_TRUE(part.endsWith(QStringLiteral("说明文字"))) << p;
        EXPECT_LE(piece.y + piece.h, 297 - 15 + 0.01) << p;
        printed << part;
        // The label prints once, on the first piece; its frame follows every piece.
        const DrawItem &labelItem = page.items.at(page.items.size() - 2);
        EXPECT_EQ(page.text(labelItem), p == 0 ? QStringLiteral("主要内容") : QString()) << p;
        EXPECT_FLOAT_EQ(labelItem.h, piece.h) << p;
    }
    EXPECT_EQ(printed.join('\n'), memo);
    EXPECT_TRUE(clippedTexts(prepared).isEmpty()) << clippedTexts(prepared).join('\n').toStdString();
}

TEST(ReportLayout, DetailsPrintUnderTheirOwnMasterWithTheirOwnTotals)
{
    ReportTemplate t;
    t.bands.append(Band{
        "", BandKind::MasterData, 8, "RMDBDataSet1", {frameless("合同：[RMDBDataSet1.\"htbh\"]", QRectF(0, 0, 100, 8))}});
    Band payments{"",
                  BandKind::DetailData,
                  8,
                  "RMDBDataSet2",
                  {frameless("[Line#]. [RMDBDataSet2.\"sfbh\"] [RMDBDataSet2.\"sjje\"]", QRectF(0, 0, 100, 8))}};
    payments.masterKey = "htbh";
    payments.detailKey = "htbh";
    t.bands.append(payments);
    ReportObject total = frameless("小计：[COUNT(RMDBDataSet2)] 条 [SUM(RMDBDataSet2.\"sjje\")]", QRectF(0, 0, 100, 8));
    total.format = "#,##0.00";
    t.bands.append(Band{"", BandKind::DetailFooter, 8, {}, {total}});
    ReportObject all = total;
    all.text = "总计：[COUNT(RMDBDataSet2)] 条 [SUM(RMDBDataSet2.\"sjje\")]";
    t.bands.append(Band{"", BandKind::ReportSummary, 8, {}, {all}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1", link({"htbh"}, {{"HT-1"}, {"HT-2"}, {"HT-3"}}));
    r.bind("RMDBDataSet2",
           link({"htbh", "sfbh", "sjje"},
                {{"HT-2", "SF-C", money("0.5")}, {"HT-1", "SF-A", money("100")}, {"HT-1", "SF-B", money("5")}}));
    EXPECT_EQ(r.prepare().pageText(0), QStringLiteral("合同：HT-1\n1. SF-A 100.00\n2. SF-B 5.00\n小计：2 条 105.00\n"
                                                      "合同：HT-2\n1. SF-C 0.50\n小计：1 条 0.50\n"
                                                      "合同：HT-3\n小计：0 条 0.00\n"
                                                      "总计：3 条 105.50"));
}

TEST(ReportLayout, ACharacterThePrintFaceLacksComesFromAFaceThatHasIt)
{
    const QString rare = QString::fromUcs4(U"\U00020000\U0002A6D6");
    TextStyle style;
    QTextLayout layout(rare + QStringLiteral("珀澜"), reportFont(style, 10));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool foundRare = false;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes())
            EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString(); // 0: the font's empty box
        foundRare = foundRare || run.rawFont().familyName().startsWith(QStringLiteral("HanaMin"));
    }
    EXPECT_TRUE(foundRare);

    // The PDF embeds the face it came from, and the rare characters read back as text
    // with the rest, in every face that drew one, bold too.
    const QString rarer = QString::fromUcs4(U"\U00020B9F\U0002000B");
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::ReportTitle, 10, {}, {frameless("甲方：" + rare + "有限公司", QRectF(0, 0, 100, 8))}});
    ReportObject bold = frameless("乙方：" + rarer + rare, QRectF(0, 0, 100, 8));
    bold.style.bold = true;
    t.bands.append(Band{"", BandKind::ReportSummary, 10, {}, {bold}});
    Report r;
    r.setLayout(t);
    r.setTitle(QStringLiteral("罕用字"));
    QTemporaryDir dir;
    const QString path = dir.filePath("rare.pdf");
    ASSERT_TRUE(r.exportPdf(path));
    const QString pdf = polan::test::pdfText(path);
    EXPECT_TRUE(pdf.contains("甲方：" + rare + "有限公司")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("乙方：" + rarer + rare)) << pdf.toStdString();
    EXPECT_EQ(polan::test::pdfTitle(path), QStringLiteral("罕用字")) << "the update keeps the document's properties";
    // Printed into a file from the print dialog, through Qt's writer for printers.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ASSERT_TRUE(printPrepared(r.prepare(), printer, r.documentTitle()));
    EXPECT_TRUE(polan::test::pdfText(printer.outputFileName()).contains("乙方：" + rarer + rare));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    EXPECT_TRUE(fonts.readAllStandardOutput().contains("HanaMinB"));
}

TEST(ReportLayout, TheSummaryTakesTheLastRowOfTheListWithIt)
{
    // 29 rows fill the first page to the summary's height (title 15, head 8, rows 8,
    // footer 8): the 29th row goes over with the summary, under the repeated head.
    const PreparedReport prepared = listReport(29).prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_TRUE(prepared.pageText(0).contains(QStringLiteral("28. 合同28")));
    EXPECT_FALSE(prepared.pageText(0).contains(QStringLiteral("29. 合同29")));
    EXPECT_TRUE(prepared.pageText(1).startsWith(QStringLiteral("合同编号\nHT0029\n29. 合同29\n合计：29 份")))
        << prepared.pageText(1).toStdString();
}

TEST(ReportLayout, TheContractListsRowsGrowByTheirLongestValueAndMoveWholeToTheNextPage)
{
    Report report;
    ASSERT_TRUE(report.loadFromFile(QStringLiteral(POLAN_PROGRAM_DIR "/report/AllHtInfo.rmf")));
    // Rows of three kinds, each kind many times: everything on one line; a party of
    // two lines; a name of four lines beside a party of two.
    const QString names[] = {QStringLiteral("办公楼装修工程合同"), QStringLiteral("年度物业管理服务合同"),
                             QStringLiteral("关于珀澜科技有限公司总部办公楼三至八层整体装修改造及配套机电设备安装工程的"
                                            "施工合同（第1标段）")};
    const QString parties[] = {QStringLiteral("星辰电子有限公司"), QStringLiteral("上海华东建设工程集团有限公司"),
                               QStringLiteral("上海华东建设工程集团股份有限公司第三工程分公司")};
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({QStringLiteral("HT-20261212-%1").arg(9000 + i), names[i % 3], QStringLiteral("采购"),
                     QStringLiteral("珀澜科技有限公司"), parties[i % 3], money("999999999.99"),
                     QStringLiteral("2026-12-28"), QStringLiteral("2027-12-28"), QStringLiteral("执行中")});
    report.bind(QStringLiteral("RMDBDataSet1"),
                link({"htbh", "htmc", "htfl", "htjf", "htyf", "htje", "htqdrq", "end_date", "htzt"}, rows));
    report.setMasterLink(QStringLiteral("RMDBDataSet1"));
    const PreparedReport prepared = report.prepare();
    EXPECT_TRUE(clippedTexts(prepared).isEmpty()) << clippedTexts(prepared).join('\n').toStdString();

    TextStyle cell;
    cell.fontSize = 9;
    const double line = TextMeasure(cell).heightMm(QStringLiteral("国"), 100) - 2 * kTextPaddingMm;
    const double heights[] = {6.5, 2 * line + 2 * kTextPaddingMm, 4 * line + 2 * kTextPaddingMm};
    // The title and column heads take 32 mm of the first page, the heads 8 mm of the
    // others, the foot 10 mm: a row that does not fit starts the next page whole.
    const int rowsOnPage[] = {14, 15, 15, 15, 1};
    ASSERT_EQ(prepared.pageCount(), 5);
    int row = 0;
    for (int p = 0; p < 5; ++p) {
        const PreparedPage &page = prepared.pages.at(p);
        double y = p == 0 ? 47 : 23;
        for (int n = 0; n < rowsOnPage[p]; ++n, ++row) {
            QVector<DrawItem> cells;
            for (const DrawItem &item : page.items)
                if (item.kind == DrawItem::Text && qAbs(item.y - y) < 0.01)
                    cells.append(item);
            ASSERT_EQ(cells.size(), 10) << "page " << p + 1 << " row " << row + 1;
            EXPECT_EQ(page.text(cells.at(1)), rows.at(row).at(0).toString());
            for (const DrawItem &c : cells)
                EXPECT_NEAR(c.h, heights[row % 3], 0.01) << "page " << p + 1 << " row " << row + 1;
            y += heights[row % 3];
        }
    }
    EXPECT_TRUE(prepared.pageText(4).contains(QStringLiteral("合计：60 份合同")));
}

namespace {

QString longWord(int letters)
{
    QString word;
    word.reserve(letters);
    for (int i = 0; i < letters; ++i)
        word += QChar(u'a' + i % 26);
    return word;
}

// One contract whose name is name, in a growing cell of a list.
Report oneContractNamed(const QString &name)
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::PageHeader, 8, {}, {frameless("合同名称", QRectF(0, 0, 40, 8))}});
    t.bands.append(Band{"",
                        BandKind::MasterData,
                        8,
                        "RMDBDataSet1",
                        {text("[RMDBDataSet1.\"htbh\"]", QRectF(0, 0, 40, 8)),
                         growing("[RMDBDataSet1.\"htmc\"]", QRectF(40, 0, 60, 8))}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1", link({"htbh", "htmc"}, {{QStringLiteral("HT-20261212-0001"), name}}));
    return r;
}

} // namespace

TEST(ReportLayout, ALongWordPrintsWholeAtACostInProportionToItsLength)
{
    qint64 lastWork = 0;
    int lastPages = 0;
    for (const int letters : {25000, 50000, 100000, 200000}) {
        const QString name = longWord(letters);
        const Report report = oneContractNamed(name);
        const qint64 before = TextMeasure::charactersLaidOut();
        const PreparedReport prepared = report.prepare();
        const qint64 work = TextMeasure::charactersLaidOut() - before;
        QString printed;
        for (int p = 0; p < prepared.pageCount(); ++p) {
            const PreparedPage &page = prepared.pages.at(p);
            printed += page.text(page.items.last());
        }
        EXPECT_EQ(printed, name) << letters;
        EXPECT_TRUE(clippedTexts(prepared).isEmpty()) << letters;
        if (lastWork > 0) {
            EXPECT_LE(work, 2.2 * lastWork) << letters;
            EXPECT_GE(prepared.pageCount(), 2 * lastPages - 1) << letters;
        }
        lastWork = work;
        lastPages = prepared.pageCount();
    }
    EXPECT_GT(lastPages, 40);
}

TEST(ReportLayout, StoppingWhileALongRowSplitsStopsWithinIt)
{
    const Report report = oneContractNamed(longWord(50000));
    int asked = 0;
    EXPECT_FALSE(report.prepare([&](qint64 done, qint64 total) {
        EXPECT_EQ(done, 0); // the only row is not done
        EXPECT_EQ(total, 2);
        return ++asked < 3;
    }));
    EXPECT_EQ(asked, 3);
}
