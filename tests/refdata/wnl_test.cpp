/*
 * Tests the calendar window titled 万年历查询 and its festival lists. The window tests either open it
 * through the main window's Menu_tools_wnl command or construct it directly, then inspect its
 * calendar widget LssCalendar1. The list tests read wnlFestivals(), check counts and key formats,
 * and check which names calendar::festivalsOn gives for particular days.
 */
#include "platform/calendar/calendar_widget.h"
#include "platform/calendar/festivals.h"
#include "refdata/wnl.h"
#include "support/main_window_fixture.h"

#include <QRegularExpression>
#include <QToolButton>

using namespace polan;

namespace {

class CalendarWindowTest : public test::MainWindowTest
{
};

// The window is opened twice. Each opening must show today, even though the previous one paged
// away: one year forward and one month back, 11 months ahead. So paging does not survive closing.
TEST_F(CalendarWindowTest, EveryOpeningShowsTodaysMonthWhateverWasPagedTo)
{
    const QDate today = QDate::currentDate();
    for (int opening = 0; opening < 2; ++opening) {
        bool shown = false;
        // The handler runs when the dialog opens modally. Closing the window inside it lets
        // runCommand return.
        script.onModal([&](QDialog *dialog) {
            shown = true;
            auto *window = qobject_cast<Tfrmwnl *>(dialog);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("万年历查询"));
            calendar::CalendarWidget *calendar = test::child<calendar::CalendarWidget>(window, "LssCalendar1");
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(calendar->date(), today) << opening;
            EXPECT_EQ(calendar->shownMonth(), QDate(today.year(), today.month(), 1)) << opening;
            test::child<QToolButton>(calendar, "BtnNextYear")->click();
            test::child<QToolButton>(calendar, "BtnPrevMonth")->click();
            EXPECT_EQ(calendar->shownMonth(), QDate(today.year(), today.month(), 1).addMonths(11));
            window->close();
        });
        main->runCommand(QStringLiteral("Menu_tools_wnl"));
        EXPECT_TRUE(shown) << opening;
    }
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmwnl", "frmwnl"}));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(CalendarFestivalLists, HaveTheirCountsAndWellFormedKeys)
{
    const calendar::FestivalLists &lists = wnlFestivals();
    EXPECT_EQ(lists.solar.size(), 99);
    EXPECT_EQ(lists.lunar.size(), 13);
    EXPECT_EQ(lists.weekly.size(), 12);
    // Every line must be key=name with a nonempty name, and each key may appear only once in its
    // list.
    const auto checkKeys = [](const QStringList &lines, const QRegularExpression &key, const char *list) {
        QStringList keys;
        for (const QString &line : lines) {
            const QStringList parts = line.split(QLatin1Char('='));
            ASSERT_EQ(parts.size(), 2) << list << ": " << line.toStdString();
            EXPECT_TRUE(key.match(parts[0]).hasMatch()) << list << ": " << line.toStdString();
            EXPECT_FALSE(parts[1].trimmed().isEmpty()) << list << ": " << line.toStdString();
            EXPECT_FALSE(keys.contains(parts[0])) << list << ": " << line.toStdString(); // one line a day
            keys.append(parts[0]);
        }
    };
    checkKeys(lists.solar, QRegularExpression(QStringLiteral("^(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$")), "solar");
    checkKeys(lists.lunar, QRegularExpression(QStringLiteral("^(0[1-9]|1[0-2])([0-2][0-9]|30)$")), "lunar");
    // A weekly key is a month followed by two single digits, in the ranges 1–6 and 0–6.
    checkKeys(lists.weekly, QRegularExpression(QStringLiteral("^(0[1-9]|1[0-2])[1-6][0-6]$")), "weekly");
}

TEST(CalendarFestivalLists, MarkTheDaysPeopleKnow)
{
    const calendar::FestivalLists &lists = wnlFestivals();
    // 除夕 must be found on the last day of the lunar year even when that day is the 29th.
    EXPECT_EQ(calendar::festivalsOn(QDate(2026, 2, 16), lists), QStringList{"除夕"}); // 腊月廿九
    // Where a day has two entries, both are returned and in the order given, the lunar name first
    // in the lunar cases.
    EXPECT_EQ(calendar::festivalsOn(QDate(2026, 5, 10), lists), (QStringList{"中国品牌日", "国际母亲节"}));
    EXPECT_EQ(calendar::festivalsOn(QDate(2026, 11, 26), lists), QStringList{"感恩节"});
    EXPECT_EQ(calendar::festivalsOn(QDate(2026, 1, 25), lists), QStringList{"世界麻风日"});
    EXPECT_EQ(calendar::festivalsOn(QDate(2025, 10, 6), lists), (QStringList{"中秋节", "世界住房日"}));
    EXPECT_EQ(calendar::festivalsOn(QDate(2026, 3, 3), lists), (QStringList{"元宵节", "全国爱耳日"}));
}

// At the size the window opens with, the day cell must list 元宵节 first and in full, and only that
// day's own festivals may appear. describe() ends with all of them, separated by two blanks.
TEST_F(CalendarWindowTest, AtItsOpeningSizeADayCellShowsItsLunarFestivalWhole)
{
    Tfrmwnl window;
    window.show();
    auto *calendar = test::child<calendar::CalendarWidget>(&window, "LssCalendar1");
    calendar->setDate(QDate(2026, 3, 3));
    const QStringList shown = calendar->festivalsInCell(QDate(2026, 3, 3));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("元宵节"));
    for (const QString &name : shown)
        EXPECT_TRUE((QStringList{"元宵节", "全国爱耳日"}).contains(name)) << name.toStdString();
    EXPECT_TRUE(calendar->describe(QDate(2026, 3, 3)).endsWith(QStringLiteral("元宵节  全国爱耳日")));
    // The day of national mourning falls on the second Sunday of December in 2026.
    EXPECT_EQ(calendar->festivalsInCell(QDate(2026, 12, 13)).value(0), QStringLiteral("国家公祭日"));
}

} // namespace
