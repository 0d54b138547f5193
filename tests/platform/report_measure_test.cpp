// Measuring texts: where a text breaks into lines, at the very edge of its box, and
// the same answer however often and in whatever order texts are measured.
#include "platform/report/report_render.h"

#include <gtest/gtest.h>

using namespace polan::report;

namespace {

TextStyle wrapping()
{
    TextStyle style;
    style.fontSize = 9;
    style.wordWrap = true;
    return style;
}

// The lines a height holds, for a style whose one-line height is oneLine (mm).
double lines(double heightMm, double oneLine)
{
    return (heightMm - 2 * kTextPaddingMm) / (oneLine - 2 * kTextPaddingMm);
}

} // namespace

TEST(TextMeasure, ATextBreaksExactlyWhereItStopsFittingItsBoxOnEveryMeasure)
{
    const QString party = QStringLiteral("上海华东建设工程有限公司");
    const QString longParty = QStringLiteral("上海华东建设工程集团股份有限公司第三工程分公司");
    const QString name = QStringLiteral(
        "关于珀澜科技有限公司总部办公楼三至八层整体装修改造及配套机电设备安装工程的施工合同（第1标段）");
    const TextMeasure measure(wrapping());
    const double one = measure.heightMm(QStringLiteral("国"), 100);
    // The box exactly as wide as the party's line, padding included.
    const double exact = measure.sizeMm(party, 1000).width();
    ASSERT_GT(exact, 30);
    const struct
    {
        QString text;
        double widthMm;
        int lines;
    } cases[] = {
        {party, exact - 0.01, 2}, // a hair too narrow, measured first
        {party, exact, 1},        // then the same text in its exact width
        {party, exact + 0.01, 1},
        {party, exact - 0.01, 2}, // and again, after the wider ones
        {party, 36, 2},
        {longParty, 36, 3},
        {longParty, 60, 2}, // the same texts laid out in other widths
        {longParty, 36, 3},
        {name, 48, 4},
        {name, 60, 3},
        {name, 200, 1},
        {name, 48, 4},
        {QStringLiteral("HT-20261212-9998"), 31, 1},
        {QStringLiteral("甲方\n乙方"), 100, 2},
        {QStringLiteral("甲方\n乙方"), 100, 2},
        {QString(), 20, 1},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(lines(measure.heightMm(c.text, c.widthMm), one), c.lines)
            << c.text.toStdString() << " in " << c.widthMm << " mm";
        // A measure that has seen no text before answers alike.
        EXPECT_DOUBLE_EQ(TextMeasure(wrapping()).heightMm(c.text, c.widthMm), measure.heightMm(c.text, c.widthMm))
            << c.text.toStdString() << " in " << c.widthMm << " mm";
    }
    // A number too wide for its box stays on one line, drawn smaller.
    EXPECT_LT(measure.heightMm(QStringLiteral("HT-20261212-9998"), 12), one);
    EXPECT_LT(measure.sizeMm(QStringLiteral("HT-20261212-9998"), 12).width(), 12);
}

// A number made smaller to fit its box stays on one line in every width, however the
// smaller font's size rounds to whole pixels.
TEST(TextMeasure, ANumberMadeSmallerStaysOnOneLineInEveryWidth)
{
    for (const bool bold : {false, true})
        for (double size : {6.0, 7.5, 9.0, 12.0}) {
            TextStyle style = wrapping();
            style.fontSize = size;
            style.bold = bold;
            const TextMeasure measure(style);
            const double one = measure.heightMm(QStringLiteral("0"), 100);
            for (const QString &number : {QStringLiteral("99,999,999,999,000.00"), QStringLiteral("65,658,661,260.18"),
                                          QStringLiteral("1,234.56"), QStringLiteral("HT-20261212-9998"),
                                          QStringLiteral("2026-12-28"), QStringLiteral("999,999,999.99")})
                for (double width = 3; width < 40; width += 0.05)
                    EXPECT_LE(measure.sizeMm(number, width).height(), one + 0.001)
                        << number.toStdString() << " in " << width << " mm at " << size << (bold ? ", bold" : "");
        }
}

TEST(TextMeasure, AShortTextWithACharacterFromAStandInFaceIsMeasuredAsItIsDrawn)
{
    // The print face lacks these characters; the faces that stand in for them have
    // taller lines, so the one line they print on is that tall.
    const TextMeasure measure(wrapping());
    const double one = measure.heightMm(QStringLiteral("张三"), 100);
    for (const QString &t : {QStringLiteral("张㐀三"), QStringLiteral("a𠀀b")}) {
        const QSizeF drawn = measure.sizeMm(t, 100);
        EXPECT_GT(drawn.height(), one) << t.toStdString();
        EXPECT_GE(measure.heightMm(t, 100), drawn.height()) << t.toStdString();
    }
}

