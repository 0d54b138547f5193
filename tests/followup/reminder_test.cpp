/*
 * Exercises the reminder window. Its five pages list contracts that start or end ahead, money
 * still due on ending contracts, notices that start ahead, and notices current today. The tests
 * also cover the days-ahead box, the alert switch, export and print, and the ways the main window
 * opens the window. Tests store contracts and notices with dates relative to today and read the
 * lists once the window is shown. day() returns a quoted SQL literal, so callers can pass '' or
 * null unchanged for an empty date, and the Page enum's values serve both as tab indices and as
 * indices into gridOn's names.
 */
#include "followup/httx.h"

#include "app/compaction.h"
#include "app/store/record_numbers.h"
#include "app/vmdata.h"
#include "followup/httx_pages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell/desktop.h"
#include "platform/ui/data_grid.h"
#include "register/main.h"
#include "stats/result_query.h"
#include "support/clipped_texts.h"
#include "support/expected_messages.h"
#include "support/own_timers.h"
#include "support/preview_pages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// Title of every refusal this window shows.
const QString Hint = QStringLiteral("提示");
// Fixed when the tests start, so all dates in a run share one today.
const QDate Today = QDate::currentDate();

// Quoted and ready to drop into a statement: day(0) gives today's yyyy-MM-dd in quotes.
QString day(int offset) { return db::quoted(Today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd"))); }

class ReminderTest : public test::DatabaseTest
{
protected:
    // Dates are passed as SQL literals, so '' and null reach the columns as written; the amount
    // defaults to 0.
    void addContract(const QString &number, const QString &startDate, const QString &endDate, int amount = 0)
    {
        exec(QStringLiteral("insert into pactinfo(htbh, start_date, end_date, htje) values (%1, %2, %3, %4)")
                 .arg(db::quoted(number), startDate, endDate)
                 .arg(amount));
    }
    void addNotice(const QString &number, const QString &firstDay, const QString &lastDay)
    {
        exec(QStringLiteral("insert into tongzhi(tzbh, kstx_date, jstx_date) values (%1, %2, %3)")
                 .arg(db::quoted(number), firstDay, lastDay));
    }
    // Writes both settings the window reads on opening and writes back on closing.
    void setSettings(bool alert, int days)
    {
        exec(QStringLiteral("update baseset set httx_alert=%1, httx_days=%2").arg(int(alert)).arg(days));
    }
    // The grid of a page, by its name.
    static ui::DataGrid *gridOn(Tfrmhttx &window, int page)
    {
        // Indexed by Page; the money-due page is third, but its grid is DBGridEh5.
        const char *const names[] = {"DBGridEh1", "DBGridEh2", "DBGridEh5", "DBGridEh3", "DBGridEh4"};
        return test::child<ui::DataGrid>(&window, names[page]);
    }
    // The page's rows by their number (contract or notice), in the query's order.
    static QStringList numbersOn(Tfrmhttx &window, int page)
    {
        const db::DataSet *rows = gridOn(window, page)->dataSet();
        // Pages 0 to 2 list contracts by htbh, and pages 3 and 4 list notices by tzbh.
        const int column = rows->fieldIndex(page < 3 ? QStringLiteral("htbh") : QStringLiteral("tzbh"));
        QStringList numbers;
        // A closed data set counts as listing nothing.
        for (int row = 0; rows->isOpen() && row < rows->recordCount(); ++row)
            numbers.append(rows->value(row, column).toString());
        return numbers;
    }
    QStringList storedSettings() const
    {
        return selectColumn(QStringLiteral("select httx_alert || '|' || httx_days from baseset"));
    }

    test::UiScript script;
};

// The values match the tab order and gridOn's list.
enum Page { StartingContracts, EndingContracts, MoneyDue, StartingNotices, CurrentNotices };
} // namespace

TEST_F(ReminderTest, ThePagesListWhatStartsOrEndsFromTodayToTheLastDayAhead)
{
    // Rows dated -1, 0, days and days + 1 from today show that the range runs from today through
    // today + days, both ends included. For 7, S0 and S7 are listed, while S-1 and S8 are not.
    for (int days : {1, 7, 30}) {
        SCOPED_TRACE(days);
        exec(QStringLiteral("delete from pactinfo"));
        exec(QStringLiteral("delete from tongzhi"));
        setSettings(true, days);
        for (int offset : {-1, 0, days, days + 1}) {
            const QString n = QString::number(offset);
            // Starting contracts have an empty end date and ending ones an empty start date, so
            // each lands on one contract page only; K notices run 60 days from their offset.
            addContract(QStringLiteral("S") + n, day(offset), QStringLiteral("''"));
            addContract(QStringLiteral("E") + n, QStringLiteral("''"), day(offset));
            addNotice(QStringLiteral("K") + n, day(offset), day(offset + 60));
        }
        // Null or empty dates are never listed.
        addContract(QStringLiteral("none"), QStringLiteral("null"), QStringLiteral("null"));
        addNotice(QStringLiteral("K-none"), QStringLiteral("''"), QStringLiteral("''"));
        const QString first = QStringLiteral("0"), last = QString::number(days);

        Tfrmhttx window;
        window.show();
        // The box opens with the stored days.
        EXPECT_EQ(test::child<QLineEdit>(&window, "Edthttxts")->text(), last);
        EXPECT_EQ(numbersOn(window, StartingContracts),
                  (QStringList{QStringLiteral("S") + first, QStringLiteral("S") + last}));
        EXPECT_EQ(numbersOn(window, EndingContracts),
                  (QStringList{QStringLiteral("E") + first, QStringLiteral("E") + last}));
        // The money-due page lists the same ending contracts.
        EXPECT_EQ(numbersOn(window, MoneyDue), (QStringList{QStringLiteral("E") + first, QStringLiteral("E") + last}));
        EXPECT_EQ(numbersOn(window, StartingNotices),
                  (QStringList{QStringLiteral("K") + first, QStringLiteral("K") + last}));
        test::child<QPushButton>(&window, "Btnexit")->click();
    }
}

TEST_F(ReminderTest, CurrentNoticesAreThoseWhosePeriodHoldsTodayWhateverTheDaysAhead)
{
    // Only one day ahead, which shows that the days count has no effect on current notices.
    setSettings(true, 1);
    struct Case
    {
        const char *number;
        int first, last;
        bool current;
    };
    // A notice is current when its period holds today, ends included. One ending today or starting
    // today is current; one that ended yesterday or starts tomorrow is not.
    const Case cases[] = {
        {"ended yesterday", -3, -1, false}, {"ends today", -3, 0, true},      {"today only", 0, 0, true},
        {"starts today", 0, 5, true},       {"starts tomorrow", 1, 5, false}, {"a long one", -30, 30, true},
    };
    QStringList expected;
    for (const Case &c : cases) {
        addNotice(QString::fromUtf8(c.number), day(c.first), day(c.last));
        if (c.current)
            expected.append(QString::fromUtf8(c.number));
    }
    Tfrmhttx window;
    window.show();
    EXPECT_EQ(numbersOn(window, CurrentNotices), expected);
}

TEST_F(ReminderTest, MoneyStillDueComesFromThePaymentsAndNoPaymentsLeaveTheWholeAmountDue)
{
    setSettings(true, 7);
    // A ends today with 10000 and payments of 3000 + 2500.5, so 5500.5 is paid and 4499.5 is due.
    // B ends tomorrow with no payments. C ended yesterday and stays off the page despite its
    // payment.
    addContract(QStringLiteral("A"), QStringLiteral("''"), day(0), 10000);
    addContract(QStringLiteral("B"), QStringLiteral("''"), day(1), 500);
    addContract(QStringLiteral("C"), QStringLiteral("''"), day(-1), 900);
    exec(QStringLiteral(
        "insert into sfkjl(htbh, sfbh, sjje) values ('A', 'P1', 3000), ('A', 'P2', 2500.5), ('C', 'P3', 1)"));
    Tfrmhttx window;
    window.show();
    ui::DataGrid *grid = gridOn(window, MoneyDue);
    EXPECT_EQ(grid->objectName(), QStringLiteral("DBGridEh5"));
    const db::DataSet &rows = *grid->dataSet();
    ASSERT_EQ(numbersOn(window, MoneyDue), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    const int paid = rows.fieldIndex(QStringLiteral("ysyfje"));
    const int due = rows.fieldIndex(QStringLiteral("wswfje"));
    EXPECT_DOUBLE_EQ(rows.value(0, paid).toDouble(), 5500.5);
    EXPECT_DOUBLE_EQ(rows.value(0, due).toDouble(), 4499.5);
    // No payments yet: nothing paid, the whole amount due, and both count in the footers.
    ASSERT_FALSE(rows.value(1, paid).isNull());
    ASSERT_FALSE(rows.value(1, due).isNull());
    EXPECT_DOUBLE_EQ(rows.value(1, paid).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows.value(1, due).toDouble(), 500);
    EXPECT_EQ(grid->footerText(QStringLiteral("htbh")), QStringLiteral("合计："));
    // The footers show a count of 2 contracts, amounts of 10000 + 500 = 10500, paid 5500.50 and
    // due 4499.5 + 500 = 4999.50.
    EXPECT_EQ(grid->footerText(QStringLiteral("htmc")), QStringLiteral("2"));
    EXPECT_EQ(grid->footerText(QStringLiteral("htje")), QStringLiteral("10500.00"));
    EXPECT_EQ(grid->footerText(QStringLiteral("ysyfje")), QStringLiteral("5500.50"));
    EXPECT_EQ(grid->footerText(QStringLiteral("wswfje")), QStringLiteral("4999.50"));
}

// The amounts the statement works out are money like the stored one: on the right, their
// sums too; and the window opens wide enough for every column of every page, on a
// screen of 1366 pixels.
TEST_F(ReminderTest, ComputedAmountsSitRightAndEveryColumnShowsAtTheOpeningSize)
{
    setSettings(true, 7);
    addContract(QStringLiteral("HT-20261212-0001"), QStringLiteral("''"), day(1), 500);
    Tfrmhttx window;
    window.show();
    ui::DataGrid *money = gridOn(window, MoneyDue);
    ASSERT_EQ(money->dataSet()->recordCount(), 1);
    // The stored amount and both computed ones are right-aligned, in the cell and in the footer.
    for (const char *field : {"htje", "ysyfje", "wswfje"}) {
        const int section = money->dataSet()->fieldIndex(QLatin1String(field));
        EXPECT_EQ(money->model()->index(0, section).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter))
            << field;
        EXPECT_EQ(money->footerAlignment(QLatin1String(field)), Qt::AlignRight) << field;
    }
    // The opening frame fits a screen 1366 pixels wide.
    EXPECT_LE(window.frameGeometry().width(), 1366);
    auto *pages = test::child<QTabWidget>(&window, "PageControl1");
    for (int page = StartingContracts; page <= CurrentNotices; ++page) {
        pages->setCurrentIndex(page);
        const ui::DataGrid *grid = gridOn(window, page);
        const QHeaderView *header = grid->horizontalHeader();
        int right = 0;
        // On each page, the right edge of the last visible column must lie within the grid's
        // viewport, so no column needs scrolling. The positive check makes sure some column is
        // visible at all.
        for (int section = 0; section < header->count(); ++section) {
            if (!header->isSectionHidden(section))
                right = std::max(right, header->sectionViewportPosition(section) + header->sectionSize(section));
        }
        EXPECT_GT(right, 0) << page;
        EXPECT_LE(right, grid->viewport()->width()) << "page " << page;
    }
}

TEST_F(ReminderTest, TheDaysBoxFallsBackToAWeekAndRefreshRefusesAnEmptyOrZeroCount)
{
    setSettings(true, 7);
    // S5 starts in five days, so it is listed for any count of 5 or more.
    addContract(QStringLiteral("S5"), day(5), QStringLiteral("''"));
    Tfrmhttx window;
    window.show();
    struct Case
    {
        const char *typed;
        void (*act)(Tfrmhttx &);
        const char *shown; // the box afterwards
        QString refusal;   // empty: none
        QStringList starting;
    };
    // Sends a focus-out straight to the days box, as when the focus moves on.
    const auto leave = [](Tfrmhttx &w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason); // the focus moves on to another control
        QApplication::sendEvent(test::child<QLineEdit>(&w, "Edthttxts"), &out);
    };
    const auto refresh = [](Tfrmhttx &w) { test::child<QPushButton>(&w, "Btnrefresh")->click(); };
    const auto enter = [](Tfrmhttx &w) { QTest::keyClick(test::child<QLineEdit>(&w, "Edthttxts"), Qt::Key_Return); };
    const QStringList withS5{QStringLiteral("S5")};
    const QString notWhole = QStringLiteral(
        "提醒提前天数输入的不是整数！\n逗号只能把小数点前的数字每三位隔开，如“1,300,000.00”。");
    // Cases run in order on one window, each starting from the list the case before left. Leaving
    // the box only corrects it: after 3 the list still shows S5, five days ahead. Refresh or Enter
    // reruns the list, so 4 empties it and 5 brings S5 back, while a refused count leaves the list
    // as it was.
    const Case cases[] = {
        {"", leave, "7", QString(), withS5},
        {"0", leave, "7", QString(), withS5},
        {"000", leave, "7", QString(), withS5},
        {"3", leave, "3", QString(), withS5},
        {" ", refresh, "", QStringLiteral("提醒提前天数不能为空！"), withS5}, // blanks never stay
        {"３０", refresh, "30", QString(), withS5},                           // typed full-width
        {"0", enter, "0", QStringLiteral("提醒提前天数不能为零！"), withS5},
        {"4", enter, "4", QString(), {}},
        {"5", refresh, "5", QString(), withS5},
        {"1,5", leave, "1,5", notWhole, withS5}, // a comma out of place is said, not read as 15 or 1
        {"1,5", refresh, "1,5", notWhole, withS5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\" " + c.shown);
        script.messages.clear();
        test::child<QLineEdit>(&window, "Edthttxts")->setText(QString::fromUtf8(c.typed));
        c.act(window);
        EXPECT_EQ(test::child<QLineEdit>(&window, "Edthttxts")->text(), QString::fromUtf8(c.shown));
        // An accepted case shows no message; a refused one shows exactly its refusal.
        if (c.refusal.isEmpty())
            EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
        else
            test::expectMessages(script, {{c.refusal, Hint, ui::Icon::Information}});
        EXPECT_EQ(numbersOn(window, StartingContracts), c.starting);
    }
    test::child<QLineEdit>(&window, "Edthttxts")->clear();
    // Typing keeps only the digits: 1a-2. becomes 12.
    QTest::keyClicks(test::child<QLineEdit>(&window, "Edthttxts"), QStringLiteral("1a-2."));
    EXPECT_EQ(test::child<QLineEdit>(&window, "Edthttxts")->text(), QStringLiteral("12"));
}

