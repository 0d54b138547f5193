/*
 * Tests the system-parameter, company-information and About dialogs. Each test builds a dialog and
 * opens it through ui::showModal, and the UiScript's onModal hook runs a driver inside the modal
 * loop to type, click and check. Message boxes land in script.messages, so texts, captions and
 * icons can be compared, and links the dialogs open land in OpenedLinks. The settings row is read
 * straight from baseset before and after each action. This proves that refusals and cancels write
 * nothing and that saves write only their own columns.
 */
#include "app/about.h"
#include "app/gsxx.h"
#include "app/systemset.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "support/expected_messages.h"
#include "support/opened_links.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// Caption shared by the refusal messages of both settings windows; success messages use other
// captions.
const QString Reminder = QStringLiteral("提醒");

// Each test gets a fresh program folder and database from DatabaseTest, plus a UiScript and an
// OpenedLinks recorder that live as long as the test.
class SettingsWindowsTest : public test::DatabaseTest
{
protected:
    // The settings row's columns that these windows write, as text, in a fixed order.
    static QStringList storedRow()
    {
        // Column order is part of the contract: indexes 0 to 2 are the system parameters and 3 to
        // 6 the company fields, and tests slice with mid(0, 3) and mid(3, 1).
        const auto q = select(
            QStringLiteral("select softname, wldwid_length, httx_alert, gs_name, gs_fr, gs_dh, gs_dz from baseset"));
        // The windows read and write a single settings row, so more or fewer rows would make the
        // comparisons meaningless.
        EXPECT_EQ(q->recordCount(), 1);
        QStringList row;
        for (int c = 0; c < q->fieldCount(); ++c)
            row.append(q->value(0, c).toString());
        return row;
    }

    // Shows the window modally, lets the driver work it, and returns the result.
    int runModal(QDialog &window, std::function<void()> driver)
    {
        // The driver is moved into the stored handler, so it stays valid while the modal loop
        // calls it; the int returned is the dialog's result.
        script.onModal([driver = std::move(driver)](QDialog *) { driver(); });
        return ui::showModal(&window);
    }

    // Fills the system parameters as typed and presses save; returns the window's result.
    int saveSystemParameters(Tfrmsystemset &window, const QString &name, const QString &digits, bool alert,
                             const std::function<void()> &afterSave = {})
    {
        // Capturing by reference is sound because runModal returns only after the modal loop, and
        // so the driver, has finished.
        return runModal(window, [&] {
            test::child<QLineEdit>(&window, "Edtsoftname")->setText(name);
            test::child<QLineEdit>(&window, "wldwid_len_Edt")->setText(digits);
            test::child<QCheckBox>(&window, "Chkhttx_alert")->setChecked(alert);
            test::child<QPushButton>(&window, "BitBtn1")->click();
            // afterSave runs while the window is still open after the click, so refusal cases can
            // check visibility and focus at that moment.
            if (afterSave)
                afterSave();
        });
    }

    test::UiScript script;
    test::OpenedLinks opened;
};
} // namespace

// ---- system parameters ------------------------------------------------------------

