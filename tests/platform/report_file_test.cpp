#include "platform/db/money.h"
#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/report/report_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace polan::report;

namespace {

#define A4_PAGE R"({"size": "A4", "margins": [15, 15, 15, 15]})"

// A template that uses every kind of band and object and every style setting.
ReportTemplate everyFeature()
{
    ReportTemplate t;
    t.page.size = QPageSize::A5;
    t.page.orientation = QPageLayout::Landscape;
    t.page.margins = QMarginsF(10, 12.5, 11, 13);

    Band title{"标题", BandKind::ReportTitle, 20, {}, {}};
    ReportObject heading;
    heading.name = "Meo_title";
    heading.geometry = QRectF(0, 2, 180, 12);
    heading.text = "合同资料列表";
    heading.style.fontFamily = "Noto Serif CJK SC";
    heading.style.fontSize = 18;
    heading.style.bold = true;
    heading.style.underline = true;
    heading.style.alignment = Qt::AlignHCenter | Qt::AlignBottom;
    title.objects.append(heading);
    t.bands.append(title);

    Band data{"明细", BandKind::DetailData, 7, "RMDBDataSet2", {}};
    data.keepWithNext = true;
    data.masterKey = "htbh";
    data.detailKey = "ht_bh";
    ReportObject amount;
    amount.geometry = QRectF(100, 0, 30, 7);
    amount.text = "[RMDBDataSet2.\"sjje\"]";
    amount.format = "#,##0.00";
    amount.stretch = true;
    amount.style.italic = true;
    amount.style.wordWrap = true;
    amount.style.alignment = Qt::AlignRight | Qt::AlignTop;
    amount.style.frame.left = amount.style.frame.bottom = true;
    amount.style.frame.width = 0.5;
    data.objects.append(amount);
    ReportObject line;
    line.kind = ObjectKind::Line;
    line.geometry = QRectF(0, 7, 180, 0);
    line.lineWidth = 0.8;
    data.objects.append(line);
    ReportObject box;
    box.kind = ObjectKind::Rectangle;
    box.geometry = QRectF(1, 1, 5, 5);
    data.objects.append(box);
    t.bands.append(data);

    for (BandKind k : {BandKind::PageHeader, BandKind::MasterData, BandKind::DetailHeader, BandKind::DetailFooter,
                       BandKind::PageFooter, BandKind::ReportSummary})
        t.bands.append(Band{bandKindName(k), k, 5, {}, {}});
    return t;
}

} // namespace

