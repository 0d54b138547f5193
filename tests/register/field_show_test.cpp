/*
 * Tests how the contract grid's column layout is stored in the fieldshow table and custom field
 * names in zdsz, and how both come back into grids. A grid from contractGrid is bound to the
 * pactinfo query that SetUp opens and then gets the stored layout applied, so a test changes rows
 * with exec before it builds one. The column window moves captions between a shown list and a
 * checkable hidden list and stores visibility on its OK button. The custom field window renames
 * through a modal edit dialog driven by script.onModal, which is registered before the click that
 * opens it. expectFailureChangesNothing forces a database failure partway through each store and
 * checks that both tables stay as they were.
 */
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "register/contract_columns.h"
#include "register/field_show.h"
#include "register/fieldviewset.h"
#include "register/main.h"
#include "register/zdsz.h"
#include "register/zdsz_edit.h"
#include "support/expected_messages.h"
#include "support/loaded_rows.h"
#include "support/own_timers.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// The column window's lists and any window's buttons, by object name as a user finds them.
QListWidget *shownList(QWidget *window) { return test::child<QListWidget>(window, "ListBox1"); }
// The hidden list is the checkable list: its checked items are the ones the show button moves
// back.
QListWidget *hiddenList(QWidget *window) { return test::child<QListWidget>(window, "CheckList"); }
void click(QWidget *window, const char *name) { test::child<QAbstractButton>(window, name)->click(); }

const QString Hint = QStringLiteral("提示");
const QString NoHidden = QStringLiteral("没有待选的不显示字段！");
const QString MustShow = QStringLiteral("合同编号和合同名称为必须显示项，不能设置成不显示！");

using test::ExpectedMessage;

// The design order of the contract grid's fields, before any stored layout is applied. The
// expected orders below are built by editing this list.
QStringList designFields()
{
    QStringList fields;
    for (const ui::GridColumn &c : contractGridColumns())
        fields.append(c.field);
    return fields;
}

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// Only the captions whose check box is set, in list order.
QStringList checked(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            result.append(list->item(row)->text());
    }
    return result;
}

// The occurrence-th item with the caption (captions may repeat after a rename).
QListWidgetItem *itemOf(QListWidget *list, const QString &caption, int occurrence = 0)
{
    // EXPECT_GT records a failure but lets the test go on. value then gives a null pointer instead
    // of reading past the end when there are too few matches.
    const QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
    EXPECT_GT(found.size(), occurrence) << caption.toStdString();
    return found.value(occurrence);
}