TEST_F(ReminderTest, ARefreshRunsAgainOnlyWhatLooksAhead)
{
    setSettings(true, 7);
    // The window opens before anything is stored, so every page starts empty.
    Tfrmhttx window;
    window.show();
    addNotice(QStringLiteral("new"), day(0), day(1));
    addContract(QStringLiteral("new"), day(2), day(2));
    // Refresh reruns the starting-contract, money-due and starting-notice pages. The
    // current-notice page is not rerun, so the new notice, current today, is still missing there.
    test::child<QPushButton>(&window, "Btnrefresh")->click();
    EXPECT_EQ(numbersOn(window, StartingContracts), QStringList{QStringLiteral("new")});
    EXPECT_EQ(numbersOn(window, MoneyDue), QStringList{QStringLiteral("new")});
    EXPECT_EQ(numbersOn(window, StartingNotices), QStringList{QStringLiteral("new")});
    EXPECT_TRUE(numbersOn(window, CurrentNotices).isEmpty());
}

TEST_F(ReminderTest, ClosingWritesTheAlertAndTheDaysBack)
{
    struct Case
    {
        const char *name;
        bool alert;
        int days;
        bool tick;
        const char *typed;
        const char *stored;
    };
    // Each case closes with Escape and names what is stored as alert|days. An empty or zero box
    // stores 7, and an unticked switch stores 0.
    const Case cases[] = {
        {"unticked, a fortnight", true, 7, false, "14", "0|14"},
        {"ticked, box left empty", false, 5, true, "", "1|7"},
        {"zero still in the box", true, 5, true, "0", "1|7"},
        {"nothing changed", true, 3, true, "3", "1|3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSettings(c.alert, c.days);
        Tfrmhttx window;
        window.show();
        EXPECT_EQ(test::child<QCheckBox>(&window, "Chkhttx")->isChecked(), c.alert);
        EXPECT_EQ(test::child<QLineEdit>(&window, "Edthttxts")->text(), QString::number(c.days));
        test::child<QCheckBox>(&window, "Chkhttx")->setChecked(c.tick);
        test::child<QLineEdit>(&window, "Edthttxts")->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(&window, Qt::Key_Escape);
        // Closing also closes every page's query.
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(storedSettings(), QStringList{QString::fromLatin1(c.stored)});
        for (const ReminderPage &page : reminderPages())
            EXPECT_FALSE(page.query().isOpen()) << page.caption.toStdString();
    }
}

TEST_F(ReminderTest, ExportActsOnTheShownPageAndRefusesAnEmptyOne)
{
    setSettings(true, 7);
    Tfrmhttx window;
    window.show();
    const QString refusals[] = {
        QStringLiteral("表格内没有要导出的即将开始的合同数据！"),
        QStringLiteral("表格内没有要导出的即将结束的合同数据！"),
        QStringLiteral("表格内没有要导出的即将结束的合同应收(应付)款数据！"),
        QStringLiteral("表格内没有要导出的即将开始的通知数据！"),
        QStringLiteral("表格内没有要导出的正在提醒的通知数据！"),
    };
    // With nothing stored, each page refuses export with a message naming that page.
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        script.messages.clear();
        test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(page);
        test::child<QPushButton>(&window, "Btnexportexcel")->click();
        test::expectMessages(script, {{refusals[page], Hint, ui::Icon::Information}});
    }

    addNotice(QStringLiteral("K"), day(0), day(0));
    test::child<QPushButton>(&window, "Btnrefresh")->click();
    QStringList opened;
    // The shell's open handler is replaced so it captures the exported file instead of opening it;
    // it is reset right after the click.
    shell::setOpenHandler([&](const QString &path) {
        opened.append(path);
        return true;
    });
    script.messages.clear();
    test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(StartingNotices);
    test::child<QPushButton>(&window, "Btnexportexcel")->click();
    shell::setOpenHandler({});
    // A page with rows exports without asking first, the file exists, and print stays enabled.
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString(); // no question first
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(opened[0]));
    EXPECT_TRUE(test::child<QPushButton>(&window, "BtnPrint")->isEnabled());
}

