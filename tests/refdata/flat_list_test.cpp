/*
 * Drives the flat reference lists end to end through their windows and entry dialogs, checking the
 * stored rows, the grid footer and the message boxes each action leaves. The fixture reads a table
 * back in id order with rows, queues a driver for the next modal entry dialog through the UI
 * script with inDialog, and finds the name box, initials box, save button, grid and tool buttons
 * by object name. Most tests use the departments list alone, while everyList gathers each list's
 * names, texts and messages for checkList to run one list at a time. The script records messages
 * and opened modals in order, so looping tests clear them before each case.
 */
#include "refdata/flat_list.h"
#include "refdata/flat_list_dialog.h"

#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell/desktop.h"
#include "platform/ui/data_grid.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace polan;

namespace {
// Caption shared by most refusal and duplicate messages; message checks compare it verbatim.
const QString Hint = QStringLiteral("提示");

using test::ExpectedMessage;

using Window = std::function<FlatListWindow *()>;
using Dialog = std::function<FlatListDialog *()>;
// Expectations for one list; window and dialog build a fresh instance on each call, and checkList
// takes ownership of what they return.
struct ListCase
{
    Window window;
    Dialog dialog;
    QString objectName;
    QString caption;
    QStringList columns; // field=title in grid order
    // Table the stored entries are read back from.
    QString table;
    // Object name of the dialog's name box, kept as a literal so checkList can look it up apart
    // from the dialog's own member data.
    const char *nameBox;
    QString label;
    QString addCaption, editCaption;
    // Texts of the refusals for a blank name and for a name holding a quote.
    QString emptyName, quote;
    // Add and edit may report a duplicate with different text and caption, so both are kept.
    ExpectedMessage addDuplicate, editDuplicate;
    // Captions of the saved and changed confirmations, which differ between lists.
    QString savedCaption, changedCaption;
};

class FlatListTest : public test::DatabaseTest
{
protected:
    // Rows of the table in id order, each as its columns joined by "|".
    static QStringList rows(const QString &table, const QString &columns)
    {
        // Ordering by id returns rows in insertion order, which every expected list in this file
        // relies on.
        const auto q = select(QStringLiteral("select %1 from %2 order by id").arg(columns, table));
        QStringList result;
        // An empty table leaves the loop at once and yields an empty list.
        for (q->first(); !q->eof(); q->next()) {
            QStringList values;
            // Every selected field is joined, so "departname, pyjm" gives entries like "销售部|XSB".
            for (int i = 0; i < q->fieldCount(); ++i)
                values.append(q->field(i).asString());
            result.append(values.join(QLatin1Char('|')));
        }
        return result;
    }

    void checkList(const ListCase &c);

    // Department rows as "name|initials", the form addDepartments takes.
    static QStringList departments() { return rows(QStringLiteral("departset"), QStringLiteral("departname, pyjm")); }

    // Inserts each "name|initials" string as one row, in the order given, so ids follow that
    // order.
    void addDepartments(const QStringList &namesAndInitials)
    {
        for (const QString &row : namesAndInitials) {
            // split always yields at least one part; parts.value(1) gives an empty string when a
            // row has no "|".
            const QStringList parts = row.split(QLatin1Char('|'));
            exec(QStringLiteral("insert into departset(departname, pyjm) values (%1, %2)")
                     .arg(db::quoted(parts[0]), db::quoted(parts.value(1))));
        }
    }

    // The next entry dialog opened is handed to the driver.
    void inDialog(std::function<void(FlatListDialog *)> driver)
    {
        // The driver is moved into the handler, so a temporary lambda at the call site stays alive
        // until the dialog opens; an ASSERT failure only leaves the handler.
        script.onModal([driver = std::move(driver)](QDialog *dialog) {
            auto *entry = qobject_cast<FlatListDialog *>(dialog);
            ASSERT_NE(entry, nullptr);
            driver(entry);
        });
    }