TEST_F(SettingsWindowsTest, SystemParametersShowTheStoredRow)
{
    struct Case
    {
        const char *title;
        QString update; // applied to baseset before the window opens
        QString name;
        QString digits;
        bool alert;
    };
    const Case cases[] = {
        {"delivered", QString(), QStringLiteral("珀澜合同管理系统"), QStringLiteral("4"), true},
        {"changed", QStringLiteral("softname='合同管家', wldwid_length=10, httx_alert=0"), QStringLiteral("合同管家"),
         QStringLiteral("10"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        if (!c.update.isEmpty())
            exec(QStringLiteral("update baseset set ") + c.update);
        Tfrmsystemset window;
        // The box holds 1 before show(), which shows that the stored value is loaded when the
        // window is shown, not when it is constructed.
        EXPECT_EQ(test::child<QLineEdit>(&window, "wldwid_len_Edt")->text(), QStringLiteral("1")); // before the row is read
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("系统参数设置"));
        EXPECT_EQ(test::child<QLineEdit>(&window, "Edtsoftname")->text(), c.name);
        EXPECT_EQ(test::child<QLineEdit>(&window, "wldwid_len_Edt")->text(), c.digits);
        EXPECT_EQ(test::child<QCheckBox>(&window, "Chkhttx_alert")->isChecked(), c.alert);
        // After loading the row the window must leave the shared UniTable1 closed.
        EXPECT_FALSE(DM->UniTable1.isOpen());
    }
}

TEST_F(SettingsWindowsTest, SystemParametersRefuseBadInputInOrderAndWriteNothing)
{
    struct Case
    {
        const char *title;
        QString name;
        QString digits;
        QString message;
        const char *focus;
    };
    const QString noName = QStringLiteral("软件名称不能为空！");
    const QString zero = QStringLiteral("往来单位编号位数不能为零！");
    const QString tooMany = QStringLiteral("往来单位编号位数最多只能为10位！");
    // The order of checks is fixed: the name is checked first, so a blank name with a zero count
    // reports only the name. 00 counts as zero, 11 exceeds the maximum of 10, and a thirty-digit
    // value too long to convert is reported as too many, not as a non-integer.
    const Case cases[] = {
        {"blank name", QStringLiteral("   "), QStringLiteral("5"), noName, "Edtsoftname"},
        {"blank name before a zero count", QString(), QStringLiteral("0"), noName, "Edtsoftname"},
        {"zero", QStringLiteral("合同管家"), QStringLiteral("0"), zero, "wldwid_len_Edt"},
        {"zeros", QStringLiteral("合同管家"), QStringLiteral("00"), zero, "wldwid_len_Edt"},
        {"eleven", QStringLiteral("合同管家"), QStringLiteral("11"), tooMany, "wldwid_len_Edt"},
        {"comma out of place", QStringLiteral("合同管家"), QStringLiteral("1,0"),
         QStringLiteral("往来单位编号位数输入的不是整数！\n逗号只能把小数点前的数字每三位隔开，如“1,300,000.00”。"),
         "wldwid_len_Edt"},
        {"too long to convert", QStringLiteral("合同管家"), QStringLiteral("123456789012345678901234567890"), tooMany,
         "wldwid_len_Edt"},
    };
    const QStringList before = storedRow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Messages are cleared per case, so expectMessages sees only this case's single refusal.
        script.messages.clear();
        Tfrmsystemset window;
        QSignalSpy captions(&window, &SettingsWindow::captionChanged);
        const int result = saveSystemParameters(window, c.name, c.digits, false, [&] {
            EXPECT_TRUE(window.isVisible());
            // Focus must land on the offending box: Edtsoftname for name errors and wldwid_len_Edt
            // for count errors.
            EXPECT_EQ(window.focusWidget(), window.findChild<QWidget *>(QLatin1String(c.focus)));
        });
        test::expectMessages(script, {{c.message, Reminder, ui::Icon::Information}});
        EXPECT_EQ(result, QDialog::Rejected);
        // A refused save must not announce a new caption, because nothing was stored.
        EXPECT_EQ(captions.count(), 0);
        EXPECT_EQ(storedRow(), before);
    }
}

