// The preview draws every text in the lines the printer and the PDF draw it in, at
// every zoom: a number that prints on one line is never broken on the screen.
#include "platform/db/money.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "support/drawn_lines.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::report;
using polan::test::child;

namespace {

// The PDF writer's and the printers' resolutions.
const int kPrintDpi[] = {600, 1200, 300};

QVector<QStringList> printedLines(const PreparedReport &prepared, int page, int dpi)
{
    test::TextRecordingDevice device(dpi);
    QPainter painter(&device);
    paintPage(painter, prepared, page, QPointF(0, 0), dpi / 25.4);
    painter.end();
    return test::linesOfTexts(prepared.pages.at(page), device.runs(), QPointF(0, 0), dpi / 25.4);
}

// The page the preview shows as its canvas paints it on the screen.
QVector<QStringList> previewedLines(ReportPreview &preview)
{
    auto *canvas = child<QWidget>(&preview, "PageCanvas");
    test::TextRecordingDevice device(canvas->logicalDpiY());
    canvas->render(&device);
    const double paperGap = (canvas->width() - preview.prepared().page.pageSizeMm().width() * preview.pixelsPerMm()) / 2;
    return test::linesOfTexts(preview.prepared().pages.at(preview.currentPage()), device.runs(),
                              QPointF(paperGap, paperGap), preview.pixelsPerMm());
}

// What of the page's texts is not drawn as it is, or is a number drawn over two lines:
// the recording sees every character, and a number prints whole.
QStringList notWhole(const PreparedPage &page, const QVector<QStringList> &lines)
{
    static const QRegularExpression number(QStringLiteral("^[0-9,.]+$"));
    QStringList wrong;
    for (int i = 0; i < page.items.size(); ++i) {
        const QString text = page.text(page.items.at(i));
        QString drawn = lines.value(i).join(QString());
        drawn.remove(QChar::LineSeparator);
        if (drawn != QString(text).remove(QLatin1Char('\n')) || (number.match(text).hasMatch() && lines.value(i).size() != 1))
            wrong << text + " drawn as " + lines.value(i).join('/');
    }
    return wrong;
}

void chooseZoom(ReportPreview &preview, const QString &text)
{
    auto *zoom = child<QComboBox>(&preview, "ZoomBox");
    const int index = zoom->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    zoom->setCurrentIndex(index);
    emit zoom->activated(index);
}

// Lines of one page's texts that differ, as "printed | previewed".
QStringList differences(const QVector<QStringList> &printed, const QVector<QStringList> &shown)
{
    QStringList different;
    for (int i = 0; i < printed.size(); ++i)
        if (printed.at(i) != shown.value(i))
            different << printed.at(i).join('/') + " | " + shown.value(i).join('/');
    return different;
}

// Rows of nine-digit amounts, of every width (varied) or all the largest, so that
// some of them and their sums come near the edge of their columns at each zoom.
std::shared_ptr<TableLink> amountRows(const QStringList &columns, int count, bool varied)
{
    QVector<QVector<QVariant>> rows;
    for (int row = 0; row < count; ++row) {
        QVector<QVariant> values;
        for (int c = 0; c < columns.size(); ++c) {
            const qint64 spread = (row * 7919LL + c * 104729LL) * 1000003LL % 90000000000LL;
            values.append(QVariant::fromValue(db::Money::fromUnits((99999999999LL - (varied ? spread : 0)) * 100)));
        }
        rows.append(values);
    }
    return std::make_shared<TableLink>(columns, rows);
}

struct Print
{
    const char *file;
    int rows;
    bool varied;
};

void PrintTo(const Print &p, std::ostream *os)
{
    *os << p.file << " over " << p.rows << (p.varied ? " rows of every width" : " rows of the largest");
}

class ReportZoomTest : public ::testing::TestWithParam<Print>
{
};

} // namespace

TEST_P(ReportZoomTest, EveryTextIsDrawnInThePrintsLinesAtEveryZoomAndScreen)
{
    Report report;
    const Print print = GetParam();
    ASSERT_TRUE(report.loadFromFile(QStringLiteral(POLAN_PROGRAM_DIR "/report/") + QLatin1String(print.file)));
    report.bind("RMDBDataSet1", amountRows({"htje", "sjzje", "sqje", "fpzje", "wkpje"}, print.rows, print.varied));
    report.setMasterLink("RMDBDataSet1");
    const PreparedReport prepared = report.prepare();
    ASSERT_GE(prepared.pageCount(), 2);
    test::UiScript script;
    ReportPreview preview(report, prepared);
    preview.show();
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 800)}) {
        preview.resize(screen);
        for (const char *zoom : {"页宽", "整页", "50%", "75%", "100%", "125%", "150%", "200%"}) {
            chooseZoom(preview, QString::fromUtf8(zoom));
            QApplication::processEvents();
            // The first pages and the last, with the totals.
            QTest::keyClick(&preview, Qt::Key_Home);
            for (int visit = 0; visit < 4; ++visit) {
                const int page = preview.currentPage();
                const QVector<QStringList> shown = previewedLines(preview);
                for (int dpi : kPrintDpi) {
                    const QVector<QStringList> printed = printedLines(prepared, page, dpi);
                    const QStringList wrong = notWhole(prepared.pages.at(page), printed);
                    EXPECT_TRUE(wrong.isEmpty()) << dpi << " dpi:\n" << wrong.join('\n').toStdString();
                    const QStringList different = differences(printed, shown);
                    EXPECT_TRUE(different.isEmpty())
                        << zoom << " at " << screen.width() << ", page " << page + 1 << " against " << dpi << " dpi:\n"
                        << different.join('\n').toStdString();
                }
                QTest::keyClick(&preview, visit < 2 ? Qt::Key_PageDown : Qt::Key_End);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SumsAndLists, ReportZoomTest,
                         ::testing::Values(Print{"htsfkhzinfo.rmf", 70, true}, Print{"htsfkhzinfo.rmf", 70, false},
                                           Print{"AllHtInfo.rmf", 70, true}, Print{"AllHtInfo.rmf", 100000, false}));