// ---- the main window -------------------------------------------------------------

class ReminderFromMainTest : public ReminderTest
{
protected:
    // The login handler types the password and confirms. With keepReminderTimer only the clock is
    // stopped, so Timer3 keeps running; otherwise every timer the window owns is stopped.
    std::unique_ptr<TfrmMain> loggedIn(bool keepReminderTimer = false)
    {
        script.onModal([](QDialog *login) {
            test::child<QLineEdit>(login, "PasswordEdt")->setText(QStringLiteral("857"));
            test::child<QPushButton>(login, "SureBtn")->click();
        });
        auto main = std::make_unique<TfrmMain>();
        main->show();
        // The reminder's timer is left running only for the test that is about it.
        if (keepReminderTimer)
            test::child<QTimer>(main.get(), "Timer1")->stop(); // the clock
        else
            test::stopOwnTimers(main.get());
        // Cleared so that the login dialog is not counted among the opened modals.
        script.modalsOpened.clear();
        return main;
    }
};

TEST_F(ReminderFromMainTest, TheStartUpTimerShowsTheWindowOnceWhenTheAlertIsSet)
{
    for (bool alert : {true, false}) {
        SCOPED_TRACE(alert);
        setSettings(alert, 7);
        auto main = loggedIn(true);
        // tick emits the timer's timeout directly instead of waiting for it.
        QTimer *timer = test::child<QTimer>(main.get(), "Timer3");
        ASSERT_NE(timer, nullptr);
        const auto tick = [timer] { QMetaObject::invokeMethod(timer, "timeout"); };
        ASSERT_TRUE(timer->isActive());
        if (alert)
            script.onModal([&](QDialog *shown) {
                EXPECT_EQ(frmhttx, shown);
                // A tick while the window shows only stops the timer.
                timer->start();
                tick();
                EXPECT_FALSE(timer->isActive());
                test::child<QPushButton>(shown, "Btnexit")->click();
            });
        tick();
        // The window opens once with the alert set and never without it. Either way the timer ends
        // up stopped and frmhttx is null again after closing.
        EXPECT_EQ(script.modalsOpened, alert ? QStringList{QStringLiteral("frmhttx")} : QStringList{});
        EXPECT_EQ(script.unhandledModals, 0);
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(frmhttx, nullptr);
    }
}