// What the user does: the first click selects the item alone, the second opens it.
void doubleClick(QListWidget *list, const QString &caption)
{
    QListWidgetItem *item = itemOf(list, caption);
    // Scrolling first keeps the item's rectangle inside the viewport, so the clicks land on it.
    list->scrollToItem(item);
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// Shown columns in display order as "field title width".
QStringList shownColumns(const ui::DataGrid *grid)
{
    // An entry such as "bz 备注 150" joins field, title and width, so one comparison covers order,
    // caption and width together.
    QStringList result;
    for (const ui::GridColumn &c : grid->columns()) {
        if (c.visible)
            result.append(QStringLiteral("%1 %2 %3").arg(c.field, c.title).arg(c.width));
    }
    return result;
}

QStringList shownFields(const ui::DataGrid *grid)
{
    QStringList result;
    for (const ui::GridColumn &c : grid->columns()) {
        if (c.visible)
            result.append(c.field);
    }
    return result;
}

// The first column bound to the field, hidden or shown.
ui::GridColumn columnOf(const ui::DataGrid *grid, const QString &field)
{
    for (const ui::GridColumn &c : grid->columns()) {
        if (c.field == field)
            return c;
    }
    // The failure is recorded and a default column is returned, so the test can go on checking its
    // other fields.
    ADD_FAILURE() << "no column " << field.toStdString();
    return {};
}

class FieldShowTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // The grids bind to this query, and the header's logical sections follow its field
        // indexes, so it has to be open before contractGrid runs.
        db::Query &contracts = DM->UniQry1;
        contracts.setSql(QStringLiteral("select * from pactinfo"));
        contracts.open();
    }

    // A contract grid as the main window has it once its columns are applied.
    static std::unique_ptr<ui::DataGrid> contractGrid()
    {
        auto grid = std::make_unique<ui::DataGrid>();
        grid->setDataSet(&DM->UniQry1);
        grid->setColumns(contractGridColumns());
        ApplyFieldShow(grid.get());
        return grid;
    }

    // The value of a column in the fieldshow row of the field.
    static QString stored(const QString &field, const QString &column)
    {
        const auto q = select(QStringLiteral("select * from fieldshow where field=") + db::quoted(field));
        // A field with no fieldshow row, or more than one, fails here. The first row's value is
        // still returned.
        EXPECT_EQ(q->recordCount(), 1) << field.toStdString();
        return q->field(column).asString();
    }

    static QString storedCustomName(const QString &field)
    {
        return select(QStringLiteral("select new_name from zdsz where zd=") + db::quoted(field))
            ->field(QStringLiteral("new_name"))
            .asString();
    }

    // Every row of the table, each as its values joined.
    static QStringList rowsOf(const QString &table)
    {
        // Ordering by id makes the before and after snapshots comparable row by row.
        const auto q = select(QStringLiteral("select * from ") + table + QStringLiteral(" order by id"));
        QStringList rows;
        for (q->first(); !q->eof(); q->next()) {
            QStringList values;
            for (int f = 0; f < q->fieldCount(); ++f)
                values.append(q->field(f).asString());
            // Values are joined with '|', so a change to any column changes the row's text.
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    }

    // new_name of every row the custom field window lists.
    static QStringList listedCustomNames() { return test::loadedColumn(DM->UniQuery8, QStringLiteral("new_name")); }

    void renameCustomField(Tfrmzdsz &window, int row, const QString &name)
    {
        // The edit dialog works on the current row of the custom field list, so that row is chosen
        // before the dialog opens.
        DM->UniQuery8.setCurrentRow(row);
        // The handler is registered before the click, so it runs once the modal edit dialog opens.
        script.onModal([name](QDialog *d) {
            auto *edit = static_cast<Tfrmzdsz_edit *>(d);
            test::child<QLineEdit>(edit, "NewNameEdt")->setText(name);
            click(edit, "SureBtn");
        });
        click(&window, "ModifyBtn");
    }

    // A trigger that fails the statement partway; afterwards both tables must be as
    // they were, and the error shown once in the exception dialog.
    void expectFailureChangesNothing(const QString &table, const QString &when, const std::function<void()> &action)
    {
        // The SQLite trigger aborts only the update that matches the condition. Updates of other
        // rows in the same store run first, so the failure comes partway through.
        exec(QStringLiteral("create trigger forced_failure before update on %1 when %2 "
                            "begin select raise(abort, '强制失败'); end")
                 .arg(table, when));
        const QStringList fieldshow = rowsOf(QStringLiteral("fieldshow"));
        const QStringList zdsz = rowsOf(QStringLiteral("zdsz"));
        script.messages.clear();
        action();
        // Exactly one message, so the error is reported once and no success message follows it.
        ASSERT_EQ(script.messages.size(), 1) << script.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("强制失败"))) << script.lastText().toStdString();
        EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
        EXPECT_EQ(rowsOf(QStringLiteral("fieldshow")), fieldshow);
        EXPECT_EQ(rowsOf(QStringLiteral("zdsz")), zdsz);
        // The store's transaction has to be rolled back and ended, and the busy cursor restored,
        // even though the statement failed.
        EXPECT_FALSE(DM->UniCon1.inTransaction());
        EXPECT_FALSE(ui::BusyCursor::active());
    }

    test::UiScript script;
};
} // namespace

// ---- applying and storing the layout ------------------------------------------------

