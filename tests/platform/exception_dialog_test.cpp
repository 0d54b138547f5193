// The exception dialog shows what went wrong in Chinese, whatever was thrown.
#include "platform/error.h"
#include "platform/ui/message.h"
#include "support/ui_script.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

using namespace polan;

TEST(ExceptionDialog, SaysInChineseWhatWasThrown)
{
    struct Case
    {
        std::function<void()> failing;
        const char *shown;
    };
    const Case cases[] = {
        {[] { throw Error(QStringLiteral("合同编号不能为空。")); }, "合同编号不能为空。"},
        {[] { throw std::bad_alloc(); }, "内存不足，操作没有完成。"},
        {[] { throw 42; }, "发生了未知错误。"},
    };
    for (const Case &c : cases) {
        test::UiScript script;
        // Expected to show exactly one error message: the Error's own text, a fixed out-of-memory
        // text for std::bad_alloc, or a general text for anything else, here an int.
        ui::guarded(c.failing);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages.first().text, QString::fromUtf8(c.shown));
        EXPECT_EQ(script.messages.first().icon, ui::Icon::Error);
    }
}