    static QLineEdit *nameBox(FlatListDialog *dialog)
    {
        // Looks the box up by the name the dialog's own member data gives, so one helper serves
        // every list.
        return dialog->findChild<QLineEdit *>(dialog->member().nameBox);
    }
    // Null in the lists that keep no initials.
    static QLineEdit *initialsBox(FlatListDialog *dialog)
    {
        // Every list that keeps initials uses this one object name.
        return dialog->findChild<QLineEdit *>(QStringLiteral("Edtpyjm"));
    }
    static QPushButton *saveButton(FlatListDialog *dialog) { return test::child<QPushButton>(dialog, "BtnSave"); }
    static ui::DataGrid *listGrid(FlatListWindow &window) { return test::child<ui::DataGrid>(&window, "DBGridEh1"); }
    static QToolButton *tool(FlatListWindow &window, const char *name)
    {
        return test::child<QToolButton>(&window, name);
    }

    // Fills the name and presses save, the way a user would; the dialog then validates, saves or
    // refuses.
    static void type(FlatListDialog *dialog, const QString &name)
    {
        nameBox(dialog)->setText(name);
        saveButton(dialog)->click();
    }

    static QString footer(FlatListWindow &window, const QString &field) { return listGrid(window)->footerText(field); }

    // Clicks and then double-clicks the centre of the value cell in the given row. The column
    // index comes from the query's field index of the window's value column, which assumes the
    // grid shows fields in query order.
    static void doubleClickRow(FlatListWindow &window, int row)
    {
        QAbstractItemView *grid = listGrid(window);
        const int valueSection = DM->UniQuery8.fieldIndex(window.member().valueColumn);
        const QRect cell = grid->visualRect(grid->model()->index(row, valueSection));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    // Records message boxes, the answers to give them and the modal dialogs opened, in order.
    test::UiScript script;
};
} // namespace

// ---- one list throughout: departments --------------------------------------------

TEST_F(FlatListTest, AddStoresTrimmedEntriesWithInitialsAndStaysOpenForTheNext)
{
    // Departments window with no pick callback, i.e. the managing mode.
    Tfrmdepartset window;
    window.show();
    // An empty table shows a zero count in the footer.
    EXPECT_EQ(footer(window, QStringLiteral("departname")), QStringLiteral("共0条记录"));

    // The checks run inside the driver because the add dialog stays open between saves.
    inDialog([&](FlatListDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新增责任部门"));
        EXPECT_TRUE(nameBox(dialog)->text().isEmpty());
        nameBox(dialog)->setText(QStringLiteral("  销售部 "));
        EXPECT_EQ(initialsBox(dialog)->text(), QStringLiteral("XSB")); // proposed on every change
        nameBox(dialog)->setText(QStringLiteral("   "));
        EXPECT_EQ(initialsBox(dialog)->text(), QStringLiteral("XSB")); // a blank name keeps it
        nameBox(dialog)->setText(QStringLiteral("  销售部 "));
        initialsBox(dialog)->setText(QStringLiteral(" xsb ")); // typed by hand: kept, trimmed
        saveButton(dialog)->click();

        // After a save the dialog stays up, is cleared and returns focus to the name box, and the
        // grid behind it already shows the new row.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(nameBox(dialog)->text().isEmpty());
        EXPECT_TRUE(initialsBox(dialog)->text().isEmpty());
        EXPECT_EQ(dialog->focusWidget(), nameBox(dialog));
        EXPECT_EQ(footer(window, QStringLiteral("departname")), QStringLiteral("共1条记录"));
        EXPECT_EQ(listGrid(window)->model()->rowCount(), 1);

        // No initials typed here, so the proposal from the name is stored.
        type(dialog, QStringLiteral("财务部"));
        EXPECT_TRUE(dialog->isVisible());
    });
    // The click opens the modal add dialog; the queued driver runs inside it and the click returns
    // once the dialog closes.
    tool(window, "TBtnAdd")->click();

    // Two entries were saved through a single opened dialog.
    EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmdepartset_add")});
    const ExpectedMessage saved{QStringLiteral("保存成功！"), QStringLiteral("提醒"), ui::Icon::Information};
    test::expectMessages(script, {saved, saved});
    // The name was trimmed to "销售部" and the hand-typed initials to "xsb", replacing the proposal.
    EXPECT_EQ(departments(), (QStringList{QStringLiteral("销售部|xsb"), QStringLiteral("财务部|CWB")}));
    EXPECT_EQ(DM->UniQuery8.recordCount(), 2);
    EXPECT_EQ(footer(window, QStringLiteral("departname")), QStringLiteral("共2条记录"));
}

TEST_F(FlatListTest, AnEntryHoldingANulIsStoredWholeAndCheckedForDuplicates)
{
    // A NUL character in the middle of the name, to see that nothing cuts it short.
    const QString name = QStringLiteral("销售") + QChar(0) + QStringLiteral("部");
    Tfrmdepartset window;
    window.show();
    inDialog([&](FlatListDialog *dialog) {
        // Saved whole.
        type(dialog, name);
        // Trimmed, this equals the first entry, so it is refused as a duplicate.
        type(dialog, QStringLiteral(" ") + name);
        // The part before the NUL is a different name and is saved, so the duplicate check
        // compares the whole string.
        type(dialog, QStringLiteral("销售"));
    });
    tool(window, "TBtnAdd")->click();
    const ExpectedMessage saved{QStringLiteral("保存成功！"), QStringLiteral("提醒"), ui::Icon::Information};
    const ExpectedMessage duplicate{QStringLiteral("责任部门名称重复，请检查！"), Hint, ui::Icon::Error};
    test::expectMessages(script, {saved, duplicate, saved});
    EXPECT_EQ(selectColumn(QStringLiteral("select departname from departset order by id")),
              (QStringList{name, QStringLiteral("销售")}));
}

TEST_F(FlatListTest, AddRefusesEmptyQuotedAndDuplicateNamesAndWritesNothing)
{
    // One existing row for the duplicate cases to collide with.
    addDepartments({QStringLiteral("销售部|XSB")});
    const ExpectedMessage duplicate{QStringLiteral("责任部门名称重复，请检查！"), Hint, ui::Icon::Error};
    struct Case
    {
        const char *title;
        QString typed;
        ExpectedMessage message;
    };
    const Case cases[] = {
        {"blank", QStringLiteral("   "), {QStringLiteral("请填写责任部门名称！"), Hint, ui::Icon::Information}},
        {"quote", QStringLiteral("o'销售"), {QStringLiteral("责任部门名称中不能出现引号！"), Hint, ui::Icon::Information}},
        {"existing", QStringLiteral("销售部"), duplicate},
        {"existing with outer blanks", QStringLiteral(" 销售部  "), duplicate},
    };
    // Each case gets its own window so the refusal starts from a fresh list.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Clearing first lets expectMessages see only this case's message.
        script.messages.clear();
        Tfrmdepartset window;
        window.show();
        inDialog([&](FlatListDialog *dialog) {
            type(dialog, c.typed);
            EXPECT_TRUE(dialog->isVisible());
            // A refusal leaves the typed text as it was, untrimmed, with focus back on the name
            // box.
            EXPECT_EQ(nameBox(dialog)->text(), c.typed);
            EXPECT_EQ(dialog->focusWidget(), nameBox(dialog));
        });
        tool(window, "TBtnAdd")->click();
        test::expectMessages(script, {c.message});
        // Nothing is written and the footer still counts one row.
        EXPECT_EQ(departments(), QStringList{QStringLiteral("销售部|XSB")});
        EXPECT_EQ(footer(window, QStringLiteral("departname")), QStringLiteral("共1条记录"));
    }
}

