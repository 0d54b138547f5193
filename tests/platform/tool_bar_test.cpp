#include "platform/ui/tool_bar.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// A button whose click opened a modal window keeps its hover look, as the mouse's
// leaving went to the window; once the window is gone, the bar drops it, and only
// for buttons the mouse is no longer over.
TEST(ToolBarTest, ButtonsLeftByTheMouseDuringAModalWindowLoseTheirHoverLook)
{
    QWidget window;
    window.setGeometry(300, 300, 300, 80);
    QToolBar *bar = ui::makeToolBar(&window);
    QToolButton *button = ui::addToolButton(bar, "TBtnAdd", QStringLiteral("新增"), QStyle::SP_FileIcon);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(10, 10);
    button->setAttribute(Qt::WA_UnderMouse, true); // as when the click came
    ASSERT_TRUE(button->underMouse());

    ui::forgetHover(bar);
    EXPECT_FALSE(button->underMouse());

    // A button the mouse is still over keeps its look.
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    button->setAttribute(Qt::WA_UnderMouse, true);
    ui::forgetHover(bar);
    EXPECT_TRUE(button->underMouse());
}

// The bar does it of itself: a button whose click opened a window the mouse left while
// it was open drops its hover look once the click is done.
TEST(ToolBarTest, AButtonDropsTheHoverLookItsClickLeftBehind)
{
    QWidget window;
    window.setGeometry(300, 300, 300, 80);
    QToolBar *bar = ui::makeToolBar(&window);
    QToolButton *button = ui::addToolButton(bar, "TBtnSearch", QStringLiteral("查找"), QStyle::SP_FileIcon);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QObject::connect(button, &QToolButton::clicked, [button] {
        // As a modal window would leave it: the mouse went elsewhere, the button never heard.
        QCursor::setPos(10, 10);
        button->setAttribute(Qt::WA_UnderMouse, true);
    });
    button->click();
    EXPECT_TRUE(button->underMouse()) << "not before the click's work is done";
    QApplication::processEvents();
    EXPECT_FALSE(button->underMouse());
}

// Every accelerator reaches its button once: on the bar, and behind the bar's "»" when
// the window is too narrow to show it, and never a button the window has disabled.
TEST(ToolBarTest, AcceleratorsReachButtonsOnTheBarAndBehindItsOverflow)
{
    for (const int width : {900, 200}) {
        SCOPED_TRACE(width);
        QWidget window;
        QToolBar *bar = ui::makeToolBar(&window);
        QList<QToolButton *> buttons;
        for (const char *caption : {"新增(&N)", "修改(&M)", "删除(&D)", "查找(&S)", "关闭(&X)"})
            buttons.append(ui::addToolButton(bar, "TBtn", QString::fromUtf8(caption), QStyle::SP_FileIcon));
        bar->setGeometry(0, 0, width, 40);
        window.resize(width, 80);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        QToolButton *close = buttons.last();
        EXPECT_EQ(close->isVisible(), width == 900);
        int clicks = 0;
        QObject::connect(close, &QToolButton::clicked, [&clicks] { ++clicks; });
        // A button on the bar shows itself pressed for a moment before its click.
        QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks > 0; }));
        close->setEnabled(false);
        QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
        QTest::qWait(300);
        EXPECT_EQ(clicks, 1);
    }
}

} // namespace
