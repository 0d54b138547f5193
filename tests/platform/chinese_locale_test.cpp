/*
 * Checks that ui::useChineseLocale turns an application whose environment asks for English into a
 * Chinese one. Qt's standard button texts must come out translated, and the default QLocale must
 * give Chinese month, day and calendar names. The test then removes the translators it finds on
 * the application and restores the earlier default locale, so later tests in the same process
 * start where this one did.
 */
#include "platform/ui/chinese_locale.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Qt's own buttons and the calendar's names speak Chinese whatever LANG says.
TEST(ChineseLocaleTest, QtsOwnButtonsAndCalendarNamesAreChinese)
{
    // QLocale() with no arguments copies the current default, kept here to restore at the end.
    const QLocale before;
    // Set before the call, so a locale read from the environment would come out English and fail
    // the checks below.
    qputenv("LANG", "en_US.UTF-8");
    // The assertion stops the test here, so no check below runs against an untranslated
    // application.
    ASSERT_TRUE(ui::useChineseLocale(*qApp)) << "Qt's Chinese translation is installed";

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("十二月"));
    EXPECT_EQ(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
    QCalendarWidget calendar;
    // A widget made after the call takes the new default locale.
    EXPECT_EQ(calendar.locale().language(), QLocale::Chinese);

    // The application has to be left untranslated for later tests, so each translator found among
    // its children is removed before it is deleted.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(before);
}

} // namespace