TEST_F(SettingsWindowsTest, SystemParametersSaveTheTrimmedNameTheCountAndTheSwitch)
{
    struct Case
    {
        const char *title;
        QString name;
        QString digits;
        bool alert;
        QStringList stored; // softname, wldwid_length, httx_alert
    };
    // Outer blanks are trimmed but inner ones kept, and 010 is stored as 10. An empty count is
    // stored as 1, with the alert switch stored as 1 or 0.
    const Case cases[] = {
        {"outer blanks and a leading zero",
         QStringLiteral("  合同管家 "),
         QStringLiteral("010"),
         false,
         {QStringLiteral("合同管家"), QStringLiteral("10"), QStringLiteral("0")}},
        {"an empty count saved by the shortcut counts as 1",
         QStringLiteral("合同 管家"),
         QString(),
         true,
         {QStringLiteral("合同 管家"), QStringLiteral("1"), QStringLiteral("1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        script.messages.clear();
        Tfrmsystemset window;
        QSignalSpy captions(&window, &SettingsWindow::captionChanged);
        const int result = saveSystemParameters(window, c.name, c.digits, c.alert);
        test::expectMessages(script,
                             {{QStringLiteral("系统参数保存成功！"), QStringLiteral("提示"), ui::Icon::Information}});
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(storedRow().mid(0, 3), c.stored);
        // Saving system parameters must leave the company name column alone.
        EXPECT_EQ(storedRow().mid(3, 1), QStringList{QStringLiteral("珀澜科技有限公司")}); // not touched
        ASSERT_EQ(captions.count(), 1);
        // The caption is the stored soft name, four spaces, then the company name in brackets.
        EXPECT_EQ(captions[0][0].toString(), c.stored[0] + QStringLiteral("    [珀澜科技有限公司]"));
        EXPECT_FALSE(DM->UniTable1.isOpen());
    }
}

TEST_F(SettingsWindowsTest, DigitCountTakesOnlyDigitsAndIsRefilledWhenLeftEmpty)
{
    Tfrmsystemset window;
    window.show();
    window.activateWindow();
    // Waiting for activation is needed because the focus changes below only produce focus-out
    // handling in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit *box = test::child<QLineEdit>(&window, "wldwid_len_Edt");

    box->setFocus();
    box->clear();
    // Of a1-b 2. only the digits survive keystroke filtering, giving 12.
    QTest::keyClicks(box, QStringLiteral("a1-b 2."));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("x9"));
    // A paste holding any non-digit is refused whole rather than filtered to 9; the paste of 3
    // that follows is appended.
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("3"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("123"));

    box->clear();
    test::child<QLineEdit>(&window, "Edtsoftname")->setFocus();
    // Leaving the box empty refills it with 1, while a non-empty value such as 7 survives the
    // focus change unchanged.
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    box->setText(QStringLiteral("7"));
    box->setFocus();
    test::child<QLineEdit>(&window, "Edtsoftname")->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("7"));
}

// ---- company information -------------------------------------------------------------

TEST_F(SettingsWindowsTest, CompanyInformationShowsTheRowWithTheNameLocked)
{
    exec(QStringLiteral("update baseset set gs_fr='张三', gs_dh='0571-1234', gs_dz='杭州市'"));
    Tfrmgsxx window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("公司信息修改"));
    const QStringList shown{test::child<QLineEdit>(&window, "GsNameEdt")->text(),
                            test::child<QLineEdit>(&window, "FrEdt")->text(),
                            test::child<QLineEdit>(&window, "PhoneEdt")->text(),
                            test::child<QLineEdit>(&window, "AddressEdt")->text()};
    EXPECT_EQ(shown, (QStringList{QStringLiteral("珀澜科技有限公司"), QStringLiteral("张三"),
                                  QStringLiteral("0571-1234"), QStringLiteral("杭州市")}));
    // The company name is shown but its box is disabled, so this window cannot change it.
    EXPECT_FALSE(test::child<QLineEdit>(&window, "GsNameEdt")->isEnabled());
}