TEST_F(FieldShowTest, ApplyShowsStoredOrderCaptionsWidthsAndVisibilityWhilePropertiesStayWithTheirField)
{
    // Giving htmc place 0 and htbh place 1 swaps the first two design columns. Place 40 puts htje
    // after every other column.
    exec(QStringLiteral("update fieldshow set index_id=0 where field='htmc'"));
    exec(QStringLiteral("update fieldshow set index_id=1 where field='htbh'"));
    exec(QStringLiteral("update fieldshow set index_id=40 where field='htje'"));
    exec(QStringLiteral("update fieldshow set is_show=0 where field='htfl'"));
    exec(QStringLiteral("update fieldshow set f_width=123 where field='htsfgd'"));
    exec(QStringLiteral("update fieldshow set f_name='客户编号' where field='zdy1'"));
    const auto grid = contractGrid();

    // Expected order: the design order without the hidden htfl, with the first two swapped and
    // htje moved to the end.
    QStringList expected = designFields();
    expected.removeAll(QStringLiteral("htfl"));
    expected.removeAll(QStringLiteral("htje"));
    expected.swapItemsAt(0, 1);
    expected.append(QStringLiteral("htje"));
    EXPECT_EQ(shownFields(grid.get()), expected);
    EXPECT_FALSE(columnOf(grid.get(), QStringLiteral("htfl")).visible);
    EXPECT_EQ(columnOf(grid.get(), QStringLiteral("htsfgd")).width, 123);
    EXPECT_EQ(columnOf(grid.get(), QStringLiteral("htmc")).width, 200);
    EXPECT_EQ(columnOf(grid.get(), QStringLiteral("zdy1")).title, QStringLiteral("客户编号"));

    // Alignment, footer, check box and sortability follow the field to its new place.
    ASSERT_EQ(grid->columns().size(), contractGridColumns().size());
    // Only order, title, width and visibility come from the table. Every other property has to
    // travel with its field, not with the place it used to occupy.
    for (const ui::GridColumn &design : contractGridColumns()) {
        SCOPED_TRACE(design.field.toStdString());
        const ui::GridColumn shown = columnOf(grid.get(), design.field);
        EXPECT_EQ(shown.alignment, design.alignment);
        EXPECT_EQ(shown.sortable, design.sortable);
        EXPECT_EQ(shown.footer, design.footer);
        EXPECT_EQ(shown.footerText, design.footerText);
        EXPECT_EQ(shown.footerAlignment, design.footerAlignment);
    }
    EXPECT_EQ(columnOf(grid.get(), QStringLiteral("htbh")).footerText, QStringLiteral("合同合计："));
    EXPECT_EQ(columnOf(grid.get(), QStringLiteral("htje")).footer, ui::Footer::Sum);
}

TEST_F(FieldShowTest, StoredLayoutIsWhatAFreshGridShowsAfterARestart)
{
    // The hidden column is set before the grid is built, so it starts out hidden and the save has
    // to keep its stored place and width.
    exec(QStringLiteral("update fieldshow set is_show=0 where field='htfl'"));
    const auto grid = contractGrid();
    QHeaderView *header = grid->horizontalHeader();
    // Header sections are logical indexes, equal to the query's field indexes, so a field name is
    // turned into its section first.
    const auto section = [](const char *field) { return DM->UniQry1.fieldIndex(QLatin1String(field)); };
    header->moveSection(header->visualIndex(section("bz")), 0);
    // Putting bz at visual place 0 pushes htbh to place 1, which is why htbh is expected to be
    // stored with index 1.
    header->moveSection(header->visualIndex(section("zdy3")), 5);
    header->resizeSection(section("htmc"), 250);
    header->resizeSection(section("htbh"), 130);
    const QStringList layout = shownColumns(grid.get());
    // The first shown column confirms that the move took effect before the layout is saved.
    ASSERT_EQ(layout.value(0), QStringLiteral("bz 备注 150"));

    saveGridLayout(grid.get());

    test::expectMessages(script, {{QStringLiteral("表格属性保存成功！"), Hint, ui::Icon::Information}});
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_FALSE(ui::BusyCursor::active());
    EXPECT_EQ(stored(QStringLiteral("bz"), QStringLiteral("index_id")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("htbh"), QStringLiteral("index_id")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("zdy3"), QStringLiteral("index_id")), QStringLiteral("5"));
    // Widths are stored in the grid's own units, whatever the font shows them as.
    EXPECT_EQ(stored(QStringLiteral("htmc"), QStringLiteral("f_width")),
              QString::number(columnOf(grid.get(), QStringLiteral("htmc")).width));
    // The hidden column keeps the place and width it had when last shown.
    EXPECT_EQ(stored(QStringLiteral("htfl"), QStringLiteral("index_id")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("htfl"), QStringLiteral("f_width")), QStringLiteral("90"));
    EXPECT_EQ(stored(QStringLiteral("htfl"), QStringLiteral("is_show")), QStringLiteral("0"));

    // A new grid built from the stored rows has to match the saved one in order, titles and
    // widths.
    const auto restarted = contractGrid();
    EXPECT_EQ(shownColumns(restarted.get()), layout);
}