TEST_F(ReminderFromMainTest, AReminderDueDuringLongWorkOpensWhenTheWorkIsDoneWithoutABusyMessage)
{
    // A recursive count to 1,000,000, long enough for the timer to come due while the statistics
    // query runs.
    const QStringList longCount{QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n "
                                               "where i<1000000) select count(*) as n from n")};
    struct Work
    {
        const char *name;
        std::function<void(QWidget *)> run;
        QStringList messages; // what the work itself says
    };
    const Work works[] = {
        {"statistics", [&](QWidget *main) { EXPECT_TRUE(stats::loadResultQuery(longCount, {}, main)); }, {}},
        {"compaction",
         [](QWidget *main) { compactDatabase(main); },
         {QStringLiteral("确实要压缩和修复数据库文件吗？"), QStringLiteral("数据库压缩和修复成功！")}},
    };
    for (const Work &work : works) {
        for (bool alert : {true, false}) {
            SCOPED_TRACE(std::string(work.name) + (alert ? " alert" : " no alert"));
            setSettings(alert, 7);
            auto main = loggedIn(true);
            QTimer *timer = test::child<QTimer>(main.get(), "Timer3");
            // A zero interval makes the timeout come with the first events the work processes.
            timer->start(0); // due in the work's first turn of events
            if (alert)
                script.onModal([](QDialog *shown) { test::child<QPushButton>(shown, "Btnexit")->click(); });
            work.run(main.get());
            // The timer fired during the work, yet the window did not open then. It opens on the
            // next event pass, and the only messages are the work's own.
            EXPECT_FALSE(timer->isActive()); // it came due meanwhile
            EXPECT_EQ(script.modalsOpened, QStringList{});
            QCoreApplication::processEvents();
            EXPECT_EQ(script.modalsOpened, alert ? QStringList{QStringLiteral("frmhttx")} : QStringList{});
            EXPECT_EQ(script.texts(), work.messages);
            EXPECT_EQ(script.unhandledModals, 0);
            script.messages.clear();
            script.modalsOpened.clear();
        }
    }
}

