// Typed work is never thrown away by a stray key: leaving an editor with input that
// was not saved asks first, whichever way the user leaves; with nothing typed it
// closes at once, and Esc on an open drop-down closes only the drop-down.
#include "app/gsxx.h"
#include "app/setquanxian.h"
#include "app/setquanxian_add.h"
#include "app/setquanxian_edit.h"
#include "app/systemset.h"
#include "app/vmdata.h"
#include "followup/htbg_add.h"
#include "followup/htsp_add.h"
#include "followup/htwy_add.h"
#include "followup/htzxqk_add.h"
#include "followup/sfkjl_add.h"
#include "followup/tzsjtx_add.h"
#include "platform/ui/form.h"
#include "refdata/flat_list_dialog.h"
#include "refdata/htfl.h"
#include "refdata/wldwzl_add.h"
#include "refdata/ybqhinfo_add.h"
#include "register/batch_edit.h"
#include "register/fieldviewset.h"
#include "register/htgl_add.h"
#include "register/store/custom_captions.h"
#include "register/zdsz_edit.h"
#include "support/main_window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <memory>

using namespace polan;

namespace {
// The one question every editor asks before dropping typed input; the tests compare whole message
// lists against it.
const QString Question = QStringLiteral("录入的内容尚未保存，确实要退出吗？");

// One editor to test: how to open it over the main window, where to type, and how to leave without
// saving.
struct EditorCase
{
    const char *name;
    std::function<std::unique_ptr<QDialog>(QWidget *main)> open;
    const char *box;  // a box to type into
    const char *exit; // the button that leaves without saving
};

// Lets gtest print a case by its name when a test fails.
void PrintTo(const EditorCase &c, std::ostream *os) { *os << c.name; }

// Builds an opener that constructs Editor from the captured arguments followed by the main window
// as the last argument.
template <typename Editor, typename... Args> std::function<std::unique_ptr<QDialog>(QWidget *)> opener(Args... args)
{
    return [args...](QWidget *main) -> std::unique_ptr<QDialog> { return std::make_unique<Editor>(args..., main); };
}

// The contract editor takes the main window first and the mode second, so it needs its own opener.
std::function<std::unique_ptr<QDialog>(QWidget *)> contractEditor(ContractEditorMode mode)
{
    return [mode](QWidget *main) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmhtgl_add>(main, mode); };
}

// For windows built from the main window alone.
template <typename Window> std::function<std::unique_ptr<QDialog>(QWidget *)> ofMain()
{
    return [](QWidget *main) -> std::unique_ptr<QDialog> { return std::make_unique<Window>(main); };
}

// The box a case types into: a line edit, or the edit of an editable drop-down.
QLineEdit *typingBox(QWidget *window, const char *name)
{
    // A combo box of that name comes first, and its lineEdit is where keys go; the combo must be
    // editable, because lineEdit is null otherwise.
    if (auto *combo = window->findChild<QComboBox *>(QLatin1String(name)))
        return combo->lineEdit();
    return test::child<QLineEdit>(window, name);
}

// The three ways out that each case is tried with.
enum class Leaving { ExitButton, Escape, CloseBox };

class UnsavedInputTest : public test::MainWindowTest, public ::testing::WithParamInterface<EditorCase>
{
protected:
    // One contract and two status values, so editors that read a contract or list statuses have
    // data.
    void seed() override
    {
        exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('HT-1', '合同')"));
        exec(QStringLiteral("insert into htztset(htzt) values ('执行中'), ('已完成')"));
    }
    // Opens a fresh editor for the current case and shows it non-modally, so the test keeps
    // control and can check its visibility afterwards.
    std::unique_ptr<QDialog> opened()
    {
        std::unique_ptr<QDialog> editor = GetParam().open(main.get());
        editor->show();
        return editor;
    }
    void leave(QDialog *editor, Leaving how)
    {
        switch (how) {
        case Leaving::ExitButton:
            test::child<QPushButton>(editor, GetParam().exit)->click();
            break;
        case Leaving::Escape:
            // Esc is sent to the typing box, where a user's focus would be, not to the dialog
            // itself.
            QTest::keyClick(typingBox(editor, GetParam().box), Qt::Key_Escape);
            break;
        case Leaving::CloseBox:
            // close sends a close event just as the window's close box does, so the editor can
            // still refuse it.
            editor->close();
            break;
        }
    }
};
} // namespace