// ---- the column window ----------------------------------------------------------------

TEST_F(FieldShowTest, HideAndShowAreStoredAndReappliedToTheMainWindow)
{
    exec(QStringLiteral("update fieldshow set is_show=0 where field='htfl'"));
    TfrmMain main;
    // The main window's own timers are stopped so they cannot change the grid while the test runs.
    test::stopOwnTimers(&main);
    main.applyStoredColumns();
    Tfrmfieldviewset window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("表格显示字段设置"));
    // The window lists the captions of the columns stored as hidden, here only htfl's.
    EXPECT_EQ(texts(hiddenList(&window)), QStringList{QStringLiteral("合同分类")});
    ASSERT_EQ(shownList(&window)->count(), 37);

    itemOf(shownList(&window), QStringLiteral("备注"))->setSelected(true);
    itemOf(shownList(&window), QStringLiteral("收付类型"))->setSelected(true);
    click(&window, "BitBtn2");
    // Hidden columns are added after those already hidden, in their shown-list order, and they
    // start unchecked.
    EXPECT_EQ(texts(hiddenList(&window)),
              (QStringList{QStringLiteral("合同分类"), QStringLiteral("收付类型"), QStringLiteral("备注")}));
    EXPECT_TRUE(checked(hiddenList(&window)).isEmpty());
    EXPECT_TRUE(shownList(&window)->findItems(QStringLiteral("备注"), Qt::MatchExactly).isEmpty());

    itemOf(hiddenList(&window), QStringLiteral("合同分类"))->setCheckState(Qt::Checked);
    // Only checked hidden items are moved back, and each is appended to the end of the shown list.
    click(&window, "BitBtn1");
    EXPECT_EQ(texts(hiddenList(&window)), (QStringList{QStringLiteral("收付类型"), QStringLiteral("备注")}));
    EXPECT_EQ(texts(shownList(&window)).last(), QStringLiteral("合同分类"));
    // Hiding and showing inside the window stores nothing and reports nothing; only the OK button
    // writes.
    EXPECT_TRUE(script.messages.isEmpty());

    click(&window, "Btnok");
    test::expectMessages(script, {{QStringLiteral("表格字段显示设置成功！"), Hint, ui::Icon::Information}});
    // OK writes is_show for every field and reapplies the layout to the main window's grid, which
    // then shows the design order without the two newly hidden fields.
    EXPECT_EQ(stored(QStringLiteral("htfl"), QStringLiteral("is_show")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("sfklx"), QStringLiteral("is_show")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("bz"), QStringLiteral("is_show")), QStringLiteral("0"));
    QStringList expected = designFields();
    expected.removeAll(QStringLiteral("sfklx"));
    expected.removeAll(QStringLiteral("bz"));
    EXPECT_EQ(shownFields(test::child<ui::DataGrid>(&main, "DBGridEh1")), expected);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(FieldShowTest, ColumnWindowRefusalsMoveNothing)
{
    struct Case
    {
        const char *title;
        QStringList selected; // shown captions selected before the button
        const char *button;
        ExpectedMessage message;
    };
    // Every case is refused before anything moves. The contract number case shows that one
    // must-show caption stops the whole selection, not only itself.
    const Case cases[] = {
        {"contract number among others",
         {QStringLiteral("合同分类"), QStringLiteral("合同编号")},
         "BitBtn2",
         {MustShow, QStringLiteral("提醒"), ui::Icon::Warning}},
        {"contract name", {QStringLiteral("合同名称")}, "BitBtn2", {MustShow, QStringLiteral("提醒"), ui::Icon::Warning}},
        {"nothing selected", {}, "BitBtn2", {QStringLiteral("没有选择已显示的字段！"), Hint, ui::Icon::Information}},
        {"no hidden column to show", {}, "BitBtn1", {NoHidden, Hint, ui::Icon::Information}},
        {"check all without hidden columns", {}, "pop_CheckAll", {NoHidden, Hint, ui::Icon::Information}},
        {"uncheck all without hidden columns", {}, "pop_UncheckAll", {NoHidden, Hint, ui::Icon::Information}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        script.messages.clear();
        // A fresh window for each case, so one case's moves cannot affect the next. With no column
        // hidden in the database, the hidden list stays empty.
        Tfrmfieldviewset window;
        window.show();
        const QStringList shown = texts(shownList(&window));
        for (const QString &caption : c.selected)
            itemOf(shownList(&window), caption)->setSelected(true);
        // The check-all and uncheck-all commands are pop-up actions, not push buttons, so when no
        // button has the name, the action is triggered instead.
        if (auto *button = window.findChild<QPushButton *>(QLatin1String(c.button)))
            button->click();
        else
            test::child<QAction>(&window, c.button)->trigger();
        test::expectMessages(script, {c.message});
        EXPECT_EQ(texts(shownList(&window)), shown);
        EXPECT_EQ(hiddenList(&window)->count(), 0);
    }
}

TEST_F(FieldShowTest, DoubleClickHidesAndThePopUpChecksEveryHiddenColumn)
{
    // htfl and ywy start out hidden, so the hidden list already has two captions when 备注 is added
    // after them.
    exec(QStringLiteral("update fieldshow set is_show=0 where field in ('htfl', 'ywy')"));
    Tfrmfieldviewset window;
    window.show();
    // Double-clicking the contract name gets the same must-show refusal as the hide button.
    doubleClick(shownList(&window), QStringLiteral("合同名称"));
    test::expectMessages(script, {{MustShow, QStringLiteral("提醒"), ui::Icon::Warning}});
    doubleClick(shownList(&window), QStringLiteral("备注"));
    EXPECT_EQ(texts(hiddenList(&window)),
              (QStringList{QStringLiteral("合同分类"), QStringLiteral("业务员"), QStringLiteral("备注")}));

    test::child<QAction>(&window, "pop_CheckAll")->trigger();
    EXPECT_EQ(checked(hiddenList(&window)), texts(hiddenList(&window)));
    test::child<QAction>(&window, "pop_UncheckAll")->trigger();
    EXPECT_TRUE(checked(hiddenList(&window)).isEmpty());
    // The single message is the earlier refusal: checking and unchecking a non-empty hidden list
    // report nothing.
    EXPECT_EQ(script.messages.size(), 1);
}

// A moved column is input: cancel asks, and on Yes closes without storing it.
TEST_F(FieldShowTest, CancelAsksThenClosesTheColumnWindowWithoutStoring)
{
    // The stored rows are taken before any change, so the test can show that closing after a move
    // wrote nothing.
    const QStringList before = rowsOf(QStringLiteral("fieldshow"));
    Tfrmfieldviewset window;
    window.show();
    itemOf(shownList(&window), QStringLiteral("备注"))->setSelected(true);
    click(&window, "BitBtn2");
    click(&window, "Btnclose");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(rowsOf(QStringLiteral("fieldshow")), before);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("录入的内容尚未保存，确实要退出吗？")});
}