TEST_F(SettingsWindowsTest, CompanyInformationSavesTheTrimmedTextsAndTellsTheNewCaption)
{
    // gs_name is set with outer blanks to show that saving stores it trimmed even though its box
    // is locked; softname is set so the caption can be checked.
    exec(QStringLiteral("update baseset set softname='合同管家', gs_name='  新公司 '"));
    Tfrmgsxx window;
    QSignalSpy captions(&window, &SettingsWindow::captionChanged);
    const int result = runModal(window, [&] {
        test::child<QLineEdit>(&window, "FrEdt")->setText(QStringLiteral(" 李 四 "));
        test::child<QLineEdit>(&window, "PhoneEdt")->setText(QStringLiteral("0571-8888  "));
        test::child<QLineEdit>(&window, "AddressEdt")->setText(QStringLiteral("  杭州市西湖区"));
        test::child<QPushButton>(&window, "SureBtn")->click();
    });
    test::expectMessages(script, {{QStringLiteral("公司信息修改成功！"), QStringLiteral("成功"), ui::Icon::Information}});
    EXPECT_EQ(result, QDialog::Accepted);
    // The system columns keep their delivered values 4 and 1, and each company text is trimmed at
    // both ends, with inner blanks kept.
    EXPECT_EQ(storedRow(),
              (QStringList{QStringLiteral("合同管家"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("新公司"),
                           QStringLiteral("李 四"), QStringLiteral("0571-8888"), QStringLiteral("杭州市西湖区")}));
    ASSERT_EQ(captions.count(), 1);
    EXPECT_EQ(captions[0][0].toString(), QStringLiteral("合同管家    [新公司]"));
}

TEST_F(SettingsWindowsTest, CompanyInformationRefusesAnEmptyCompanyName)
{
    // A name of blanks only counts as empty, and this refusal uses a warning icon, unlike the
    // system window's information icon.
    exec(QStringLiteral("update baseset set gs_name='   '"));
    const QStringList before = storedRow();
    Tfrmgsxx window;
    QSignalSpy captions(&window, &SettingsWindow::captionChanged);
    const int result = runModal(window, [&] {
        test::child<QLineEdit>(&window, "FrEdt")->setText(QStringLiteral("李四"));
        test::child<QPushButton>(&window, "SureBtn")->click();
        // The window stays open after the refusal, so the typed representative can still be
        // corrected.
        EXPECT_TRUE(window.isVisible());
    });
    test::expectMessages(script, {{QStringLiteral("请输入公司名称！"), Reminder, ui::Icon::Warning}});
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(storedRow(), before);
    EXPECT_EQ(captions.count(), 0);
}

TEST_F(SettingsWindowsTest, CompanyInformationEnterWalksToTheButtonThatASecondEnterPresses)
{
    Tfrmgsxx window;
    window.show();
    const QVector<QWidget *> chain{test::child<QLineEdit>(&window, "FrEdt"), test::child<QLineEdit>(&window, "PhoneEdt"),
                                   test::child<QLineEdit>(&window, "AddressEdt"),
                                   test::child<QPushButton>(&window, "SureBtn")};
    // Return in each edit moves focus one step along the chain, ending on the save button.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        EXPECT_EQ(window.focusWidget(), chain[i + 1]);
    }
    // Return on the focused button presses it, giving the save's success message.
    QTest::keyClick(test::child<QPushButton>(&window, "SureBtn"), Qt::Key_Return);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("公司信息修改成功！")});
}