TEST_F(ReminderFromMainTest, TheMenuOpensTheNoticeListAndAFreshReminderWindowEachTime)
{
    setSettings(false, 7);
    auto main = loggedIn();
    int shownDays = 0;
    // Each opening reads the days shown and checks that the window starts on the first page. It
    // then leaves the window on current notices with 9 typed.
    const auto readDays = [&](QDialog *d) {
        auto *window = static_cast<Tfrmhttx *>(d);
        shownDays = test::child<QLineEdit>(window, "Edthttxts")->text().toInt();
        EXPECT_EQ(test::child<QTabWidget>(window, "PageControl1")->currentIndex(), 0);
        test::child<QTabWidget>(window, "PageControl1")->setCurrentIndex(CurrentNotices);
        test::child<QLineEdit>(window, "Edthttxts")->setText(QStringLiteral("9"));
        test::child<QPushButton>(window, "Btnexit")->click();
    };
    script.onModal(readDays);
    main->findChild<QAction *>(QStringLiteral("Menu_Httj_httx"))->trigger();
    // The second opening shows 9, written back when the first window closed, and again starts on
    // the first page.
    EXPECT_EQ(shownDays, 7);
    script.onModal(readDays);
    main->findChild<QAction *>(QStringLiteral("Menu_Httj_httx"))->trigger();
    EXPECT_EQ(shownDays, 9);
    // The notice menu opens the notice list window, frmtzsjtx.
    main->findChild<QAction *>(QStringLiteral("Menu_system_tongzhi"))->trigger();
    EXPECT_EQ(script.modalsOpened,
              (QStringList{QStringLiteral("frmhttx"), QStringLiteral("frmhttx"), QStringLiteral("frmtzsjtx")}));
}

