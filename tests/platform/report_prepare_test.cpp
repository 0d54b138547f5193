#include "platform/db/money.h"
#include "platform/report/report.h"
#include "platform/report/report_file.h"
#include "platform/report/report_render.h"
#include "report_fixture.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace polan::report;
using polan::db::Money;

TEST(ReportPrepare, EveryPageSaysWhichOfHowManyPagesItIs)
{
    // A4 portrait, 15 mm margins: 267 mm for title 15 + head 8 + rows 8 + footer 8.
    const PreparedReport prepared = listReport(75).prepare();
    ASSERT_EQ(prepared.pageCount(), 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(prepared.pageText(page).contains(QStringLiteral("第 %1 页 共 3 页").arg(page + 1)))
            << prepared.pageText(page).toStdString();
}

TEST(ReportPrepare, RowsFlowOverPagesWithTheHeadOnEachAndTheTitleOnceOnTop)
{
    const PreparedReport prepared = listReport(75).prepare();
    QString all;
    for (int page = 0; page < prepared.pageCount(); ++page) {
        const QString text = prepared.pageText(page);
        EXPECT_EQ(text.count(QStringLiteral("合同编号")), 1) << page;
        EXPECT_EQ(text.count(QStringLiteral("合同资料列表")), page == 0 ? 1 : 0) << page;
        all += text + '\n';
    }
    // Every row exactly once, in order, numbered.
    int at = -1;
    for (int i = 1; i <= 75; ++i) {
        const int next = all.indexOf(QStringLiteral("%1. 合同%1\n").arg(i));
        ASSERT_GT(next, at) << i;
        at = next;
    }
    EXPECT_TRUE(prepared.pageText(2).contains(QStringLiteral("合计：75 份，2850.00 元")));
    // Items of the last page stay above its footer.
    for (const DrawItem &item : prepared.pages.at(2).items)
        EXPECT_LE(item.y + item.h, 297 - 15 + 0.01);
}

TEST(ReportPrepare, DetailRowsFollowTheirMasterWithHeadAndTotals)
{
    ReportTemplate t;
    t.bands.append(
        Band{"", BandKind::MasterData, 10, "RMDBDataSet1", {text("合同：[RMDBDataSet1.\"htbh\"]", QRectF(0, 0, 100, 10))}});
    t.bands.append(Band{"", BandKind::DetailHeader, 8, {}, {text("收付编号", QRectF(0, 0, 40, 8))}});
    t.bands.append(Band{
        "", BandKind::DetailData, 8, "RMDBDataSet2", {text("[RMDBDataSet2.\"sfbh\"]", QRectF(0, 0, 40, 8)), [] {
                                                          auto o = text("[RMDBDataSet2.\"sjje\"]", QRectF(40, 0, 40, 8));
                                                          o.format = "#,##0.00";
                                                          return o;
                                                      }()}});
    t.bands.append(Band{"", BandKind::DetailFooter, 8, {}, {[] {
                            auto o = text("合计：[SUM(RMDBDataSet2.\"sjje\")]", QRectF(0, 0, 80, 8));
                            o.format = "#,##0.00";
                            return o;
                        }()}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1", numberedRows(1));
    r.bind("RMDBDataSet2", std::make_shared<TableLink>(
                               QStringList{"sfbh", "sjje"},
                               QVector<QVector<QVariant>>{{"SF001", QVariant::fromValue(Money::fromText("1500.5"))},
                                                          {"SF002", QVariant::fromValue(Money::fromText("2500"))}}));
    const PreparedReport prepared = r.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_EQ(prepared.pageText(0),
              QStringLiteral("合同：HT0001\n收付编号\nSF001\n1,500.50\nSF002\n2,500.00\n合计：4,000.50"));

    // Without payment rows the head and the zero total remain, no row.
    r.bind("RMDBDataSet2", std::make_shared<TableLink>(QStringList{"sfbh", "sjje"}, QVector<QVector<QVariant>>{}));
    EXPECT_EQ(r.prepare().pageText(0), QStringLiteral("合同：HT0001\n收付编号\n合计：0.00"));
}

TEST(ReportPrepare, AStretchingTextMakesItsBandTallerAndItsRowFramesFollow)
{
    ReportTemplate t;
    ReportObject memo = text("[RMDBDataSet1.\"htmc\"]", QRectF(30, 0, 40, 8));
    memo.stretch = true;
    memo.style.wordWrap = true;
    memo.style.frame.setAll(true);
    ReportObject label = text("名称", QRectF(0, 0, 30, 8));
    label.style.frame.setAll(true);
    t.bands.append(Band{"", BandKind::MasterData, 8, "RMDBDataSet1", {label, memo}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1",
           std::make_shared<TableLink>(QStringList{"htmc"},
                                       QVector<QVector<QVariant>>{{QString(60, QChar(0x5408))}, {QStringLiteral("短")}}));
    const PreparedReport prepared = r.prepare();
    const QVector<DrawItem> &items = prepared.pages.at(0).items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_GT(items.at(1).h, 16);                                  // sixty characters need several lines
    EXPECT_FLOAT_EQ(items.at(0).h, items.at(1).h);                 // the label's frame closes the same row
    EXPECT_FLOAT_EQ(items.at(2).y, items.at(1).y + items.at(1).h); // the next row starts below
    EXPECT_FLOAT_EQ(items.at(3).h, 8);                             // a short text keeps the band's height
}

TEST(ReportPrepare, EmptyTemplatesAndUnboundLinksGiveBlankPagesNotErrors)
{
    Report empty;
    EXPECT_FALSE(empty.loadFromFile("/nonexistent/CurrentHt.rmf"));
    const PreparedReport blank = empty.prepare();
    ASSERT_EQ(blank.pageCount(), 1);
    EXPECT_TRUE(blank.pages.at(0).items.isEmpty());

    // A band naming a link that is not bound prints no rows; references to it print nothing.
    Report unbound;
    unbound.setLayout(listTemplate());
    const PreparedReport prepared = unbound.prepare();
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_EQ(prepared.pageText(0), QStringLiteral("合同资料列表\n合同编号\n合计： 份， 元\n第 1 页 共 1 页"));
}

// Page header and footer leave less room than one line of the growing memo needs:
// no page could ever take a piece of it, so preparation stops and names the band.
TEST(ReportPrepare, ABandThatFitsOnNoPageStopsThePreparationNamingIt)
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::PageHeader, 150, {}, {text("合同编号", QRectF(0, 0, 40, 8))}});
    ReportObject memo = text("[RMDBDataSet1.\"htmc\"]", QRectF(0, 4, 40, 4));
    memo.stretch = true;
    memo.style.wordWrap = true;
    t.bands.append(Band{"备注行", BandKind::MasterData, 8, "RMDBDataSet1", {memo}});
    t.bands.append(Band{"", BandKind::PageFooter, 110, {}, {}});
    Report report;
    report.setLayout(t);
    report.bind("RMDBDataSet1", numberedRows(3));

    QString error;
    EXPECT_FALSE(report.prepare([](qint64, qint64) { return true; }, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("“主数据（备注行）”栏在一张空白页上也放不下"))) << error.toStdString();
    EXPECT_EQ(report.prepare().pageCount(), 0);

    // With room for its lines the same band prints.
    report.layout().bands[2].height = 20;
    error.clear();
    const std::optional<PreparedReport> prepared = report.prepare([](qint64, qint64) { return true; }, &error);
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(prepared->pageText(0).contains(QStringLiteral("合同1")));
}

TEST(ReportPrepare, AMasterBandWithoutALinkRepeatsForTheReportsMasterLink)
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::MasterData, 8, {}, {text("[RMDBDataSet1.\"htbh\"]", QRectF(0, 0, 40, 8))}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1", numberedRows(3));
    EXPECT_EQ(r.prepare().pageText(0), QStringLiteral("HT0001"));
    r.setMasterLink("RMDBDataSet1");
    EXPECT_EQ(r.prepare().pageText(0), QStringLiteral("HT0001\nHT0002\nHT0003"));
}

