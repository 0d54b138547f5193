#pragma once
// Asserts that the message boxes a script recorded are exactly these, in order, with
// their texts, captions and icons.
#include "support/ui_script.h"

#include <QVector>

namespace polan::test {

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