// ---- custom field names ---------------------------------------------------------------

TEST_F(FieldShowTest, RenamedCustomFieldIsStoredTrimmedAndShownInTheGrid)
{
    Tfrmzdsz window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("自定义字段设置"));
    ASSERT_EQ(listedCustomNames().size(), 6);
    QString oldShown, nameShown;
    bool enterFocused = false;
    int result = -1;
    // Row 2 of the list is zdy3, whose default name is what both the label and the edit field show
    // when the dialog opens.
    DM->UniQuery8.setCurrentRow(2);
    script.onModal([&](QDialog *d) {
        auto *edit = static_cast<Tfrmzdsz_edit *>(d);
        auto *newName = test::child<QLineEdit>(edit, "NewNameEdt");
        oldShown = test::child<QLabel>(edit, "Lbloldname")->text();
        nameShown = newName->text();
        // Spaces on both sides are trimmed on storing, but the inner space stays, as the stored
        // value shows.
        newName->setText(QStringLiteral("  客户 编号 "));
        newName->setFocus();
        // Return in the name field moves focus to the confirm button; the dialog is still accepted
        // by the click that follows.
        QTest::keyClick(newName, Qt::Key_Return);
        enterFocused = edit->focusWidget() == test::child<QPushButton>(edit, "SureBtn");
        click(edit, "SureBtn");
        result = edit->result();
    });
    click(&window, "ModifyBtn");

    EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmzdsz_edit")});
    EXPECT_EQ(oldShown, QStringLiteral("自定义3"));
    EXPECT_EQ(nameShown, QStringLiteral("自定义3"));
    EXPECT_TRUE(enterFocused);
    EXPECT_EQ(result, QDialog::Accepted);
    test::expectMessages(script, {{QStringLiteral("新字段名称修改成功！"), Hint, ui::Icon::Information}});
    // The new name goes into zdsz.new_name and fieldshow.f_name, the list reloads, and a grid
    // built afterwards shows it as the column title.
    EXPECT_EQ(storedCustomName(QStringLiteral("zdy3")), QStringLiteral("客户 编号"));
    EXPECT_EQ(stored(QStringLiteral("zdy3"), QStringLiteral("f_name")), QStringLiteral("客户 编号"));
    EXPECT_EQ(listedCustomNames().value(2), QStringLiteral("客户 编号"));
    EXPECT_EQ(columnOf(contractGrid().get(), QStringLiteral("zdy3")).title, QStringLiteral("客户 编号"));
}