TEST(ReportFile, SavedTemplateReadsBackTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("AllHtInfo.rmf");
    const ReportTemplate original = everyFeature();
    QString error;
    ASSERT_TRUE(saveTemplate(original, path, &error)) << error.toStdString();

    const ReportTemplate read = loadTemplate(path, &error);
    EXPECT_EQ(templateToJson(read), templateToJson(original));

    ASSERT_EQ(read.bands.size(), original.bands.size());
    EXPECT_EQ(read.page.size, QPageSize::A5);
    EXPECT_EQ(read.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(read.page.margins, QMarginsF(10, 12.5, 11, 13));
    const ReportObject &heading = read.bands.at(0).objects.at(0);
    EXPECT_EQ(heading.name, "Meo_title");
    EXPECT_EQ(heading.text, "合同资料列表");
    EXPECT_TRUE(heading.style == original.bands.at(0).objects.at(0).style);
    const Band &data = read.bands.at(1);
    EXPECT_EQ(data.kind, BandKind::DetailData);
    EXPECT_EQ(data.dataLink, "RMDBDataSet2");
    EXPECT_TRUE(data.keepWithNext);
    EXPECT_EQ(data.masterKey, "htbh");
    EXPECT_EQ(data.detailKey, "ht_bh");
    EXPECT_FALSE(read.bands.at(0).keepWithNext);
    const ReportObject &amount = data.objects.at(0);
    EXPECT_EQ(amount.geometry, QRectF(100, 0, 30, 7));
    EXPECT_EQ(amount.format, "#,##0.00");
    EXPECT_TRUE(amount.stretch);
    EXPECT_TRUE(amount.style == original.bands.at(1).objects.at(0).style);
    EXPECT_EQ(data.objects.at(1).kind, ObjectKind::Line);
    EXPECT_DOUBLE_EQ(data.objects.at(1).lineWidth, 0.8);
    EXPECT_EQ(data.objects.at(2).kind, ObjectKind::Rectangle);
    for (int i = 2; i < read.bands.size(); ++i)
        EXPECT_EQ(bandKindName(read.bands.at(i).kind), bandKindName(original.bands.at(i).kind));
}

TEST(ReportFile, UnreadableTemplatesAreRefusedNamingTheFileAndTheDeliveredCopy)
{
    QTemporaryDir dir;
    QFile delivered(QStringLiteral(POLAN_PROGRAM_DIR "/report/CurrentHt.rmf"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    const QByteArray whole = delivered.readAll();
    struct Case
    {
        const char *name;
        QByteArray content; // null: no file at all
        const char *why;
    };
    const Case cases[] = {
        {"missing.rmf", QByteArray(), "文件不存在"},
        {"empty.rmf", QByteArray(""), "文件是空的"},
        {"cut.rmf", whole.left(whole.size() / 2), "文件不完整或已损坏"},
        {"garbage.rmf", QByteArray("\x01\x02 not json {"), "文件不完整或已损坏"},
        {"array.rmf", QByteArray("[1, 2, 3]"), "文件不是本程序的报表模板"},
        {"other.rmf", QByteArray(R"({"name": "x"})"), "文件不是本程序的报表模板"},
        {"chart.rmf", QByteArray(R"({"polanReport": 1, "page": )" A4_PAGE R"(, "bands": [{"kind": "chart"}]})"),
         "本程序不认识的栏类型“chart”"},
        {"picture.rmf", QByteArray(R"({"polanReport": 1, "page": )" A4_PAGE R"(, "bands": [{"kind": "masterData", "height": 8,
            "objects": [{"kind": "text", "rect": [0, 0, 9, 9], "text": "a"}, {"kind": "picture", "rect": [0, 0, 9, 9]}]}]})"),
         "本程序不认识的报表对象类型“picture”"},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        if (!c.content.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        Report report;
        EXPECT_FALSE(report.loadFromFile(path)) << c.name;
        EXPECT_TRUE(report.layout().isEmpty()) << c.name;
        EXPECT_EQ(report.fileName(), path) << c.name;
        const QString message = report.loadError();
        EXPECT_TRUE(message.contains(QStringLiteral("“%1”").arg(path))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.why))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("report/delivered"))) << message.toStdString();
    }
    // The delivered copy the message points to is there, whole.
    QFile copy(QStringLiteral(POLAN_PROGRAM_DIR "/report/delivered/CurrentHt.rmf"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), whole);
    Report good;
    EXPECT_TRUE(good.loadFromFile(copy.fileName()));
    EXPECT_TRUE(good.loadError().isEmpty());
}