TEST(TextMeasure, AHeightCountedWithoutLayoutIsTheLaidOutHeight)
{
    const QString texts[] = {
        QStringLiteral("上海华东建设工程集团股份有限公司第三工程分公司"),
        QStringLiteral("钢材供应合同（3期）（52717号）"),
        QStringLiteral("HT-20261212-0001"),
        QStringLiteral("999,999,999.99"),
        QStringLiteral("ERP系统实施服务合同/二期，含运维。"),
    };
    for (const bool bold : {false, true}) {
        TextStyle style = wrapping();
        style.bold = bold;
        const TextMeasure measure(style);
        for (const QString &text : texts)
            for (double width = 8; width < 90; width += 0.7)
                EXPECT_DOUBLE_EQ(measure.heightMm(text, width), measure.sizeMm(text, width).height())
                    << text.toStdString() << " in " << width << " mm" << (bold ? ", bold" : "");
    }
}

TEST(TextMeasure, FittingALongTextLaysOutAboutWhatTheBoxHoldsAndBreaksWhereTheWholeTextDoes)
{
    const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
    QString words, mixed, lines, numbers;
    for (int i = 0; i < 400; ++i) {
        words += QStringLiteral("contract %1 of services ").arg(word.left(3 + i % 20));
        mixed += QStringLiteral("珀澜科技（上海）有限公司%1号楼，ERP-system/二期；").arg(i);
        lines += QStringLiteral("第%1行说明\n").arg(i);
        // numbers of one width: where one is drawn smaller, all are alike
        numbers += QStringLiteral("收款 %1,000.00 元 HT-20261212-%2 ").arg(i + 100).arg(i, 4, 10, QLatin1Char('0'));
    }
    const QString texts[] = {word.repeated(300), words, mixed, lines, numbers};
    int windowedOnly = 0; // fittings that laid out less than the text
    for (const bool wraps : {true, false}) {
        TextStyle style = wrapping();
        style.wordWrap = wraps;
        // Windows of a few characters, grown until they hold the box, against a
        // window so wide that the whole text is always laid out.
        const TextMeasure windowed(style, 8);
        const TextMeasure whole(style, qsizetype(1) << 40);
        for (const QString &text : texts)
            for (const double width : {17.3, 45.0, 160.0})
                for (const double height : {3.0, 9.5, 40.0, 250.0}) {
                    const int fits = whole.fittingLength(text, width, height);
                    const qint64 before = TextMeasure::charactersLaidOut();
                    EXPECT_EQ(windowed.fittingLength(text, width, height), fits)
                        << text.left(20).toStdString() << " in " << width << "×" << height << (wraps ? "" : ", one line");
                    // What lies well past the box costs nothing (a line unbroken is laid out whole).
                    const qint64 work = TextMeasure::charactersLaidOut() - before;
                    if (wraps && work < text.size()) {
                        ++windowedOnly;
                        EXPECT_EQ(windowed.fittingLength(text.repeated(2), width, height), fits);
                        EXPECT_EQ(TextMeasure::charactersLaidOut() - before - work, work);
                    }
                    // A height told whole when it is within the cap, over the cap when not.
                    const double needed = whole.heightMm(text, width);
                    const double within = windowed.heightWithinMm(text, width, height);
                    if (needed <= height)
                        EXPECT_DOUBLE_EQ(within, needed);
                    else
                        EXPECT_GT(within, height);
                }
    }
    EXPECT_GT(windowedOnly, 40);

    // A number too wide for its box far past the box leaves where the box's text
    // breaks: the piece printed there is drawn without it, in its own size.
    const TextMeasure measure(wrapping());
    const QString wideNumberAtTheEnd = mixed + QStringLiteral("HT-20261212-999999999999");
    for (const double height : {9.5, 40.0, 250.0})
        EXPECT_EQ(measure.fittingLength(wideNumberAtTheEnd, 17.3, height), measure.fittingLength(mixed, 17.3, height));
    // Measured with the text it ends, the number makes all of it smaller.
    EXPECT_LT(measure.heightMm(wideNumberAtTheEnd, 17.3), measure.heightMm(mixed, 17.3));
}