TEST_P(UnsavedInputTest, LeavingWithTypedInputAsksAndNothingTypedClosesAtOnce)
{
    // Each way out is tried on fresh editors, first with nothing typed and then with typed text.
    for (const Leaving how : {Leaving::ExitButton, Leaving::Escape, Leaving::CloseBox}) {
        SCOPED_TRACE(int(how));
        std::unique_ptr<QDialog> editor = opened();
        leave(editor.get(), how);
        // An untouched editor must close without any message.
        EXPECT_FALSE(editor->isVisible()) << "nothing typed";
        EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();

        editor = opened();
        QLineEdit *box = typingBox(editor.get(), GetParam().box);
        // Typed with key events, as a user would type, rather than set from code.
        QTest::keyClicks(box, QStringLiteral("12"));
        // Sets the answer the next question receives, so the question asked while leaving is
        // answered at once.
        script.answer(ui::No);
        leave(editor.get(), how);
        ASSERT_EQ(script.texts(), QStringList{Question});
        EXPECT_EQ(script.messages[0].icon, ui::Icon::Question);
        EXPECT_EQ(script.messages[0].buttons, ui::Yes | ui::No);
        EXPECT_TRUE(editor->isVisible()) << "kept on No";
        // Checked with endsWith because a modify editor's box may already hold text before the
        // keys arrive.
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("12")));

        script.answer(ui::Yes);
        leave(editor.get(), how);
        // The second question is added to the first, since messages were not cleared in between.
        EXPECT_EQ(script.texts(), QStringList(2, Question));
        EXPECT_FALSE(editor->isVisible()) << "left on Yes";
        // Cleared so the next way out starts with no messages.
        script.messages.clear();
    }
}

// Closed with 是, an editor gives the keys back to the window it was opened over: that
// window is active again with the focus where it was, and the next key reaches it.
TEST_P(UnsavedInputTest, ClosedWithYesItGivesTheKeysBackToTheWindowBelow)
{
    // The search box holds the focus the editor must hand back.
    auto *search = test::child<QLineEdit>(main.get(), "Edtsearch");
    for (const Leaving how : {Leaving::ExitButton, Leaving::Escape, Leaving::CloseBox}) {
        SCOPED_TRACE(int(how));
        // Activate main, focus the search box and let events run, so focus has settled before it
        // is checked.
        main->activateWindow();
        search->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), search);
        std::unique_ptr<QDialog> editor = GetParam().open(main.get());
        // The driver runs on the editor once showModal below opens it; it types and then leaves
        // with Yes set as the answer.
        script.onModal([&](QDialog *d) {
            // Active under the modal loop, as the window system makes it.
            d->activateWindow();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), d);
            QTest::keyClicks(typingBox(d, GetParam().box), QStringLiteral("12"));
            script.answer(ui::Yes);
            leave(d, how);
        });
        // The editor is shown modally here; events are processed afterwards so that activation
        // changes have arrived before the checks.
        ui::showModal(editor.get());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), main.get());
        EXPECT_EQ(QApplication::focusWidget(), search);
        search->clear();
        // The key goes to whichever window holds system focus, so it reaches the search box only
        // if main really has the keys back; with no focus window no key is sent and the text check
        // fails.
        if (QWindow *keys = QGuiApplication::focusWindow())
            QTest::keyClick(keys, Qt::Key_X);
        EXPECT_EQ(search->text(), QStringLiteral("x"));
        // Exactly one question per pass, because text had been typed.
        EXPECT_EQ(script.texts(), QStringList{Question});
        script.messages.clear();
    }
}