// A refusal names what it refuses by its place: the band by its number and title, an
// object by its name, or by its number in the band and its kind.
TEST(ReportFile, EveryRefusalNamesTheBandAndTheObject)
{
    const struct
    {
        const char *object;
        const char *why;
    } cases[] = {
        {R"({"kind": "rectangle", "rect": [0, 0, 9, 9], "lineWidth": 6})",
         "第3栏“主数据（行）”中的第2个报表对象（矩形）的线宽不正确"},
        {R"({"kind": "line", "rect": [0, 0, 9, 9], "lineWidth": -1})",
         "第3栏“主数据（行）”中的第2个报表对象（直线）的线宽不正确"},
        {R"({"kind": "text", "rect": [0, 0, 9, 9], "frameWidth": "1"})",
         "第3栏“主数据（行）”中的第2个报表对象（文本）的线宽不正确"},
        {R"({"kind": "line", "rect": [0, 0, 9]})", "第3栏“主数据（行）”中的第2个报表对象（直线）的位置或大小不正确"},
        {R"({"kind": "text", "name": "Memo7", "rect": [0, 0, 9, 6000]})",
         "第3栏“主数据（行）”中的报表对象“Memo7”的位置或大小不正确"},
        {R"({"kind": "picture", "rect": [0, 0, 9, 9]})",
         "第3栏“主数据（行）”中的第2个报表对象是本程序不认识的报表对象类型“picture”"},
        {R"({"kind": "chart", "name": "Pie1"})",
         "第3栏“主数据（行）”中的报表对象“Pie1”是本程序不认识的报表对象类型“chart”"},
        {R"(7)", "第3栏“主数据（行）”中的第2个报表对象是本程序不认识的报表对象类型“”"},
    };
    // Two bands of one kind before it: only its number tells them apart.
    const QByteArray before = R"({"polanReport": 1, "page": )" A4_PAGE R"(, "bands": [
        {"kind": "masterData", "height": 8}, {"kind": "masterData", "height": 8},
        {"kind": "masterData", "name": "行", "height": 8, "objects": [{"kind": "text", "rect": [0, 0, 9, 9]}, )";
    for (const auto &c : cases) {
        QString error;
        EXPECT_TRUE(templateFromJson(before + c.object + "]}]}", &error).isEmpty()) << c.object;
        EXPECT_EQ(error, QString::fromUtf8(c.why)) << c.object;
    }
    const struct
    {
        const char *band;
        const char *why;
    } bands[] = {
        {R"({"kind": "masterData", "height": 0})", "第2栏“主数据”的高度缺失或不正确"},
        {R"({"kind": "chart", "height": 8})", "第2栏是本程序不认识的栏类型“chart”"},
        {R"({"kind": "chart", "name": "饼图", "height": 8})", "第2栏“饼图”是本程序不认识的栏类型“chart”"},
        {R"({"kind": "detailData", "height": 8, "detailKey": "htbh"})",
         "第2栏“明细数据”只设置了明细关联字段“htbh”，没有设置主数据字段"},
    };
    for (const auto &b : bands) {
        QString error;
        const QByteArray json = R"({"polanReport": 1, "page": )" A4_PAGE R"(, "bands": [{"kind": "masterData", "height": 8}, )"
                                + QByteArray(b.band) + "]}";
        EXPECT_TRUE(templateFromJson(json, &error).isEmpty()) << b.band;
        EXPECT_EQ(error, QString::fromUtf8(b.why)) << b.band;
    }
}

TEST(ReportFile, ABadFontSizeIsDefaulted)
{
    const ReportTemplate t = templateFromJson(R"({"polanReport": 1, "page": )" A4_PAGE R"(,
        "bands": [{"kind": "masterData", "height": 8, "link": "RMDBDataSet1",
                   "objects": [{"kind": "text", "rect": [1, 2, 3, 4], "text": "x", "size": -2}]}]})");
    ASSERT_EQ(t.bands.size(), 1);
    EXPECT_EQ(t.bands.at(0).kind, BandKind::MasterData);
    EXPECT_EQ(t.bands.at(0).height, 8);
    EXPECT_EQ(t.bands.at(0).objects.at(0).style.fontSize, TextStyle().fontSize);
}