TEST_F(FieldShowTest, RenameRefusalsKeepTheDialogOpenAndStoreNothing)
{
    struct Case
    {
        QString name;
        QString message;
    };
    // A name of only spaces counts as empty, and a name containing a quote is refused.
    const Case cases[] = {
        {QStringLiteral("   "), QStringLiteral("请输入现字段名称！")},
        {QStringLiteral("客户'编号"), QStringLiteral("现字段名称中不能出现引号！")},
    };
    const QStringList fieldshow = rowsOf(QStringLiteral("fieldshow"));
    const QStringList zdsz = rowsOf(QStringLiteral("zdsz"));
    Tfrmzdsz window;
    window.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        script.messages.clear();
        bool stayedOpen = false;
        bool focused = false;
        script.onModal([&](QDialog *d) {
            auto *edit = static_cast<Tfrmzdsz_edit *>(d);
            test::child<QLineEdit>(edit, "NewNameEdt")->setText(c.name);
            // Focus is put on the confirm button before the click, so that focus landing back on
            // the name field shows the refusal moved it there.
            test::child<QPushButton>(edit, "SureBtn")->setFocus();
            click(edit, "SureBtn");
            stayedOpen = edit->isVisible();
            focused = edit->focusWidget() == test::child<QLineEdit>(edit, "NewNameEdt");
        });
        click(&window, "ModifyBtn");
        test::expectMessages(script, {{c.message, Hint, ui::Icon::Information}});
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
    }
    EXPECT_EQ(rowsOf(QStringLiteral("fieldshow")), fieldshow);
    EXPECT_EQ(rowsOf(QStringLiteral("zdsz")), zdsz);
}