// Each entry is one editor window; its name also becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Editors, UnsavedInputTest,
    ::testing::Values(
        EditorCase{"contract", contractEditor(ContractEditorMode::New), "Edthtmc", "BtnExit"},
        EditorCase{"contract_modified", contractEditor(ContractEditorMode::Modify), "Edthtmc", "BtnExit"},
        EditorCase{"payment", opener<Tfrmsfkjl_add>(true), "Edtbz", "BtnExit"},
        EditorCase{"execution", opener<Tfrmhtzxqk_add>(true), "Edtzxjd", "BtnExit"},
        EditorCase{"change", opener<Tfrmhtbg_add>(true), "Edtbz", "BtnExit"},
        EditorCase{"breach", opener<Tfrmhtwy_add>(true), "Edtbz", "BtnExit"},
        EditorCase{"claim", opener<Tfrmhtsp_add>(true), "Edtbz", "BtnExit"},
        EditorCase{"notice", opener<Tfrmtzsjtx_add>(true), "Edttzmc", "Btnclose"},
        EditorCase{"counterparty", opener<Tfrmwldwzl_add>(Tfrmwldwzl_add::Mode::Add), "Edtdwmc", "BtnExit"},
        EditorCase{"flat_list", opener<FlatListDialogOf<FlatList::Htzt>>(true), "Edthtzt", "BtnExit"},
        EditorCase{"postcode", opener<Tfrmybqhinfo_add>(Tfrmybqhinfo_add::Mode::Add), "ShengEdt", "BitBtn2"},
        EditorCase{"system_parameters",
                   [](QWidget *main) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmsystemset>(main); },
                   "Edtsoftname", "BitBtn2"},
        EditorCase{"category_node",
                   [](QWidget *main) -> std::unique_ptr<QDialog> {
                       // The node editor is built on a tree window rather than on main, so a tree
                       // is made first and handed over by reference.
                       auto *tree = new Tfrmhtfl(Pick{}, main); // the main window keeps it
                       return std::make_unique<Tfrmhtfl_add>(*tree, true);
                   },
                   "Edthtflmc", "BtnExit"},
        EditorCase{"company", ofMain<Tfrmgsxx>(), "FrEdt", "CancelBtn"},
        EditorCase{"password", ofMain<Tfrmsetquanxian_edit>(), "Edtoldpass", "BitBtn2"},
        EditorCase{"operator_add", ofMain<Tfrmsetquanxian_add>(), "UserEdt", "CancelBtn"},
        EditorCase{"custom_caption",
                   [](QWidget *main) -> std::
                                         unique_ptr<QDialog> {
                                             // Opens the custom field list into DM->UniQuery8
                                             // before the caption editor is built.
                                             openCustomFieldList(DM->UniQuery8);
                                             return std::make_unique<Tfrmzdsz_edit>(main);
                                         },
                   "NewNameEdt", "CancelBtn"},
        EditorCase{"department_batch",
                   [](QWidget *main) -> std::
                                         unique_ptr<QDialog> {
                                             // The batch editor gets the main window's grid,
                                             // looked up by object name; findChild yields null if
                                             // no grid has that name.
                                             return std::make_unique<Tfrmeditzrbmbatch>(
                                                 main, main->findChild<ui::DataGrid *>(QStringLiteral("DBGridEh1")));
                                         },
                   "Cmbzrbm", "BtnExit"}),
    [](const ::testing::TestParamInfo<EditorCase> &paramInfo) { return std::string(paramInfo.param.name); });

namespace {
class ContractEditorKeysTest : public test::MainWindowTest
{
protected:
    // Two status values, so the status drop-down has entries to list.
    void seed() override { exec(QStringLiteral("insert into htztset(htzt) values ('执行中'), ('已完成')")); }
};
} // namespace