TEST_F(FlatListTest, EditShowsTheStoredEntryChecksOnlyAChangedNameAndCloses)
{
    // The second row holds initials set by hand, to tell stored initials from a proposal.
    const QStringList before{QStringLiteral("销售部|XSB"), QStringLiteral("财务部|cw1")};
    struct Case
    {
        const char *title;
        QString name;
        QString initials; // typed after the name
        QVector<ExpectedMessage> messages;
        bool closed;
        QStringList after;
    };
    const ExpectedMessage changed{QStringLiteral("修改成功！"), Hint, ui::Icon::Information};
    // Unchanged after trimming, so no duplicate check runs and only the initials change; a new
    // name gets freshly proposed initials; another row's name or an empty name is refused and the
    // dialog stays open.
    const Case cases[] = {
        {"unchanged name, new initials",
         QStringLiteral("财务部 "),
         QStringLiteral(" cw "),
         {changed},
         true,
         {before[0], QStringLiteral("财务部|cw")}},
        {"new name", QStringLiteral(" 财务处"), QString(), {changed}, true, {before[0], QStringLiteral("财务处|CWC")}},
        {"another row's name",
         QStringLiteral(" 销售部 "),
         QString(),
         {{QStringLiteral("责任部门名称重复，请检查！"), Hint, ui::Icon::Error}},
         false,
         before},
        {"emptied", QStringLiteral(" "), QString(), {{QStringLiteral("请填写责任部门名称！"), Hint, ui::Icon::Information}}, false, before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The table is rebuilt per case so row 1 is always "财务部" with initials "cw1".
        exec(QStringLiteral("delete from departset"));
        addDepartments(before);
        script.messages.clear();
        Tfrmdepartset window;
        window.show();
        // Selects the second row, the one the modify button then opens.
        listGrid(window)->selectRow(1);
        inDialog([&](FlatListDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("修改责任部门"));
            EXPECT_EQ(nameBox(dialog)->text(), QStringLiteral("财务部"));
            EXPECT_EQ(initialsBox(dialog)->text(), QStringLiteral("cw1")); // the stored initials, not a proposal
            nameBox(dialog)->setText(c.name);
            // A null string means no initials are typed, unlike an empty one.
            if (!c.initials.isNull())
                initialsBox(dialog)->setText(c.initials);
            saveButton(dialog)->click();
            EXPECT_EQ(dialog->isVisible(), !c.closed);
        });
        // Opens the edit dialog for the selected row; the driver runs inside it.
        tool(window, "TBtnModify")->click();
        test::expectMessages(script, c.messages);
        EXPECT_EQ(departments(), c.after);
        // The grid shows the row as stored, without a reload.
        const int nameSection = DM->UniQuery8.fieldIndex(QStringLiteral("departname"));
        EXPECT_EQ(listGrid(window)->model()->index(1, nameSection).data().toString(),
                  c.after[1].section(QLatin1Char('|'), 0, 0));
        EXPECT_EQ(footer(window, QStringLiteral("departname")), QStringLiteral("共2条记录"));
    }
}

