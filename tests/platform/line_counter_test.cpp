// Counting lines without laying a text out: wherever the counter answers, its count is
// the layout's, in every style, at widths that end exactly on a character and a hair
// on either side; and it answers for the texts a register is made of.
#include "platform/report/line_counter.h"
#include "platform/report/report_render.h"

#include <QFontDatabase>
#include <QImage>
#include <QRandomGenerator>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace polan::report;

namespace {

const QImage &device()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(10000);
        i.setDotsPerMeterY(10000);
        return i;
    }();
    return image;
}

int laidOutLines(const QString &text, const QFont &font, double width)
{
    QTextLayout layout(text, font, &device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Texts as registers hold them, and what they seldom hold: spaces, tabs, marks, rare
// characters, characters of other scripts.
class TextMaker
{
public:
    explicit TextMaker(quint32 seed) : m_random(seed) {}

    QString next()
    {
        const int length = 1 + m_random.bounded(60);
        const bool rare = m_random.bounded(5) == 0; // in one text of five
        QString text;
        while (text.size() < length) {
            switch (m_random.bounded(10)) {
            case 0:
                text += QString::number(m_random.bounded(1000000000));
                break;
            case 1:
                text += QChar(char16_t(0x4e00 + m_random.bounded(0x9fff - 0x4e00)));
                break;
            case 2:
                text += QChar(char16_t(0x21 + m_random.bounded(0x7e - 0x21)));
                break;
            case 3:
                if (rare)
                    text += kRare.at(m_random.bounded(kRare.size()));
                break;
            default:
                text += kEveryday.at(m_random.bounded(kEveryday.size()));
            }
        }
        return text;
    }

    // Widths a line may have: anywhere, on a character's edge, or a hair to either side.
    double width()
    {
        static const double hair[] = {0, 1.0 / 64, -1.0 / 64, 0.01, -0.01};
        if (m_random.bounded(2))
            return 20 + m_random.bounded(600) + m_random.generateDouble();
        return 16.0 * (1 + m_random.bounded(30)) + hair[m_random.bounded(5)];
    }

private:
    const QString kEveryday = QStringLiteral(
        "上海华东建设工程有限公司合同第号期采购服务器办公楼装修abcfijWXYZ-（）《》【】()、，。：；！？/.,%·“”");
    const QString kRare = QStringLiteral(" \t\u3000\u00a0\u0301é\u200bαжあ한\u2028㐀") + QString::fromUtf8("𠀀");
    QRandomGenerator m_random;
};

QFont styleFont(double points, bool bold, bool italic)
{
    TextStyle style;
    style.bold = bold;
    style.italic = italic;
    return reportFont(style, points);
}

} // namespace

TEST(LineCounter, WhereverItCountsItCountsAsTheLayoutWrapsInEveryStyle)
{
    const struct
    {
        double points;
        bool bold;
        bool italic;
    } styles[] = {{9, false, false}, {10.5, true, false}, {12, false, true}, {7.5, false, false}};
    for (const auto &s : styles) {
        const QFont font = styleFont(s.points, s.bold, s.italic);
        const LineCounter counter(font, &device());
        TextMaker maker(quint32(s.points * 10));
        int counted = 0;
        const int texts = 20000;
        for (int i = 0; i < texts; ++i) {
            const QString text = maker.next();
            const double width = maker.width();
            const std::optional<int> lines = counter.count(text, width);
            if (!lines)
                continue;
            ++counted;
            ASSERT_EQ(*lines, laidOutLines(text, font, width))
                << text.toStdString() << " in " << width << " px, " << s.points << " pt";
        }
        // A text of five holds rare characters and is left to the layout; the counter
        // answers for the rest unless a slanted face keeps it unsure.
        EXPECT_GT(counted, texts * (s.italic ? 2 : 7) / 10) << s.points << " pt";
    }
}

TEST(LineCounter, CountsTheNamesAndPartiesOfARegister)
{
    const QFont font = styleFont(9, false, false);
    // The face setup installs, which neither kerns nor substitutes by context.
    ASSERT_EQ(QRawFont::fromFont(font).familyName(), QStringLiteral("AR PL UMing CN"));
    const LineCounter counter(font, &device());
    const struct
    {
        QString text;
        double width;
    } cases[] = {
        {QStringLiteral("上海华东建设工程集团股份有限公司第三工程分公司"), 281},
        {QStringLiteral(
             "关于珀澜科技有限公司总部办公楼三至八层整体装修改造及配套机电设备安装工程的施工合同（第1标段）"),
         461},
        {QStringLiteral("钢材供应合同（3期）（52717号）"), 181},
        {QStringLiteral("HT-20261212-0001"), 120}, // one word broken between characters
        {QStringLiteral("ERP系统实施服务合同/二期"), 150},
    };
    for (const auto &c : cases) {
        const std::optional<int> lines = counter.count(c.text, c.width);
        ASSERT_TRUE(lines.has_value()) << c.text.toStdString();
        EXPECT_GT(*lines, 1) << c.text.toStdString();
        EXPECT_EQ(*lines, laidOutLines(c.text, font, c.width)) << c.text.toStdString();
    }
}

TEST(LineCounter, AFaceThatKernsLeavesWrappedTextsToTheLayout)
{
    const QString family = QStringLiteral("DejaVu Serif");
    if (!QFontDatabase::hasFamily(family))
        GTEST_SKIP() << "no kerning face on this machine";
    QFont font(family);
    font.setPointSizeF(9);
    font.setHintingPreference(QFont::PreferNoHinting);
    const LineCounter counter(font, &device());
    const QString text = QStringLiteral("AVAVAVAV-To.Ty.WAVE/AVAVAVAVAVAVAVAV");
    for (double width = 40; width < 400; width += 7.3) {
        const std::optional<int> lines = counter.count(text, width);
        if (!lines)
            continue;
        EXPECT_EQ(*lines, 1) << width; // only a text that fits whole
        EXPECT_EQ(*lines, laidOutLines(text, font, width)) << width;
    }
}