// Esc on an open drop-down closes the list and leaves the filled-in editor alone; a
// saved contract counts as nothing typed.
TEST_F(ContractEditorKeysTest, EscOnAnOpenDropDownKeepsTheEditorAndASavedFormClosesAtOnce)
{
    Tfrmhtgl_add editor(main.get(), ContractEditorMode::New);
    editor.show();
    // Number and name are set from code; Esc on the open popup must still not ask about them.
    test::child<QLineEdit>(&editor, "Edthtbh")->setText(QStringLiteral("HT-9"));
    test::child<QLineEdit>(&editor, "Edthtmc")->setText(QStringLiteral("工程"));
    auto *status = test::child<QComboBox>(&editor, "Cmbhtzt");
    status->setFocus();
    // Esc is sent to the popup's list view, where keys go while the list is open.
    status->showPopup();
    ASSERT_TRUE(status->view()->isVisible());
    QTest::keyClick(status->view(), Qt::Key_Escape);
    // Esc closed only the list: the editor stays visible, no question is asked, and the name is
    // kept.
    EXPECT_FALSE(status->view()->isVisible());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::child<QLineEdit>(&editor, "Edthtmc")->text(), QStringLiteral("工程"));

    // Completes the fields so the save at the next click succeeds, as the expected success message
    // shows.
    for (const char *name : {"Edthtjf", "Edthtyf"})
        test::child<QLineEdit>(&editor, name)->setText(QStringLiteral("单位"));
    test::child<QComboBox>(&editor, "Cmbsflx")->setCurrentText(QStringLiteral("付款"));
    test::child<QPushButton>(&editor, "BtnSave")->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("合同〖工程〗信息录入成功！")});
    // After a successful save the same text no longer counts as typed, so Esc closes at once and
    // the message count stays at one.
    QTest::keyClick(test::child<QLineEdit>(&editor, "Edthtmc"), Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(script.messages.size(), 1);
}

namespace {
// One editor that steps through records, opened on the middle of three rows.
struct NavigatingCase
{
    const char *name;
    std::function<std::unique_ptr<QDialog>(QWidget *main)> open; // an editor showing the middle row of three
    const char *number;                                          // the box that shows which row is shown
    const char *box;                                             // a box to type into
};

// Lets gtest print a case by its name when a test fails.
void PrintTo(const NavigatingCase &c, std::ostream *os) { *os << c.name; }

class RecordButtonsTest : public test::MainWindowTest, public ::testing::WithParamInterface<NavigatingCase>
{
protected:
    // Three contracts, three payments under HT-1 and three counterparties, so each editor can open
    // on a middle row with one row on either side.
    void seed() override
    {
        for (const char *number : {"HT-1", "HT-2", "HT-3"})
            exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('%1', '合同')").arg(QLatin1String(number)));
        for (const char *number : {"SF-1", "SF-2", "SF-3"})
            exec(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje) values ('HT-1', '%1', 100, 100)")
                     .arg(QLatin1String(number)));
        for (const char *code : {"01", "02", "03"})
            exec(QStringLiteral("insert into wldwzl(dwbh, dwmc) values ('%1', '公司%1')").arg(QLatin1String(code)));
    }
};

// First, previous, next and last, in the same order as the expected landing rows in the test.
const char *const Buttons[] = {"Btnfirst", "Btnpre", "Btnnext", "Btnlast"};
} // namespace