TEST(ReportPrepare, FindWalksTheHitsInReadingOrderAndWrapsRound)
{
    const PreparedReport prepared = listReport(75).prepare();
    TextHit hit = prepared.find(QStringLiteral("合同7"));
    QStringList found;
    for (int i = 0; i < 12 && hit.found(); ++i) {
        found << QStringLiteral("%1:%2").arg(hit.page).arg(
            prepared.pages.at(hit.page).text(prepared.pages.at(hit.page).items.at(hit.item)));
        hit = prepared.find(QStringLiteral("合同7"), hit);
    }
    // 合同7 and 合同70..75, then round to 合同7 again.
    ASSERT_EQ(found.size(), 12);
    EXPECT_TRUE(found.at(0).endsWith(QStringLiteral("7. 合同7")));
    EXPECT_EQ(found.at(7), found.at(0));
    EXPECT_TRUE(found.at(6).startsWith(QStringLiteral("2:"))); // 75 is on the third page
    EXPECT_FALSE(prepared.find(QStringLiteral("没有的文字")).found());
}

TEST(ReportPrepare, ThePdfHoldsTheChineseTextOfEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.pdf");
    ASSERT_TRUE(listReport(75).exportPdf(path));
    const QStringList pages = polan::test::pdfPages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("合同资料列表")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("合同1")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("第 2 页 共 3 页"))) << pages.at(1).toStdString();
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("合计：75 份，2850.00 元")));

    EXPECT_FALSE(listReport(1).exportPdf(dir.filePath("no-such-folder/x.pdf")));
}