TEST_F(ReminderTest, PrintActsOnTheShownPageUnderItsCaptionAndRefusesAnEmptyOne)
{
    setSettings(true, 7);
    // HT-START starts in two days, so only the starting-contracts page has a row.
    addContract(QStringLiteral("HT-START"), day(2), day(200), 1500);
    Tfrmhttx window;
    window.show();
    const QString refusals[] = {
        QString(),
        QStringLiteral("表格内没有要打印的即将结束的合同数据！"),
        QStringLiteral("表格内没有要打印的即将结束的合同应收(应付)款数据！"),
        QStringLiteral("表格内没有要打印的即将开始的通知数据！"),
        QStringLiteral("表格内没有要打印的正在提醒的通知数据！"),
    };
    // Every empty page refuses printing with its own message and opens no preview.
    for (int page = EndingContracts; page <= CurrentNotices; ++page) {
        SCOPED_TRACE(page);
        script.messages.clear();
        test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(page);
        test::child<QPushButton>(&window, "BtnPrint")->click();
        test::expectMessages(script, {{refusals[page], Hint, ui::Icon::Information}});
    }
    EXPECT_TRUE(script.modalsOpened.isEmpty());

    test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(StartingContracts);
    QStringList pages;
    QString title;
    // Collects the preview's page texts and title when the print click opens it.
    test::readPreviewPages(script, pages, &title);
    test::child<QPushButton>(&window, "BtnPrint")->click();
    ASSERT_EQ(pages.size(), 1);
    // The preview title carries the page caption, and the page holds the caption, the number and
    // the amount in money form, 1,500.00.
    EXPECT_EQ(title, QStringLiteral("打印预览 - 即将开始的合同"));
    for (const QString &text : {QStringLiteral("即将开始的合同"), QStringLiteral("HT-START"), QStringLiteral("1,500.00")})
        EXPECT_TRUE(pages.at(0).contains(text)) << text.toStdString() << "\n" << pages.at(0).toStdString();
}