TEST_F(FlatListTest, DeleteAsksFirstAndLeavesContractsAlone)
{
    // Two departments; the second is the one deleted.
    addDepartments({QStringLiteral("销售部|XSB"), QStringLiteral("财务部|CWB")});
    // A contract naming the department; deleting the department must leave it untouched.
    exec(QStringLiteral("insert into pactinfo(htbh, zrbm) values ('HT-20240105-0001', '财务部')"));
    Tfrmdepartset window;
    window.show();
    listGrid(window)->selectRow(1);
    const ExpectedMessage question{QStringLiteral("确实要删除责任部门〖财务部〗吗？"), Hint, ui::Icon::Question};

    // Answering No to the question deletes nothing.
    script.answer(ui::No);
    tool(window, "TBtnDelete")->click();
    test::expectMessages(script, {question});
    // The question offers exactly Yes and No.
    EXPECT_EQ(script.messages[0].buttons, ui::Yes | ui::No);
    EXPECT_EQ(departments().size(), 2);

    // Messages are not cleared, so the second question is added to the first.
    script.answer(ui::Yes);
    tool(window, "TBtnDelete")->click();
    test::expectMessages(script, {question, question});
    EXPECT_EQ(departments(), QStringList{QStringLiteral("销售部|XSB")});
    EXPECT_EQ(listGrid(window)->model()->rowCount(), 1);
    EXPECT_EQ(footer(window, QStringLiteral("departname")), QStringLiteral("共1条记录"));
    // The contract keeps its department name after the department row is gone.
    EXPECT_EQ(rows(QStringLiteral("pactinfo"), QStringLiteral("zrbm")), QStringList{QStringLiteral("财务部")});
}