// Each record button with typed input asks first: No keeps the typed text on the same
// record, Yes shows the row the button leads to.
TEST_P(RecordButtonsTest, EachButtonWithTypedInputAsksAndNoKeepsIt)
{
    // From the middle row, first and previous both lead to row 1, and next and last both lead to
    // row 3.
    const QStringList landing{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3")};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(Buttons[i]);
        std::unique_ptr<QDialog> editor = GetParam().open(main.get());
        editor->show();
        auto *number = test::child<QLineEdit>(editor.get(), GetParam().number);
        // endsWith fits all three numbering forms: HT-2, SF-2 and 02.
        ASSERT_TRUE(number->text().endsWith(QLatin1Char('2')));
        QLineEdit *box = typingBox(editor.get(), GetParam().box);
        // selectAll makes the typing replace the box's content, so the box holds exactly 290000
        // afterwards.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("290000"));

        script.answer(ui::No);
        test::child<QPushButton>(editor.get(), Buttons[i])->click();
        ASSERT_EQ(script.texts(), QStringList{Question});
        // No keeps the typed text in the box.
        EXPECT_EQ(box->text(), QStringLiteral("290000"));
        // With No, the shown record also stays on the middle row.
        EXPECT_TRUE(number->text().endsWith(QLatin1Char('2')));

        script.answer(ui::Yes);
        test::child<QPushButton>(editor.get(), Buttons[i])->click();
        EXPECT_EQ(script.texts(), QStringList(2, Question));
        EXPECT_TRUE(number->text().endsWith(landing[i])) << number->text().toStdString();
        // The new row's value has replaced the typed text.
        EXPECT_NE(box->text(), QStringLiteral("290000"));

        // The row shown anew counts as nothing typed.
        test::child<QPushButton>(editor.get(), "Btnfirst")->click();
        // Btnfirst on a freshly shown row asks nothing, so the count stays at two.
        EXPECT_EQ(script.messages.size(), 2);
        script.messages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, RecordButtonsTest,
    ::testing::Values(NavigatingCase{"contract",
                                     [](QWidget *main) -> std::unique_ptr<QDialog> {
                                         // Row 1 of rows 0 to 2 is the middle contract; it is made
                                         // current before the editor is built.
                                         DM->UniQry1.setCurrentRow(1);
                                         return std::make_unique<Tfrmhtgl_add>(main, ContractEditorMode::Modify);
                                     },
                                     "Edthtbh", "Edtbz"},
                      NavigatingCase{"payment",
                                     [](QWidget *main) -> std::unique_ptr<QDialog> {
                                         // The payments belong to HT-1, which is row 0; row 1 of
                                         // Uni_Sfkjl is the middle payment.
                                         DM->UniQry1.setCurrentRow(0);
                                         DM->Uni_Sfkjl.setCurrentRow(1);
                                         return std::make_unique<Tfrmsfkjl_add>(false, main);
                                     },
                                     "Edtsfbh", "Edtsjje"},
                      NavigatingCase{"counterparty",
                                     [](QWidget *main) -> std::unique_ptr<QDialog> {
                                         db::Query &list = DM->UniQuery7;
                                         list.close();
                                         // Reopened sorted by dwbh, so row 1 is 02, with 01 and 03
                                         // on either side.
                                         list.setSql(QStringLiteral("select * from wldwzl order by dwbh"));
                                         list.open();
                                         list.setCurrentRow(1);
                                         auto editor = std::make_unique<Tfrmwldwzl_add>(Tfrmwldwzl_add::Mode::Edit, main);
                                         editor->ShowCurrentRecord(); // as the list window opens it
                                         return editor;
                                     },
                                     "Edtdwbh", "Edtlxr"}),
    [](const ::testing::TestParamInfo<NavigatingCase> &paramInfo) { return std::string(paramInfo.param.name); });

// Ticking 自动 draws a number: the program's doing, so an untouched new record still
// closes at once; a typed field still asks.
TEST_F(ContractEditorKeysTest, TickingAutoNumberIsNoTypedInput)
{
    // Without typing, only the auto-number box is ticked; with typing, a name is entered as well.
    for (const bool typed : {false, true}) {
        Tfrmhtgl_add editor(main.get(), ContractEditorMode::New);
        editor.show();
        auto *autoNumber = test::child<QCheckBox>(&editor, "Chkautoid");
        // Unticked first, so the click below always ticks it, whatever its starting state.
        autoNumber->setChecked(false);
        autoNumber->click();
        // The tick must have filled in a number, which must not then count as typed.
        ASSERT_FALSE(test::child<QLineEdit>(&editor, "Edthtbh")->text().isEmpty());
        if (typed)
            QTest::keyClicks(test::child<QLineEdit>(&editor, "Edthtmc"), QStringLiteral("Works"));
        // No is set in case a question comes; for the untouched form none may come.
        script.answer(ui::No);
        QTest::keyClick(test::child<QLineEdit>(&editor, "Edthtmc"), Qt::Key_Escape);
        EXPECT_EQ(script.texts(), typed ? QStringList{Question} : QStringList());
        // Visible only when text was typed, because the No answer kept the editor open.
        EXPECT_EQ(editor.isVisible(), typed);
        script.messages.clear();
    }
}

namespace {
class RightsTicksTest : public test::MainWindowTest
{
protected:
    // Two operators, so the rights window lists two rows to move between.
    void seed() override { exec(QStringLiteral("insert into operator(czy, pass) values ('张三', ''), ('李四', '')")); }
    static QTreeWidgetItem *firstRight(QDialog *window)
    {
        // The first right under the first group of the rights tree.
        return test::child<QTreeWidget>(window, "RzCheckTree")->topLevelItem(0)->child(0);
    }
    // Finds an operator's row in the table behind the grid by name, or returns -1, rather than
    // assuming the insert order.
    static int rowOf(const QString &name)
    {
        db::Table &list = DM->UniTable1;
        for (int row = 0; row < list.recordCount(); ++row)
            if (list.value(row, list.fieldIndex(QStringLiteral("czy"))).toString() == name)
                return row;
        return -1;
    }
    // The grid's current row moved as a click or an arrow key moves it.
    static void clickRow(QDialog *window, int row)
    {
        auto *grid = test::child<ui::DataGrid>(window, "DBGrid1");
        // Setting the current index moves the grid's row as a click or arrow key would, so the
        // window reacts to the row change.
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
};
} // namespace

// Ticks not yet granted are input: choosing another operator asks, No keeps the ticks
// on their operator, Yes shows the other one's rights; 退出 asks the same.
TEST_F(RightsTicksTest, AnotherOperatorOrExitAsksBeforeDroppingTicks)
{
    Tfrmsetquanxian window(main.get());
    window.show();
    const int zhang = rowOf(QStringLiteral("张三"));
    const int li = rowOf(QStringLiteral("李四"));
    clickRow(&window, zhang);
    ASSERT_EQ(DM->UniTable1.currentRow(), zhang);
    ASSERT_TRUE(script.messages.isEmpty());
    // A tick that has not been granted is the typed input.
    firstRight(&window)->setCheckState(0, Qt::Checked);

    script.answer(ui::No);
    clickRow(&window, li);
    EXPECT_EQ(script.texts(), QStringList{Question});
    // No keeps the table row, the grid's current row and the tick all on the first operator.
    EXPECT_EQ(DM->UniTable1.currentRow(), zhang);
    EXPECT_EQ(window.findChild<ui::DataGrid *>(QStringLiteral("DBGrid1"))->currentIndex().row(), zhang);
    EXPECT_EQ(firstRight(&window)->checkState(0), Qt::Checked);

    script.answer(ui::No);
    // BitBtn2 leaves; answering No to its question keeps the window open.
    test::child<QPushButton>(&window, "BitBtn2")->click();
    EXPECT_TRUE(window.isVisible());

    script.answer(ui::Yes);
    clickRow(&window, li);
    EXPECT_EQ(DM->UniTable1.currentRow(), li);
    // Yes moves to the second operator, whose first right shows unticked.
    EXPECT_EQ(firstRight(&window)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(script.texts(), QStringList(3, Question));

    // Granted ticks count as saved.
    firstRight(&window)->setCheckState(0, Qt::Checked);
    // BitBtn1 grants the ticks, after which leaving asks nothing.
    test::child<QPushButton>(&window, "BitBtn1")->click();
    script.messages.clear();
    test::child<QPushButton>(&window, "BitBtn2")->click();
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window.isVisible());
}

// Moving a column between the two lists is input of the column window as well.
TEST_F(ContractEditorKeysTest, MovingAColumnAsksBeforeCancel)
{
    Tfrmfieldviewset window(main.get());
    window.show();
    auto *shown = test::child<QListWidget>(&window, "ListBox1");
    ASSERT_GT(shown->count(), 0);
    shown->setCurrentRow(shown->count() - 1); // the first ones must stay shown
    // BitBtn2 moves the selected column to the other list, which counts as input.
    test::child<QPushButton>(&window, "BitBtn2")->click();
    script.answer(ui::No);
    // Btnclose then asks the question, and No keeps the window open.
    test::child<QPushButton>(&window, "Btnclose")->click();
    EXPECT_EQ(script.texts(), QStringList{Question});
    EXPECT_TRUE(window.isVisible());
}