TEST_F(FieldShowTest, ACustomNameEqualToAnotherCaptionNeitherHidesNorRenamesThatColumn)
{
    TfrmMain main;
    test::stopOwnTimers(&main);
    {
        Tfrmzdsz names;
        names.show();
        renameCustomField(names, 0, QStringLiteral("合同编号"));
        renameCustomField(names, 1, QStringLiteral("合同分类"));
    }
    main.applyStoredColumns();
    ui::DataGrid *mainGrid = test::child<ui::DataGrid>(&main, "DBGridEh1");
    // zdy1 now has the same caption as htbh; each column keeps its own title, so neither is
    // renamed.
    EXPECT_EQ(columnOf(mainGrid, QStringLiteral("htbh")).title, QStringLiteral("合同编号"));
    EXPECT_EQ(columnOf(mainGrid, QStringLiteral("zdy1")).title, QStringLiteral("合同编号"));
    // htfl's stored caption is untouched, even though zdy2 was given the same name.
    EXPECT_EQ(stored(QStringLiteral("htfl"), QStringLiteral("f_name")), QStringLiteral("合同分类"));

    Tfrmfieldviewset window;
    window.show();
    script.messages.clear();
    // The second of each pair is the custom field; the contract number stays must-show.
    itemOf(shownList(&window), QStringLiteral("合同编号"), 0)->setSelected(true);
    click(&window, "BitBtn2");
    test::expectMessages(script, {{MustShow, QStringLiteral("提醒"), ui::Icon::Warning}});
    shownList(&window)->clearSelection();
    script.messages.clear();
    // Hiding by item rather than by caption, so only zdy1 and zdy2 are marked hidden, while htbh
    // and htfl remain shown.
    itemOf(shownList(&window), QStringLiteral("合同编号"), 1)->setSelected(true);
    itemOf(shownList(&window), QStringLiteral("合同分类"), 1)->setSelected(true);
    click(&window, "BitBtn2");
    EXPECT_EQ(texts(hiddenList(&window)), (QStringList{QStringLiteral("合同编号"), QStringLiteral("合同分类")}));
    click(&window, "Btnok");

    test::expectMessages(script, {{QStringLiteral("表格字段显示设置成功！"), Hint, ui::Icon::Information}});
    for (const char *field : {"htbh", "htfl"})
        EXPECT_EQ(stored(QLatin1String(field), QStringLiteral("is_show")), QStringLiteral("1")) << field;
    for (const char *field : {"zdy1", "zdy2"})
        EXPECT_EQ(stored(QLatin1String(field), QStringLiteral("is_show")), QStringLiteral("0")) << field;
    const QStringList shown = shownFields(mainGrid);
    EXPECT_TRUE(shown.contains(QStringLiteral("htbh")) && shown.contains(QStringLiteral("htfl")));
    EXPECT_FALSE(shown.contains(QStringLiteral("zdy1")) || shown.contains(QStringLiteral("zdy2")));
    EXPECT_EQ(columnOf(mainGrid, QStringLiteral("htfl")).title, QStringLiteral("合同分类"));
}

TEST_F(FieldShowTest, RestoreDefaultsRewritesEveryCaptionInBothTables)
{
    // Each custom name is changed in both tables, so the restore has to rewrite zdsz and fieldshow
    // alike.
    exec(QStringLiteral("update zdsz set new_name='客户' where zd='zdy1'"));
    exec(QStringLiteral("update fieldshow set f_name='客户' where field='zdy1'"));
    exec(QStringLiteral("update zdsz set new_name='地区' where zd='zdy6'"));
    exec(QStringLiteral("update fieldshow set f_name='地区' where field='zdy6'"));
    Tfrmzdsz window;
    window.show();
    ASSERT_EQ(listedCustomNames().value(0), QStringLiteral("客户"));
    const QStringList defaults{QStringLiteral("自定义1"), QStringLiteral("自定义2"), QStringLiteral("自定义3"),
                               QStringLiteral("自定义4"), QStringLiteral("自定义5"), QStringLiteral("自定义6")};
    const ExpectedMessage restored{QStringLiteral("所有的字段名称已恢复为默认值！"), Hint, ui::Icon::Information};
    // A second restore, on captions already at their defaults, rewrites and reports again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        script.messages.clear();
        click(&window, "MorenBtn");
        test::expectMessages(script, {restored});
        // The window's list shows the defaults in zd order, the same as what each table stores.
        EXPECT_EQ(listedCustomNames(), defaults);
        for (int i = 0; i < 6; ++i) {
            const QString field = QStringLiteral("zdy%1").arg(i + 1);
            EXPECT_EQ(storedCustomName(field), defaults[i]);
            EXPECT_EQ(stored(field, QStringLiteral("f_name")), defaults[i]);
        }
    }
    // The window's grid shows the reloaded list, not the names it showed before the restore.
    EXPECT_EQ(test::child<ui::DataGrid>(&window, "DBGrid1")
                  ->model()
                  ->index(0, DM->UniQuery8.fieldIndex(QStringLiteral("new_name")))
                  .data()
                  .toString(),
              QStringLiteral("自定义1"));
}