TEST_F(ReminderTest, EveryPagePrintsTheLongestValuesWhole)
{
    setSettings(true, 7);
    // The longest name goes into every text column, and seven times over into the notice content
    // and remark.
    const QString name = test::longestName();
    const QString text = db::quoted(name);
    // The two rows take the last two serial numbers. Contracts start today and end tomorrow, and
    // notices run from today for 60 days, so every page lists both rows.
    for (int serial : {LastSerial - 1, LastSerial}) {
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, htfl, sfklx, htje, money_type, jsfs, htqdrq, htzt, "
                            "start_date, end_date) values (%1, %2, %2, '收款', 999999999.99, %2, %2, %3, %2, %3, %4)")
                 .arg(db::quoted(recordNumber(QStringLiteral("HT"), Today, serial)), text, day(0), day(1)));
        exec(QStringLiteral("insert into tongzhi(tzbh, tzmc, tznr, tzry, zycd, tznb, bz, kstx_date, jstx_date) "
                            "values (%1, %2, %3, %2, %2, %2, %3, %4, %5)")
                 .arg(db::quoted(recordNumber(QStringLiteral("TZ"), Today, serial)), text, db::quoted(name.repeated(7)),
                      day(0), day(60)));
    }
    Tfrmhttx window;
    window.show();
    for (int page = StartingContracts; page <= CurrentNotices; ++page) {
        SCOPED_TRACE(page);
        test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(page);
        ASSERT_EQ(numbersOn(window, page).size(), 2);
        QStringList clipped;
        int pages = 0;
        // Gathers any text cut off while printing; each page must print at least one page with
        // nothing cut off.
        test::readClippedTexts(script, clipped, pages);
        test::child<QPushButton>(&window, "BtnPrint")->click();
        EXPECT_GE(pages, 1);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    }
}
