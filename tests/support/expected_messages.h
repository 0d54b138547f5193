#pragma once
// Asserts that the message boxes a script recorded are exactly these, in order, with
// their texts, captions and icons.
#include "support/ui_script.h"

#include <QVector>

namespace polan::test {

// The caption of the program's own message boxes: its title, which start-up sets
// (tests/support/test_main.cpp sets it as start-up does).
inline const QString ProgramTitle = QStringLiteral("珀澜合同管理系统 V2.2 单机版");

struct ExpectedMessage
{
    QString text;
    QString caption;
    ui::Icon icon;
};

inline void expectMessages(const UiScript &script, const QVector<ExpectedMessage> &expected)
{
    ASSERT_EQ(script.messages.size(), expected.size()) << script.texts().join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.messages[i].text, expected[i].text);
        EXPECT_EQ(script.messages[i].caption, expected[i].caption);
        EXPECT_EQ(script.messages[i].icon, expected[i].icon);
    }
}

} // namespace polan::test