TEST_F(FlatListTest, AnEmptyListRefusesEveryActionOnRows)
{
    int picks = 0;
    // A pick callback puts the window in choosing mode, so the choice button is live; picks counts
    // the calls.
    Tfrmdepartset window(Pick{[&](const PickResult &) { ++picks; }});
    window.show();
    struct Case
    {
        QToolButton *button;
        QString refusal;
    };
    const Case cases[] = {
        {tool(window, "TBtnModify"), QStringLiteral("表格内没有要修改的数据！")},
        {tool(window, "TBtnDelete"), QStringLiteral("表格内没有要删除的数据！")},
        {tool(window, "TBtnExport"), QStringLiteral("表格内没有要导出的数据！")},
        {tool(window, "TBtnChoice"), QStringLiteral("表格内没有要选择的责任部门！")},
    };
    // Each row action on an empty grid gives its own refusal instead of acting.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        script.messages.clear();
        c.button->click();
        test::expectMessages(script, {{c.refusal, Hint, ui::Icon::Information}});
    }
    // No dialog opened, nothing picked and the window is still shown.
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FlatListTest, ExportWritesTheListAndOpensIt)
{
    addDepartments({QStringLiteral("销售部|XSB")});
    QString opened;
    // Captures the path the export would open, so no outside program starts; returning true
    // reports the open as done.
    shell::setOpenHandler([&](const QString &path) {
        opened = path;
        return true;
    });
    Tfrmdepartset window;
    window.show();
    tool(window, "TBtnExport")->click();
    // Restores the default open handler before the checks, so a failed check does not leave it
    // set.
    shell::setOpenHandler({});
    // Any message here means the export failed; its text is printed.
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_TRUE(opened.endsWith(QStringLiteral(".xlsx"))) << opened.toStdString();
    EXPECT_TRUE(QFileInfo::exists(opened));
}

// ---- choosing -----------------------------------------------------------------