TEST_F(SettingsWindowsTest, ClosingWithoutSavingDiscardsTheTyping)
{
    // Both windows are built once and reused across cases, so every case also shows that a window
    // can be reopened after a cancel.
    Tfrmsystemset system;
    Tfrmgsxx company;
    struct Case
    {
        const char *title;
        SettingsWindow *window;
        QLineEdit *typedInto;
        std::function<void()> close;
        QStringList asked; // every window with a save button asks before dropping typed input
    };
    const QStringList question{QStringLiteral("录入的内容尚未保存，确实要退出吗？")};
    const Case cases[] = {
        {"system parameters, exit button", &system, test::child<QLineEdit>(&system, "Edtsoftname"),
         [&] { test::child<QPushButton>(&system, "BitBtn2")->click(); }, question},
        {"system parameters, Esc", &system, test::child<QLineEdit>(&system, "Edtsoftname"),
         [&] { QTest::keyClick(test::child<QLineEdit>(&system, "Edtsoftname"), Qt::Key_Escape); }, question},
        {"company, cancel button", &company, test::child<QLineEdit>(&company, "FrEdt"),
         [&] { test::child<QPushButton>(&company, "CancelBtn")->click(); }, question},
        {"company, Esc", &company, test::child<QLineEdit>(&company, "AddressEdt"),
         [&] { QTest::keyClick(test::child<QLineEdit>(&company, "AddressEdt"), Qt::Key_Escape); }, question},
    };
    const QStringList before = storedRow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        QSignalSpy captions(c.window, &SettingsWindow::captionChanged);
        // Typed text makes the window dirty, so both closing routes, button and Escape, must ask
        // the question before dropping the input.
        const int result = runModal(*c.window, [&] {
            c.typedInto->setText(QStringLiteral("未保存"));
            c.close();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_EQ(storedRow(), before);
        EXPECT_EQ(captions.count(), 0);
        EXPECT_EQ(script.texts(), c.asked);
        // Clearing after each case keeps script.texts() limited to the next case's question.
        script.messages.clear();
    }
}

// ---- About box --------------------------------------------------------------------------

TEST_F(SettingsWindowsTest, AboutShowsTheProductAndOpensTheMakersLinks)
{
    Tfrmabout window(nullptr, {QStringLiteral("https://polan.example.com/"),
                               QStringLiteral("service@polan.example.com"), QStringLiteral("sales@polan.example.com")});
    // The three addresses passed to the constructor become Label3, Label5 and Label10 as given.
    const int result = runModal(window, [&] {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("关于本软件"));
        EXPECT_EQ(test::child<QLabel>(&window, "Label1")->text(), QStringLiteral("珀澜合同管理系统 (单机版) V2.2"));
        EXPECT_TRUE(test::child<QLabel>(&window, "Label1")->font().bold());
        EXPECT_FALSE(test::child<QLabel>(&window, "Image1")->pixmap().isNull());
        EXPECT_EQ(test::child<QLabel>(&window, "Label2")->text(), QStringLiteral("网    址："));
        EXPECT_EQ(test::child<QLabel>(&window, "Label4")->text(), QStringLiteral("电子邮件："));
        EXPECT_EQ(test::child<QLabel>(&window, "Label3")->text(), QStringLiteral("https://polan.example.com/"));
        EXPECT_EQ(test::child<QLabel>(&window, "Label5")->text(), QStringLiteral("service@polan.example.com"));
        EXPECT_EQ(test::child<QLabel>(&window, "Label10")->text(), QStringLiteral("sales@polan.example.com"));
        EXPECT_EQ(test::child<QLabel>(&window, "Label3")->cursor().shape(), Qt::PointingHandCursor);
        for (QLabel *line : {test::child<QLabel>(&window, "Label2"), test::child<QLabel>(&window, "Label3"),
                             test::child<QLabel>(&window, "Label4"), test::child<QLabel>(&window, "Label5"),
                             test::child<QLabel>(&window, "Label10")})
            EXPECT_TRUE(line->isVisible()) << line->objectName().toStdString();
        // Each link click records one target, so the order of clicks sets the order of
        // opened.targets.
        for (QLabel *link : {test::child<QLabel>(&window, "Label3"), test::child<QLabel>(&window, "Label5"),
                             test::child<QLabel>(&window, "Label10")})
            QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(test::child<QLabel>(&window, "Label2"), Qt::LeftButton); // a plain label opens nothing
        EXPECT_EQ(test::child<QPushButton>(&window, "BitBtn2")->text(), QStringLiteral("关  闭(&X)"));
        test::child<QPushButton>(&window, "BitBtn2")->click();
    });
    // Both mail links get this subject query appended after a mailto: prefix, while the web link
    // is opened exactly as given.
    const QString subject = QStringLiteral("?subject=咨询有关“珀澜合同管理系统软件”事项！");
    EXPECT_EQ(opened.targets, (QStringList{QStringLiteral("https://polan.example.com/"),
                                           QStringLiteral("mailto:service@polan.example.com") + subject,
                                           QStringLiteral("mailto:sales@polan.example.com") + subject}));
    // The close button ends the dialog as Accepted, not Rejected.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(script.messages.isEmpty());
}

// Addresses the maker has not published are not shown as links that lead nowhere.
TEST_F(SettingsWindowsTest, AboutLeavesOutTheLinesOfUnpublishedAddresses)
{
    struct Case
    {
        const char *name;
        MakerLinks links;
        bool web, mail, service, sales;
    };
    // The first case expects makerLinks() to publish nothing. With only the sales address, the
    // mail caption shows but the service line stays hidden.
    const Case cases[] = {
        {"none published", makerLinks(), false, false, false, false},
        {"web only", {QStringLiteral("https://polan.example.com/"), {}, {}}, true, false, false, false},
        {"sales mail only", {{}, {}, QStringLiteral("sales@polan.example.com")}, false, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tfrmabout window(nullptr, c.links);
        runModal(window, [&] {
            EXPECT_TRUE(test::child<QLabel>(&window, "Label1")->isVisible());
            EXPECT_EQ(test::child<QLabel>(&window, "Label2")->isVisible(), c.web);
            EXPECT_EQ(test::child<QLabel>(&window, "Label3")->isVisible(), c.web);
            EXPECT_EQ(test::child<QLabel>(&window, "Label4")->isVisible(), c.mail);
            EXPECT_EQ(test::child<QLabel>(&window, "Label5")->isVisible(), c.service);
            EXPECT_EQ(test::child<QLabel>(&window, "Label10")->isVisible(), c.sales);
            test::child<QPushButton>(&window, "BitBtn2")->click();
        });
    }
    // Nothing is clicked in these cases, so no target may be recorded.
    EXPECT_TRUE(opened.targets.isEmpty());
}