// A page or band that could not be laid out, or a file from a newer program, is
// refused when read, naming what is wrong, as any other damaged template.
TEST(ReportFile, PagesAndBandsThatCannotBeLaidOutAreRefused)
{
    struct Case
    {
        const char *page;
        const char *height;
        const char *why;
    };
    const Case cases[] = {
        {R"({"orientation": "portrait", "margins": [15, 15, 15, 15]})", "8", "页面大小缺失或不正确"},
        {R"({"size": "B99", "margins": [15, 15, 15, 15]})", "8", "页面大小缺失或不正确"},
        {R"({"size": "", "margins": [15, 15, 15, 15]})", "8", "页面大小缺失或不正确"},
        {R"({"size": "custom", "margins": [15, 15, 15, 15]})", "8", "页面大小缺失或不正确"},
        {R"({"size": "custom", "customSize": [0, 0], "margins": [1, 1, 1, 1]})", "8", "页面大小缺失或不正确"},
        {R"({"size": "custom", "customSize": [210, 1e300], "margins": [1, 1, 1, 1]})", "8", "页面大小缺失或不正确"},
        {R"({"size": "A4"})", "8", "页边距缺失或不正确"},
        {R"({"size": "A4", "margins": [1, 2]})", "8", "页边距缺失或不正确"},
        {R"({"size": "A4", "margins": [15, -3, 15, 15]})", "8", "页边距缺失或不正确"},
        {R"({"size": "A4", "margins": [15, "15", 15, 15]})", "8", "页边距缺失或不正确"},
        {R"({"size": "A4", "margins": [105, 15, 105, 15]})", "8", "页边距太大"},
        {A4_PAGE, "null", "第1栏“主数据（明细行）”的高度缺失或不正确"},
        {A4_PAGE, "0", "第1栏“主数据（明细行）”的高度缺失或不正确"},
        {A4_PAGE, "-4", "第1栏“主数据（明细行）”的高度缺失或不正确"},
        {A4_PAGE, "1e6", "第1栏“主数据（明细行）”的高度缺失或不正确"}, // larger than any paper
    };
    for (const Case &c : cases) {
        const QByteArray json = QByteArray(R"({"polanReport": 1, "page": )") + c.page
                                + R"(, "bands": [{"kind": "masterData", "name": "明细行", "height": )" + c.height + "}]}";
        QString error;
        EXPECT_TRUE(templateFromJson(json, &error).isEmpty()) << json.constData();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.why))) << json.constData() << " " << error.toStdString();
    }
    // Taller than its page, as the designer lets a band be, it is read.
    QString error;
    EXPECT_FALSE(templateFromJson(QByteArray(R"({"polanReport": 1, "page": )") + A4_PAGE
                                      + R"(, "bands": [{"kind": "masterData", "height": 2000}]})",
                                  &error)
                     .isEmpty())
        << error.toStdString();

    // A file written by a newer program says so.
    const ReportTemplate newer = templateFromJson(R"({"polanReport": 99, "page": )" A4_PAGE R"(, "bands": []})", &error);
    EXPECT_TRUE(newer.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("更新版本的程序保存的（文件版本99"))) << error.toStdString();
    for (const char *version : {"0", "\"1\"", "1.5", "null"}) {
        templateFromJson(QByteArray(R"({"polanReport": )") + version + R"(, "page": )" A4_PAGE R"(, "bands": []})", &error);
        EXPECT_EQ(error, QStringLiteral("文件不是本程序的报表模板")) << version;
    }
}