TEST_F(FieldShowTest, ModifyRefusesAnEmptyOrClosedListAndClosingClosesTheList)
{
    Tfrmzdsz window;
    window.show();
    // A closed list is refused just like an empty one, and neither opens the edit dialog.
    DM->UniQuery8.close();
    click(&window, "ModifyBtn");
    exec(QStringLiteral("delete from zdsz"));
    window.show(); // FormShow reopens the list, now without rows
    click(&window, "ModifyBtn");
    const ExpectedMessage nothing{QStringLiteral("表格内没有要修改的数据！"), Hint, ui::Icon::Information};
    test::expectMessages(script, {nothing, nothing});
    EXPECT_TRUE(script.modalsOpened.isEmpty());

    click(&window, "CancelBtn");
    EXPECT_FALSE(window.isVisible());
    // Closing the window also closes the list query.
    EXPECT_FALSE(DM->UniQuery8.isOpen());
}

// ---- a failure partway leaves both tables as they were --------------------------------

TEST_F(FieldShowTest, FailedLayoutStoreChangesNothing)
{
    const auto grid = contractGrid();
    // Widening htbh gives the save a change to write before it reaches bz, the row the trigger
    // fails on.
    grid->horizontalHeader()->resizeSection(DM->UniQry1.fieldIndex(QStringLiteral("htbh")), 140);
    expectFailureChangesNothing(QStringLiteral("fieldshow"), QStringLiteral("new.field='bz'"),
                                [&] { ui::guarded([&] { saveGridLayout(grid.get()); }); });
}

TEST_F(FieldShowTest, FailedVisibilityStoreChangesNothingAndKeepsTheWindowOpen)
{
    exec(QStringLiteral("update fieldshow set is_show=0 where field='htfl'"));
    Tfrmfieldviewset window;
    window.show();
    itemOf(hiddenList(&window), QStringLiteral("合同分类"))->setCheckState(Qt::Checked);
    click(&window, "BitBtn1"); // written before the hidden list, so before the failure
    itemOf(shownList(&window), QStringLiteral("收付类型"))->setSelected(true);
    click(&window, "BitBtn2");
    // The trigger fails on sfklx, the field hidden just before, after htfl's row has already been
    // written.
    expectFailureChangesNothing(QStringLiteral("fieldshow"), QStringLiteral("new.field='sfklx'"),
                                [&] { click(&window, "Btnok"); });
    // After a failed store the window stays open, so the user's moves are kept.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FieldShowTest, FailedRenameChangesNothing)
{
    Tfrmzdsz window;
    window.show();
    bool stayedOpen = false;
    // The condition 1 fails every update of zdsz, so the rename fails at its first write.
    expectFailureChangesNothing(QStringLiteral("zdsz"), QStringLiteral("1"), [&] {
        DM->UniQuery8.setCurrentRow(0);
        script.onModal([&](QDialog *d) {
            auto *edit = static_cast<Tfrmzdsz_edit *>(d);
            test::child<QLineEdit>(edit, "NewNameEdt")->setText(QStringLiteral("客户"));
            click(edit, "SureBtn");
            // After the failure the edit dialog is still open, and the list keeps showing the
            // stored name.
            stayedOpen = edit->isVisible();
        });
        click(&window, "ModifyBtn");
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(listedCustomNames().value(0), QStringLiteral("自定义1"));
}

TEST_F(FieldShowTest, FailedRestoreChangesNothingAndTheListShowsWhatIsStored)
{
    for (int i = 1; i <= 6; ++i) {
        // Every custom field gets a non-default name, so a restore stopped at zdy4 would leave
        // some rows changed if it were not undone.
        exec(QStringLiteral("update zdsz set new_name='名称%1' where zd='zdy%1'").arg(i));
        exec(QStringLiteral("update fieldshow set f_name='名称%1' where field='zdy%1'").arg(i));
    }
    Tfrmzdsz window;
    window.show();
    expectFailureChangesNothing(QStringLiteral("zdsz"), QStringLiteral("new.zd='zdy4'"),
                                [&] { click(&window, "MorenBtn"); });
    // After the failure the list is reloaded from the database and shows the names still stored,
    // not the defaults.
    EXPECT_EQ(listedCustomNames(), (QStringList{QStringLiteral("名称1"), QStringLiteral("名称2"), QStringLiteral("名称3"),
                                                QStringLiteral("名称4"), QStringLiteral("名称5"), QStringLiteral("名称6")}));
}
