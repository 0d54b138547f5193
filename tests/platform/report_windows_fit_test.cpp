// The designer and the preview on a screen smaller than they would like: they take
// the screen's free area, so their tool bars and the designer's status line are on it.
#include "platform/report/report_designer.h"
#include "platform/report/report_preview.h"
#include "report_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::report;
using polan::test::child;

namespace {

// The widget's rectangle in screen coordinates lies within the screen's free area.
bool onScreen(QWidget *widget)
{
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return widget->screen()->availableGeometry().contains(global);
}

} // namespace

TEST(ReportWindowsFit, DesignerAndPreviewTakeASmallScreensFreeArea)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_TRUE(screen.width() < 1240 + 16 || screen.height() < 760 + 48) << "the test needs a small screen";
    Report report = listReport(3);

    ReportDesigner designer(report);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    EXPECT_TRUE(designer.isMaximized());
    EXPECT_TRUE(onScreen(child<QStatusBar>(&designer, "DesignerStatus")));
    EXPECT_TRUE(onScreen(child<QToolBar>(&designer, "DesignerToolBar")));

    ReportPreview preview(report, report.prepare());
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_TRUE(preview.isMaximized());
    EXPECT_TRUE(onScreen(child<QToolBar>(&preview, "PreviewToolBar")));
}