TEST(ReportFile, SavingIntoAMissingFolderFailsWithAReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(saveTemplate(everyFeature(), dir.filePath("no-such-folder/x.rmf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportFile, ObjectTextIsSetByName)
{
    Report report;
    report.setLayout(everyFeature());
    EXPECT_TRUE(report.setObjectText("Meo_title", "往来单位数量合计：25"));
    EXPECT_EQ(report.layout().findObject("Meo_title")->text, "往来单位数量合计：25");
    EXPECT_FALSE(report.setObjectText("Meo_hj", "x"));
}

namespace {
struct ExpressionCase
{
    const char *name;
    const char *text;
    QVector<ExpressionPart> parts;
};
void PrintTo(const ExpressionCase &c, std::ostream *os) { *os << c.name; }

class ReportExpression : public ::testing::TestWithParam<ExpressionCase>
{
};
} // namespace

TEST_P(ReportExpression, SplitsIntoParts)
{
    const ExpressionCase &c = GetParam();
    const QVector<ExpressionPart> parts = parseExpression(QString::fromUtf8(c.text));
    ASSERT_EQ(parts.size(), c.parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts.at(i).kind, c.parts.at(i).kind) << i;
        EXPECT_EQ(parts.at(i).text, c.parts.at(i).text) << i;
        EXPECT_EQ(parts.at(i).column, c.parts.at(i).column) << i;
    }
}

using P = ExpressionPart;
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportExpression,
    ::testing::Values(
        ExpressionCase{"QuotedField",
                       "合同编号：[RMDBDataSet1.\"htbh\"]",
                       {{P::Literal, "合同编号：", {}}, {P::Field, "RMDBDataSet1", "htbh"}}},
        ExpressionCase{"BareField", "[RMDBDataSet2.sjje]元", {{P::Field, "RMDBDataSet2", "sjje"}, {P::Literal, "元", {}}}},
        ExpressionCase{"PageOfPages",
                       "第 [Page#] 页 共 [TotalPages] 页",
                       {{P::Literal, "第 ", {}},
                        {P::PageNumber, {}, {}},
                        {P::Literal, " 页 共 ", {}},
                        {P::PageCount, {}, {}},
                        {P::Literal, " 页", {}}}},
        ExpressionCase{"SumAndCount",
                       "[COUNT(RMDBDataSet2)]笔 [sum(RMDBDataSet2.\"sjje\")]",
                       {{P::Count, "RMDBDataSet2", {}}, {P::Literal, "笔 ", {}}, {P::Sum, "RMDBDataSet2", "sjje"}}},
        ExpressionCase{"UnknownBracketStaysText", "[备注] [x.\"\"] [", {{P::Literal, "[备注] [x.\"\"] [", {}}}},
        ExpressionCase{"DateTimeLine", "[Date][time][LINE#]", {{P::Date, {}, {}}, {P::Time, {}, {}}, {P::LineNumber, {}, {}}}}),
    [](const ::testing::TestParamInfo<ExpressionCase> &paramInfo) { return std::string(paramInfo.param.name); });

TEST(ReportExpression, FormatsMoneyDatesAndBooleans)
{
    struct Case
    {
        QVariant value;
        const char *format;
        const char *shown;
    };
    const Case cases[] = {
        {QVariant::fromValue(polan::db::Money::fromText("1234567.5")), "", "1234567.50"},
        {QVariant::fromValue(polan::db::Money::fromText("1234567.5")), "#,##0.00", "1,234,567.50"},
        {QVariant::fromValue(polan::db::Money::fromText("-1234.5")), "#,##0.00", "-1,234.50"},
        {QVariant(12.345), "0.0", "12.3"},
        {QVariant(QStringLiteral("88")), "0.00", "88.00"},
        {QVariant(QStringLiteral("甲")), "0.00", "甲"},
        {QVariant(QStringLiteral("2024-03-05")), "yyyy年M月d日", "2024年3月5日"},
        {QVariant(QStringLiteral("2024-03-05 10:00:00")), "yyyy-MM-dd", "2024-03-05"},
        {QVariant(QStringLiteral("不是日期")), "yyyy-MM-dd", "不是日期"},
        {QVariant(true), "", "是"},
        {QVariant(1), "已归档;未归档", "已归档"},
        {QVariant(0), "已归档;未归档", "未归档"},
        {QVariant(QStringLiteral("0")), "是;否", "否"},
        {QVariant(), "0.00", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown)) << c.format;
}

// Templates the fuzz driver found harmful once, or that would print wrongly without a
// word (a detail band with one of its two keys prints every detail under every master
// row): each is refused when read.
TEST(ReportFile, CraftedTemplatesAreRefused)
{
    const struct
    {
        const char *file;
        const char *why;
    } cases[] = {
        {"huge_object_width.rmf", "第1栏“主数据”中的第1个报表对象（文本）的位置或大小不正确"},
        {"huge_line_width.rmf", "第1栏“报表标题”中的第1个报表对象（直线）的线宽不正确"},
        {"huge_frame_width.rmf", "第1栏“报表标题”中的报表对象“Meo_title”的线宽不正确"},
        {"half_relation_master_key.rmf", "第2栏“明细数据（收付款）”只设置了主数据字段“htbh”，没有设置明细关联字段"},
        {"half_relation_detail_key.rmf", "第2栏“明细数据（收付款）”只设置了明细关联字段“htbh”，没有设置主数据字段"},
    };
    for (const auto &c : cases) {
        Report report;
        EXPECT_FALSE(report.loadFromFile(QStringLiteral(POLAN_FIXTURES_DIR "/crafted_templates/") + c.file)) << c.file;
        EXPECT_TRUE(report.loadError().contains(QString::fromUtf8(c.why))) << report.loadError().toStdString();
    }
}