namespace {

// Contracts, payments under each by contract number, and their count.
ReportTemplate paymentsUnderContracts(const QString &masterLink, const QString &masterKey, const QString &detailKey)
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::MasterData, 8, masterLink, {text("[RMDBDataSet1.\"htbh\"]", QRectF(0, 0, 40, 8))}});
    Band payments{"收付款", BandKind::DetailData, 8, "RMDBDataSet2", {text("[RMDBDataSet2.\"sfbh\"]", QRectF(0, 0, 40, 8))}};
    payments.masterKey = masterKey;
    payments.detailKey = detailKey;
    t.bands.append(payments);
    t.bands.append(Band{"", BandKind::DetailFooter, 8, {}, {text("小计：[COUNT(RMDBDataSet2)] 条", QRectF(0, 0, 40, 8))}});
    return t;
}

} // namespace

// A relation whose key names no field of its data would print "小计：0 条" under every
// contract, or every payment under each: refused before anything prints, naming the
// band and the key, as a damaged template when it came from a file.
TEST(ReportPrepare, ARelationWhoseKeyNamesNoFieldIsRefusedBeforeAnythingPrints)
{
    const auto payments = std::make_shared<TableLink>(QStringList{"htbh", "sfbh"},
                                                      QVector<QVector<QVariant>>{{"HT0001", "SF-A"}, {"HT0002", "SF-B"}});
    const struct
    {
        const char *masterLink;
        const char *masterKey;
        const char *detailKey;
        bool detailsBound; // false: the payments' link is bound to a query not yet opened (no columns)
        const char *why;   // empty: it prints
    } cases[] = {
        {"RMDBDataSet1", "htbh", "htbh", true, ""},
        {"RMDBDataSet1", "HTBH", "htbh", true, ""}, // fields are named in any case
        {"RMDBDataSet1", "ht_bh", "htbh", true, "第2栏“明细数据（收付款）”的主数据字段“ht_bh”不是第1栏“主数据”的数据中的字段"},
        {"RMDBDataSet1", "htbh", "contract", true, "第2栏“明细数据（收付款）”的明细关联字段“contract”不是该栏的数据中的字段"},
        {"", "htbh", "htbh", true, "第2栏“明细数据（收付款）”的主数据字段“htbh”不是第1栏“主数据”的数据中的字段"},
        {"RMDBDataSet9", "htbh", "htbh", true, ""}, // a master link not bound prints no rows at all
        {"RMDBDataSet1", "htbh", "contract", false, ""},
    };
    for (const auto &c : cases) {
        Report r;
        r.setLayout(paymentsUnderContracts(c.masterLink, c.masterKey, c.detailKey));
        r.bind("RMDBDataSet1", numberedRows(2));
        r.bind("RMDBDataSet2",
               c.detailsBound ? payments : std::make_shared<TableLink>(QStringList{}, QVector<QVector<QVariant>>{}));
        QString error;
        const std::optional<PreparedReport> prepared = r.prepare([](qint64, qint64) { return true; }, &error);
        EXPECT_EQ(r.unknownRelationKey(), QString::fromUtf8(c.why)) << c.masterKey << " " << c.detailKey;
        if (*c.why) {
            EXPECT_FALSE(prepared) << c.why;
            EXPECT_EQ(error, QStringLiteral("报表无法生成：%1。").arg(QString::fromUtf8(c.why)));
        } else {
            ASSERT_TRUE(prepared) << error.toStdString();
            EXPECT_TRUE(error.isEmpty());
        }
    }

    // A detail band with no master band above it would print every payment.
    ReportTemplate orphan = paymentsUnderContracts("RMDBDataSet1", "htbh", "htbh");
    orphan.bands.removeFirst();
    Report r;
    r.setLayout(orphan);
    r.bind("RMDBDataSet2", payments);
    EXPECT_EQ(r.unknownRelationKey(),
              QStringLiteral("第1栏“明细数据（收付款）”按主数据字段“htbh”关联，但它前面没有主数据栏"));
    EXPECT_FALSE(r.prepare(nullptr));

    // Read from a file, the message is the damaged template's, and no PDF is written.
    QTemporaryDir dir;
    const QString path = dir.filePath("CurrentHt_Sfkinfo.rmf");
    ASSERT_TRUE(saveTemplate(paymentsUnderContracts("RMDBDataSet1", "ht_bh", "htbh"), path));
    Report read;
    ASSERT_TRUE(read.loadFromFile(path));
    read.bind("RMDBDataSet1", numberedRows(2));
    read.bind("RMDBDataSet2", payments);
    QString error;
    EXPECT_FALSE(read.prepare([](qint64, qint64) { return true; }, &error));
    EXPECT_EQ(error,
              unreadableTemplateMessage(
                  path, QStringLiteral("第2栏“明细数据（收付款）”的主数据字段“ht_bh”不是第1栏“主数据”的数据中的字段")));
    EXPECT_FALSE(read.exportPdf(dir.filePath("x.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
}