TEST_F(FlatListTest, ChoosingHandsTheValueAndTheListInGridOrderToTheCallerAndCloses)
{
    // Inserted out of order so that sorting by name moves "B部" to row 1.
    addDepartments({QStringLiteral("B部|B"), QStringLiteral("C部|C"), QStringLiteral("A部|A")});
    struct Case
    {
        const char *title;
        bool byDoubleClick;
    };
    // Both ways of choosing must give the same result.
    for (const Case &c : {Case{"choice button", false}, Case{"double-click", true}}) {
        SCOPED_TRACE(c.title);
        QVector<PickResult> picked;
        Tfrmdepartset window(Pick{[&](const PickResult &result) { picked.append(result); }});
        window.show();
        ASSERT_TRUE(tool(window, "TBtnChoice")->isEnabled());
        // Clicking the title sorts ascending, giving A, B, C.
        listGrid(window)->clickTitle(QStringLiteral("departname")); // ascending
        if (c.byDoubleClick) {
            doubleClickRow(window, 1);
        } else {
            listGrid(window)->selectRow(1);
            tool(window, "TBtnChoice")->click();
        }
        ASSERT_EQ(picked.size(), 1);
        EXPECT_EQ(picked[0].value, QStringLiteral("B部"));
        EXPECT_TRUE(picked[0].contact.isEmpty());
        // The list handed over follows the sorted grid, not the id order B, C, A.
        EXPECT_EQ(picked[0].listValues, (QStringList{QStringLiteral("A部"), QStringLiteral("B部"), QStringLiteral("C部")}));
        // Choosing closes the window as accepted and closes the list query, without any dialog or
        // message.
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(DM->UniQuery8.isOpen());
        EXPECT_TRUE(script.modalsOpened.isEmpty());
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST_F(FlatListTest, ManagingOffersNoChoiceAndADoubleClickOnARowEdits)
{
    addDepartments({QStringLiteral("销售部|XSB")});
    exec(QStringLiteral("insert into htztset(htzt) values ('执行中')"));
    Tfrmdepartset departments;
    Tfrmhtztset statuses;
    // Departments has a choice button that managing mode disables; statuses has none at all.
    for (FlatListWindow *window : {static_cast<FlatListWindow *>(&departments), static_cast<FlatListWindow *>(&statuses)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        // Only this window's modals are counted.
        script.modalsOpened.clear();
        window->show();
        if (window == &statuses)
            EXPECT_EQ(window->findChild<QToolButton *>(QStringLiteral("TBtnChoice")), nullptr);
        else
            EXPECT_FALSE(tool(*window, "TBtnChoice")->isEnabled());

        // A double-click on the titles does nothing; on a row it opens the row for a change.
        QHeaderView *titles = listGrid(*window)->horizontalHeader();
        // Double-clicks the middle of the first title, 5 pixels down, which must open nothing.
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(titles->sectionSize(0) / 2, 5));
        EXPECT_TRUE(script.modalsOpened.isEmpty());
        // Queued after the title double-click, so only the row double-click can reach it; it
        // checks the dialog opens for an edit.
        inDialog([](FlatListDialog *dialog) { EXPECT_FALSE(dialog->addMode()); });
        doubleClickRow(*window, 0);
        // Add and edit share one dialog, named after the window with "_add".
        EXPECT_EQ(script.modalsOpened, QStringList{window->objectName() + QStringLiteral("_add")});
        EXPECT_TRUE(window->isVisible());
        // Close hides the window and closes the list query.
        tool(*window, "TBtnClose")->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(DM->UniQuery8.isOpen());
    }
    // Only the statuses grid's tooltip mentions double-click.
    EXPECT_EQ(listGrid(statuses)->toolTip(), QStringLiteral("双击进行修改，单击列表头进行排序！"));
    EXPECT_EQ(listGrid(departments)->toolTip(), QStringLiteral("单击列表头进行排序！"));
    EXPECT_TRUE(script.messages.isEmpty());
}

// ---- Enter in the entry dialogs ---------------------------------------------------

TEST_F(FlatListTest, EnterSavesMovesOnOrDoesNothingByList)
{
    struct Case
    {
        const char *title;
        std::function<FlatListDialog *()> make;
        // When false, Enter in the name box saves nothing.
        bool saves;   // Enter in the name box saves at once
        bool movesOn; // Enter goes name box, initials box, save button
    };
    const Case cases[] = {
        {"statuses", [] { return new Tfrmhtztset_add(true); }, true, false},
        {"currencies", [] { return new Tfrmmoneytype_set_add(true); }, true, false},
        {"settlement methods", [] { return new Tfrmjsfs_set_add(true); }, true, false},
        {"contract forms", [] { return new Tfrmhtxs_set_add(true); }, false, false},
        {"execution methods", [] { return new Tfrmzxfs_set_add(true); }, false, false},
        {"salespeople", [] { return new Tfrmywy_set_add(true); }, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        script.messages.clear();
        // The dialog is built alone, without its window, so the list query is set up by hand
        // below.
        std::unique_ptr<FlatListDialog> dialog(c.make());
        // Closed first so the new SQL takes effect on open.
        DM->UniQuery8.close();
        DM->UniQuery8.setSql(flatListSql(dialog->member())); // the list the dialog adds to
        DM->UniQuery8.open();
        dialog->show();
        nameBox(dialog.get())->setText(QStringLiteral("甲"));
        QTest::keyClick(nameBox(dialog.get()), Qt::Key_Return);
        // One record and one saved message when Enter saved; none otherwise.
        EXPECT_EQ(DM->UniQuery8.recordCount(), c.saves ? 1 : 0);
        EXPECT_EQ(script.messages.size(), c.saves ? 1 : 0);
        // Enter steps focus from name box to initials box to save button, and Enter on the button
        // saves.
        if (c.movesOn) {
            EXPECT_EQ(dialog->focusWidget(), initialsBox(dialog.get()));
            QTest::keyClick(initialsBox(dialog.get()), Qt::Key_Return);
            EXPECT_EQ(dialog->focusWidget(), saveButton(dialog.get()));
            QTest::keyClick(saveButton(dialog.get()), Qt::Key_Return);
            EXPECT_EQ(DM->UniQuery8.recordCount(), 1);
        }
    }
}

// ---- all eight lists ------------------------------------------------------------

// Names, grid columns, texts and messages of the eight lists, as the user sees them.
std::vector<ListCase> everyList()
{
    const QString remind = QStringLiteral("提醒");
    const QString success = QStringLiteral("成功");
    const ui::Icon error = ui::Icon::Error;
    const QString pyjm = QStringLiteral("pyjm=拼音简码");
    // Builds a pair of identical messages for the lists whose add and edit duplicates read the
    // same.
    auto same = [](const QString &text, const QString &caption) {
        const ExpectedMessage message{text, caption, ui::Icon::Error};
        return std::pair<ExpectedMessage, ExpectedMessage>{message, message};
    };
    const auto htzt = same(QStringLiteral("合同状态重复，请检查！"), Hint);
    const auto htxs = same(QStringLiteral("该合同形式名称重复！请检查。"), Hint);
    const auto jsfs = same(QStringLiteral("结算方式名称重复！请检查。"), Hint);
    const auto depart = same(QStringLiteral("责任部门名称重复，请检查！"), Hint);
    const auto zrr = same(QStringLiteral("责任人重复！请检查。"), Hint);
    const auto ywy = same(QStringLiteral("业务员重复！请检查。"), Hint);
    // Entries follow ListCase's field order; execution methods, currencies and departments differ
    // from the common captions or duplicate texts.
    return {
        {[] { return new Tfrmhtztset; },
         [] { return new Tfrmhtztset_add(true); },
         "frmhtztset",
         "合同状态设置",
         {"htzt=合同状态"},
         "htztset",
         "Edthtzt",
         "合同状态：",
         "新增合同状态",
         "修改合同状态",
         "请填写合同状态！",
         "合同状态名称中不能出现引号！",
         htzt.first,
         htzt.second,
         remind,
         Hint},
        {[] { return new Tfrmhtxs_set; },
         [] { return new Tfrmhtxs_set_add(true); },
         "frmhtxs_set",
         "合同形式设置",
         {"xsmc=合同形式名称"},
         "htxsset",
         "Edthtxsmc",
         "合同形式名称：",
         "新增合同形式",
         "修改合同形式",
         "请填写合同形式名称！",
         "合同形式名称中不能出现引号！",
         htxs.first,
         htxs.second,
         remind,
         remind},
        {[] { return new Tfrmzxfs_set; },
         [] { return new Tfrmzxfs_set_add(true); },
         "frmzxfs_set",
         "执行方式设置",
         {"htzxfs=合同执行方式"},
         "htzxfsset",
         "Edthtzxfs",
         "合同执行方式：",
         "新增合同执行方式",
         "修改合同执行方式",
         "请填写合同执行方式名称！",
         "合同执行方式名称中不能出现引号！",
         {"所填写的这个合同执行方式名称已经存在！", remind, error},
         {"该合同执行方式名称重复，请检查！", remind, error},
         remind,
         remind},
        {[] { return new Tfrmjsfs_set; },
         [] { return new Tfrmjsfs_set_add(true); },
         "frmjsfs_set",
         "结算方式设置",
         {"jsfs=结算方式"},
         "jsfsset",
         "Edtjsfs",
         "结算方式：",
         "新增结算方式",
         "修改结算方式",
         "请填写结算方式名称！",
         "结算方式名称中不能出现引号！",
         jsfs.first,
         jsfs.second,
         remind,
         remind},
        {[] { return new Tfrmmoneytype_set; },
         [] { return new Tfrmmoneytype_set_add(true); },
         "frmmoneytype_set",
         "货币类型设置",
         {"moneytype=货币类型"},
         "moneytypeset",
         "Edtmoneytype",
         "货币类型名称：",
         "新增货币类型",
         "修改货币类型",
         "请填写货币类型名称！",
         "货币类型名称中不能出现引号！",
         {"添加的货币类型名称重复！", remind, error},
         {"所修改的货币类型名称重复！", remind, error},
         remind,
         remind},
        {[] { return new Tfrmdepartset; },
         [] { return new Tfrmdepartset_add(true); },
         "frmdepartset",
         "责任部门设置",
         {"departname=部门名称", pyjm},
         "departset",
         "Edtdeprtname",
         "责任部门名称：",
         "新增责任部门",
         "修改责任部门",
         "请填写责任部门名称！",
         "责任部门名称中不能出现引号！",
         depart.first,
         depart.second,
         remind,
         Hint},
        {[] { return new Tfrmzrr_set; },
         [] { return new Tfrmzrr_set_add(true); },
         "frmzrr_set",
         "责任人设置",
         {"zrr=责任人", pyjm},
         "zrrset",
         "Edtzrr",
         "责 任 人：",
         "新增责任人",
         "修改责任人",
         "请填写责任人！",
         "责任人姓名中不能出现引号！",
         zrr.first,
         zrr.second,
         success,
         success},
        {[] { return new Tfrmywy_set; },
         [] { return new Tfrmywy_set_add(true); },
         "frmywy_set",
         "业务员设置",
         {"ywy=业务员", pyjm},
         "ywyset",
         "Edtywy",
         "业 务 员：",
         "新增业务员",
         "修改业务员",
         "请填写业务员姓名！",
         "业务员姓名中不能出现引号！",
         ywy.first,
         ywy.second,
         success,
         success},
    };
}

// Adds and changes entries of one list through its window and dialog.
void FlatListTest::checkList(const ListCase &c)
{
    // Cleared so the message and modal sequence below belongs to this list only.
    script.messages.clear();
    script.modalsOpened.clear();
    // The unique_ptr owns the window and deletes it at the end of each list.
    std::unique_ptr<FlatListWindow> window(c.window());
    // A dialog is built only to check its object name and is deleted at the end of the statement.
    EXPECT_EQ(std::unique_ptr<FlatListDialog>(c.dialog())->objectName(), c.objectName + QStringLiteral("_add"));
    window->show();
    EXPECT_EQ(window->objectName(), c.objectName);
    EXPECT_EQ(window->windowTitle(), c.caption);
    QStringList columns;
    // Reads the grid columns as "field=title" in display order to match ListCase::columns.
    for (const ui::GridColumn &column : listGrid(*window)->columns())
        columns.append(column.field + QLatin1Char('=') + column.title);
    EXPECT_EQ(columns, c.columns);
    // The value column is the field of the first grid column, e.g. "htzt" for statuses.
    const QString valueColumn = c.columns[0].section(QLatin1Char('='), 0, 0);

    // Empty and quoted names, a first and a second entry, then the first again.
    inDialog([&](FlatListDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), c.addCaption);
        // Found by the expected name rather than the dialog's member data, so a mismatch between
        // the two fails here.
        const QLineEdit *name = dialog->findChild<QLineEdit *>(QLatin1String(c.nameBox));
        ASSERT_NE(name, nullptr);
        QStringList labels;
        // Exactly one label must name the name box as its buddy.
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->buddy() == name)
                labels.append(label->text());
        }
        EXPECT_EQ(labels, QStringList{c.label});
        // An initials box exists just when the grid shows a second column.
        EXPECT_EQ(initialsBox(dialog) != nullptr, c.columns.size() == 2);
        // Blank and quoted names are refused, " 甲 " and "乙" are saved, and "甲  " trims to a
        // duplicate, so the add dialog stays open.
        type(dialog, QStringLiteral(" "));
        type(dialog, QStringLiteral("现'金"));
        type(dialog, QStringLiteral(" 甲 "));
        type(dialog, QStringLiteral("乙"));
        type(dialog, QStringLiteral("甲  "));
        EXPECT_TRUE(dialog->isVisible());
    });
    tool(*window, "TBtnAdd")->click();
    // Changing the second to the first's name.
    listGrid(*window)->selectRow(1);
    inDialog([&](FlatListDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), c.editCaption);
        EXPECT_EQ(nameBox(dialog)->text(), QStringLiteral("乙"));
        // "甲" collides with row 0 and is refused; "丙" is then saved and closes the dialog.
        type(dialog, QStringLiteral("甲"));
        type(dialog, QStringLiteral("丙"));
        EXPECT_FALSE(dialog->isVisible());
    });
    tool(*window, "TBtnModify")->click();

    const ExpectedMessage saved{QStringLiteral("保存成功！"), c.savedCaption, ui::Icon::Information};
    // Seven messages in order: blank, quote, two saves, add duplicate, edit duplicate, change.
    test::expectMessages(script, {{c.emptyName, Hint, ui::Icon::Information},
                                  {c.quote, Hint, ui::Icon::Information},
                                  saved,
                                  saved,
                                  c.addDuplicate,
                                  c.editDuplicate,
                                  {QStringLiteral("修改成功！"), c.changedCaption, ui::Icon::Information}});
    // One add dialog and one edit dialog, both under the "_add" name.
    EXPECT_EQ(script.modalsOpened,
              (QStringList{c.objectName + QStringLiteral("_add"), c.objectName + QStringLiteral("_add")}));
    // Row 0 keeps the trimmed "甲" and row 1 now holds "丙".
    EXPECT_EQ(rows(c.table, valueColumn), (QStringList{QStringLiteral("甲"), QStringLiteral("丙")}));
    EXPECT_EQ(footer(*window, valueColumn), QStringLiteral("共2条记录"));
}

TEST_F(FlatListTest, EveryListHasItsNamesTextsAndDuplicateCheck)
{
    // Runs every list in one test; the trace names the list a failure belongs to.
    for (const ListCase &c : everyList()) {
        SCOPED_TRACE(c.objectName.toStdString());
        checkList(c);
    }
}
