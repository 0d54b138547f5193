/*
 * Tests the area-code and postcode lookup window Tfrmybqhinfo and its add/edit dialog
 * Tfrmybqhinfo_add against the ybqh table. The YbqhTest fixture swaps the table's rows for a known
 * set, opens the window, and drives the search combo, text box and buttons. Each modal dialog is
 * handled through test::UiScript, which records every message so the tests can check it
 * afterwards. Results are read back two ways: from the table itself, in id order, and from the
 * list the window loaded into DM->UniQuery8. Some tests check the rows delivered with the database
 * instead, and the last one checks the tools-menu commands that open the lookup windows.
 */
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "refdata/shengfenidsearch.h"
#include "refdata/store/ybqh_store.h"
#include "refdata/ybqhinfo.h"
#include "refdata/ybqhinfo_add.h"
#include "support/expected_messages.h"
#include "support/loaded_rows.h"
#include "support/main_window_fixture.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// The caption the window and dialog are expected to give their informational messages and the
// delete question.
const QString Hint = QStringLiteral("提示");

using Row = QStringList; // province, city, tel_id, post_id

// Fixture for the lookup window. Any modal driver has to be registered with script before the
// click that opens the dialog.
class YbqhTest : public test::DatabaseTest
{
protected:
    // Replaces the delivered rows by a small known set.
    void useRows(const QVector<Row> &rows)
    {
        // The table is emptied first so that only the given rows can show up in the listing.
        // stored() orders by id, so the tests expect the rows back in this insertion order.
        exec(QStringLiteral("delete from ybqh"));
        // The values go in as quoted literals, so an empty field is stored as an empty string and
        // not as null, as in the last Sample row.
        for (const Row &row : rows)
            exec(QStringLiteral("insert into ybqh(province, city, tel_id, post_id) values ('%1', '%2', '%3', '%4')")
                     .arg(row[0], row[1], row[2], row[3]));
    }

    // Every stored row in id order, in the same Row layout as Sample, so the two compare directly.
    static QVector<Row> stored()
    {
        QVector<Row> rows;
        const auto q = select(QStringLiteral("select province, city, tel_id, post_id from ybqh order by id"));
        // On an empty table first() already reaches eof, so the result is an empty vector.
        for (q->first(); !q->eof(); q->next())
            rows.append({q->field(0).asString(), q->field(1).asString(), q->field(2).asString(), q->field(3).asString()});
        return rows;
    }

    // The city column of the rows the window loaded into DM->UniQuery8, which is what its grid
    // lists, in the grid's order.
    static QStringList listedCities() { return test::loadedColumn(DM->UniQuery8, QStringLiteral("city")); }

    // The window is shown because the focus, double-click and scroll-bar tests need real geometry.
    // The caller owns it, so it is destroyed when the test ends.
    std::unique_ptr<Tfrmybqhinfo> shown()
    {
        auto window = std::make_unique<Tfrmybqhinfo>();
        window->show();
        return window;
    }

    // The search column is chosen by the combo's visible caption. The search takes effect only on
    // the button click, and it replaces what UniQuery8 holds.
    void search(Tfrmybqhinfo &window, const QString &basis, const QString &text)
    {
        test::child<QComboBox>(&window, "CmbTiaoJian")->setCurrentText(basis);
        test::child<QLineEdit>(&window, "TxtSearch")->setText(text);
        test::child<QPushButton>(&window, "SearchBtn")->click();
    }

    // The click opens the dialog modally, and the driver runs while it is open, so the handler
    // must be in place first.
    void throughDialog(QPushButton *opener, const std::function<void(Tfrmybqhinfo_add &)> &driver)
    {
        // The reference capture of driver holds only while throughDialog runs, so the dialog has
        // to open within this click. The cast assumes the modal is a Tfrmybqhinfo_add.
        script.onModal([&](QDialog *d) { driver(*static_cast<Tfrmybqhinfo_add *>(d)); });
        opener->click();
    }

    // Types a Row into the dialog's four boxes in the order province, city, area code, postcode.
    static void fill(Tfrmybqhinfo_add &d, const Row &row)
    {
        test::child<QLineEdit>(&d, "ShengEdt")->setText(row[0]);
        test::child<QLineEdit>(&d, "CityEdt")->setText(row[1]);
        test::child<QLineEdit>(&d, "QuhaoEdt")->setText(row[2]);
        test::child<QLineEdit>(&d, "YoubianEdt")->setText(row[3]);
    }

    // Records messages and modals and answers the questions they raise. The delete test shows a
    // question being accepted unless answer() was set first.
    test::UiScript script;
};

// Two provinces with two cities each, so that a province search finds exactly two rows. The last
// row puts % and _ into a city and leaves both codes empty, for the literal-character cases.
const QVector<Row> Sample{
    {"湖北省", "武汉市", "027", "430000"},  {"湖北省", "襄阳市", "0710", "441000"},
    {"河南省", "郑州市", "0371", "450000"}, {"河南省", "信阳市", "0376", "464000"},
    {"广东省", "深圳市", "0755", "518000"}, {"测试省", "百分_100%", "", ""},
};

// label names the test instance and basis is the combo caption of the searched column. cities
// lists the expected result in listing order.
struct SearchCase
{
    const char *label;
    const char *basis;
    const char *text;
    QStringList cities;
};

// Makes gtest print a case by its label instead of dumping the struct's bytes.
void PrintTo(const SearchCase &c, std::ostream *os) { *os << c.label; }

class YbqhSearchTest : public YbqhTest, public ::testing::WithParamInterface<SearchCase>
{
};

// Each case must list exactly its cities, in Sample order, and raise no message at all.
TEST_P(YbqhSearchTest, ListsTheRowsWhoseColumnHoldsTheText)
{
    useRows(Sample);
    const auto window = shown();
    // Checks the number of search columns first, so a changed combo fails here rather than in a
    // confusing search result.
    ASSERT_EQ(test::child<QComboBox>(window.get(), "CmbTiaoJian")->count(), 4);
    search(*window, QString::fromUtf8(GetParam().basis), QString::fromUtf8(GetParam().text));
    // On failure the last message's text is printed.
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(listedCities(), GetParam().cities);
}

// The expectations trace through Sample. "037" finds 0371 and 0376, and "41" finds only 441000
// because no other postcode contains it. A blank text lists all six rows. % and _ match only the
// city that holds them, and a quote finds nothing without an error. Full-width digits and a
// full-width blank are expected to be read as the plain digits, trimmed: "０３７６" finds 0376.
const SearchCase SearchCases[] = {
    {"Province", "省份", "河南", {"郑州市", "信阳市"}},
    {"City", "城市", "阳", {"襄阳市", "信阳市"}},
    {"AreaCode", "区号", "037", {"郑州市", "信阳市"}},
    {"PostcodeDigitsAnywhere", "邮编", "41", {"襄阳市"}},
    {"EmptyTextListsAll", "邮编", "  ", {"武汉市", "襄阳市", "郑州市", "信阳市", "深圳市", "百分_100%"}},
    {"NothingFound", "城市", "广州", {}},
    {"PercentIsLiteral", "城市", "%", {"百分_100%"}},
    {"UnderscoreIsLiteral", "城市", "_", {"百分_100%"}},
    {"QuoteIsLiteral", "省份", "湖'北", {}},
    {"FullWidthAreaCode", "区号", "０３７６", {"信阳市"}},
    {"FullWidthPostcodeWithBlanks", "邮编", "　４４１０００ ", {"襄阳市"}},
};

// Instance names come from the labels, so every label has to be a valid gtest name made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Columns, YbqhSearchTest, ::testing::ValuesIn(SearchCases),
                         [](const ::testing::TestParamInfo<SearchCase> &paramInfo) {
                             return std::string(paramInfo.param.label);
                         });

// No useRows call here, so this test reads the rows shipped with the database. It needs more than
// 340 of them, each listed pair exactly once with these codes, and no province and city pair
// stored twice.
TEST_F(YbqhTest, TheDeliveredRowsNameEveryCityWithItsCodesOrLeaveThemEmpty)
{
    const auto count = select(QStringLiteral("select count(*) from ybqh"));
    EXPECT_GT(count->field(0).asInteger(), 340);
    const QVector<Row> known{
        {"北京市", "北京市", "010", "100000"},
        {"湖北省", "襄阳市", "0710", "441000"}, // once 襄樊市
        {"贵州省", "毕节市", "0857", "551700"}, // once 毕节地区
        {"陕西省", "咸阳市", "029", "712000"},  // 西安's area code
        {"河南省", "济源市", "0391", "459000"}, // 焦作's area code
        {"海南省", "儋州市", "0898", "571700"}, // one area code for all of 海南
        {"山东省", "菏泽市", "0530", "274000"},
        {"湖北省", "潜江市", "0728", "433100"},
        {"湖北省", "天门市", "0728", "431700"},
        {"云南省", "普洱市", "0879", "665000"},
        {"贵州省", "黔西南布依族苗族自治州", "0859", "562400"}, // its seat 兴义's
        {"青海省", "海南藏族自治州", "0974", ""},               // the source's postcode lies outside 青海
    };
    for (const Row &row : known) {
        const auto q = select(
            QStringLiteral("select province, city, tel_id, post_id from ybqh where province='%1' and city='%2'")
                .arg(row[0], row[1]));
        // ASSERT rather than EXPECT, so a missing row stops the test before its fields are read
        // from an empty result.
        ASSERT_EQ(q->recordCount(), 1) << row[1].toStdString();
        EXPECT_EQ((Row{q->field(0).asString(), q->field(1).asString(), q->field(2).asString(), q->field(3).asString()}), row);
    }
    // The inner query yields one row per repeated province and city pair, so a count of zero means
    // every pair is unique.
    const auto pairs = select(
        QStringLiteral("select count(*) from (select 1 from ybqh group by province, city having count(*) > 1)"));
    EXPECT_EQ(pairs->field(0).asInteger(), 0);
}

// Runs against the delivered rows. Area code 0898 must list 19 cities, including the named ones.
TEST_F(YbqhTest, ASearchOfTheDeliveredRowsByHainansAreaCodeFindsTheWholeProvince)
{
    const auto window = shown();
    search(*window, QStringLiteral("区号"), QStringLiteral("0898"));
    const QStringList cities = listedCities();
    EXPECT_EQ(cities.size(), 19);
    for (const char *city : {"海口市", "三亚市", "三沙市", "儋州市", "五指山市", "琼中黎族苗族自治县"})
        EXPECT_TRUE(cities.contains(QString::fromUtf8(city))) << city;
    // The second search on the same window replaces the listing. 4331 must match only 433100; 天门's
    // 431700 does not contain it.
    search(*window, QStringLiteral("邮编"), QStringLiteral("4331"));
    EXPECT_EQ(listedCities(), QStringList{QStringLiteral("潜江市")});
}

TEST_F(YbqhTest, TheFourColumnsOfTheDeliveredRowsFitWithoutSideways)
{
    const auto window = shown();
    // Lets the grid finish its layout after loading before the scroll bar's range is read.
    QApplication::processEvents();
    // More than 340 rows, so the row-number column is at its widest when the width is measured.
    ASSERT_GT(DM->UniQuery8.recordCount(), 340);
    // The row numbers of hundreds of rows widen the grid's left edge after loading.
    EXPECT_EQ(test::child<ui::DataGrid>(window.get(), "DBGrid1")->horizontalScrollBar()->maximum(), 0);
}

// The test saves twice from one dialog. The first save must store the values trimmed, clear all
// four boxes, put the focus on the province box and leave the dialog open. The second save stores
// a row with both codes empty.
TEST_F(YbqhTest, AddSavesTrimmedValuesAndStaysOpenForTheNext)
{
    useRows(Sample);
    const auto window = shown();
    throughDialog(test::child<QPushButton>(window.get(), "AddBtn"), [&](Tfrmybqhinfo_add &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("新增邮编区号"));
        fill(d, {" 广东省 ", " 广州市 ", " 020 ", " 510000 "});
        test::child<QPushButton>(&d, "SaveBtn")->click();
        // Joining the four texts and comparing to an empty string checks all four boxes were
        // cleared in one assertion.
        EXPECT_EQ(test::child<QLineEdit>(&d, "ShengEdt")->text() + test::child<QLineEdit>(&d, "CityEdt")->text()
                      + test::child<QLineEdit>(&d, "QuhaoEdt")->text() + test::child<QLineEdit>(&d, "YoubianEdt")->text(),
                  QString());
        EXPECT_EQ(d.focusWidget(), test::child<QLineEdit>(&d, "ShengEdt"));
        EXPECT_TRUE(d.isVisible());
        fill(d, {"广东省", "珠海市", "", ""});
        test::child<QPushButton>(&d, "SaveBtn")->click();
    });
    // One success message per save, and nothing else.
    test::expectMessages(script,
                         {{"保存成功！", "成功", ui::Icon::Information}, {"保存成功！", "成功", ui::Icon::Information}});
    QVector<Row> expected = Sample;
    expected.append({"广东省", "广州市", "020", "510000"});
    expected.append({"广东省", "珠海市", "", ""});
    EXPECT_EQ(stored(), expected);
    // mid(6) skips the six Sample cities, so this checks the window reloaded its list with the two
    // new rows at the end.
    EXPECT_EQ(listedCities().mid(6), (QStringList{"广州市", "珠海市"}));
}

// Each refused save must name the first missing or duplicate field, move the focus to the box to
// mend, keep the typed text and store nothing. The duplicate case only collides after trimming "
// 湖北省" and "武汉市 ".
TEST_F(YbqhTest, SaveRefusesMissingNamesAndAStoredPair)
{
    useRows(Sample);
    const auto window = shown();
    struct Case
    {
        Row row;
        test::ExpectedMessage message;
        const char *focus;
    };
    const Case cases[] = {
        {{"  ", "广州市", "", ""}, {"请填写省份名称！", Hint, ui::Icon::Information}, "ShengEdt"},
        {{"广东省", " ", "", ""}, {"请填写城市名称！", Hint, ui::Icon::Information}, "CityEdt"},
        {{" 湖北省", "武汉市 ", "", ""}, {"要保存的省份和城市名与数据库中已有记录重复！", "记录重复", ui::Icon::Warning}, "ShengEdt"},
    };
    throughDialog(test::child<QPushButton>(window.get(), "AddBtn"), [&](Tfrmybqhinfo_add &d) {
        // Shown and activated so the dialog's setFocus calls take effect as they would for a user.
        d.show();
        d.activateWindow();
        for (const Case &c : cases) {
            // Cleared per case so expectMessages sees only this case's message.
            script.messages.clear();
            fill(d, c.row);
            // The focus is moved to another button first, so the focus check shows it was the save
            // that moved it.
            test::child<QPushButton>(&d, "BitBtn2")->setFocus();
            test::child<QPushButton>(&d, "SaveBtn")->click();
            test::expectMessages(script, {c.message});
            EXPECT_EQ(d.focusWidget()->objectName(), QLatin1String(c.focus));
            EXPECT_EQ(test::child<QLineEdit>(&d, "CityEdt")->text(), c.row[1]); // the dialog keeps what was typed
        }
    });
    // None of the three cases may have stored anything.
    EXPECT_EQ(stored(), Sample);
}

// Two rows share the same names and codes, so edit and delete can only reach the right one by its
// own row, not by the names. Editing the second row changes only its postcode, and deleting the
// first leaves the edited one.
TEST_F(YbqhTest, EditAndDeleteReachOnlyTheRowShownOfTwoWithTheSameNames)
{
    useRows({{"广东省", "深圳市", "0755", "518000"},
             {"广东省", "深圳市", "0755", "518000"},
             {"广东省", "珠海市", "0756", "519000"}});
    const auto window = shown();
    // The current row is set on the data set directly, and the grid follows it.
    DM->UniQuery8.setCurrentRow(1);
    throughDialog(test::child<QPushButton>(window.get(), "EditBtn"), [&](Tfrmybqhinfo_add &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("修改邮编区号"));
        EXPECT_EQ(test::child<QLineEdit>(&d, "CityEdt")->text(), QStringLiteral("深圳市"));
        // Editing within the same pair must pass, even though another row already holds it.
        test::child<QLineEdit>(&d, "YoubianEdt")->setText(QStringLiteral("518100")); // the same pair: no duplicate test
        test::child<QPushButton>(&d, "SaveBtn")->click();
    });
    test::expectMessages(script, {{"保存成功！", "成功", ui::Icon::Information}});
    EXPECT_EQ(stored(), (QVector<Row>{{"广东省", "深圳市", "0755", "518000"},
                                      {"广东省", "深圳市", "0755", "518100"},
                                      {"广东省", "珠海市", "0756", "519000"}}));

    script.messages.clear();
    // Row 0 is the untouched duplicate. The question is accepted by default, so it is deleted.
    DM->UniQuery8.setCurrentRow(0);
    test::child<QPushButton>(window.get(), "DeleteBtn")->click();
    test::expectMessages(script, {{"确实要删除【广东省】省，城市为〖深圳市〗的记录吗？？", Hint, ui::Icon::Question}});
    EXPECT_EQ(stored(), (QVector<Row>{{"广东省", "深圳市", "0755", "518100"}, {"广东省", "珠海市", "0756", "519000"}}));
    EXPECT_EQ(listedCities(), (QStringList{"深圳市", "珠海市"}));

    // The No answers the next question, so this delete keeps both remaining rows.
    script.answer(ui::No);
    test::child<QPushButton>(window.get(), "DeleteBtn")->click();
    EXPECT_EQ(stored().size(), 2);
}

// Row 3 is 信阳市. Renaming it to 郑州市, which row 2 already holds, must be refused with the dialog
// still open and the table unchanged.
TEST_F(YbqhTest, EditRefusesThePairOfAnotherRow)
{
    useRows(Sample);
    const auto window = shown();
    DM->UniQuery8.setCurrentRow(3); // 河南省 信阳市
    throughDialog(test::child<QPushButton>(window.get(), "EditBtn"), [&](Tfrmybqhinfo_add &d) {
        test::child<QLineEdit>(&d, "CityEdt")->setText(QStringLiteral("郑州市"));
        test::child<QPushButton>(&d, "SaveBtn")->click();
        EXPECT_TRUE(d.isVisible());
    });
    test::expectMessages(script, {{"修改后的省份和城市名与数据库中已有记录重复！", "记录重复", ui::Icon::Warning}});
    EXPECT_EQ(stored(), Sample);
}

// On an empty table a double click at (20, 20) must act like the edit button and refuse with the
// same message. Edit and delete must each refuse too, and no dialog may open.
TEST_F(YbqhTest, AnEmptyGridRefusesEditAndDeleteAlsoOnADoubleClick)
{
    useRows({});
    const auto window = shown();
    QTest::mouseDClick(test::child<ui::DataGrid>(window.get(), "DBGrid1")->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(20, 20));
    test::child<QPushButton>(window.get(), "EditBtn")->click();
    test::child<QPushButton>(window.get(), "DeleteBtn")->click();
    test::expectMessages(script, {{"表格内没有要修改的邮编区号数据！", Hint, ui::Icon::Information},
                                  {"表格内没有要修改的邮编区号数据！", Hint, ui::Icon::Information},
                                  {"没有要删除的邮编区号数据！", Hint, ui::Icon::Information}});
    EXPECT_TRUE(script.modalsOpened.isEmpty());
}

// Row 2 of Sample is 郑州市. The cell's rectangle is taken before clicking, and a single click first
// makes that row current before the double click opens the editor.
TEST_F(YbqhTest, ADoubleClickOnARowEditsIt)
{
    useRows(Sample);
    const auto window = shown();
    const QRect cell = test::child<ui::DataGrid>(window.get(), "DBGrid1")
                           ->visualRect(test::child<ui::DataGrid>(window.get(), "DBGrid1")
                                            ->model()
                                            ->index(2, DM->UniQuery8.fieldIndex(QStringLiteral("city"))));
    QString edited;
    // The handler only records the city box's text, so the check runs after the dialog is gone.
    script.onModal([&](QDialog *d) { edited = test::child<QLineEdit>(d, "CityEdt")->text(); });
    QTest::mouseClick(test::child<ui::DataGrid>(window.get(), "DBGrid1")->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cell.center());
    QTest::mouseDClick(test::child<ui::DataGrid>(window.get(), "DBGrid1")->viewport(), Qt::LeftButton, Qt::NoModifier,
                       cell.center());
    EXPECT_EQ(edited, QStringLiteral("郑州市"));
}

// ---- the tools menu ---------------------------------------------------------------

class LookupToolCommandsTest : public test::MainWindowTest
{
};

// Each menu action must open its window modally. modalsOpened records their object names in
// trigger order.
TEST_F(LookupToolCommandsTest, TheMenuCommandsOpenTheLookupWindows)
{
    for (const char *component : {"Menu_tools_ybqh", "Menu_tools_shengfenid"}) {
        QAction *action = main->findChild<QAction *>(QLatin1String(component));
        ASSERT_NE(action, nullptr) << component;
        // An empty handler, so each window is opened and left without any input.
        script.onModal([](QDialog *) {});
        action->trigger();
    }
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmybqhinfo", "frmshengfenidsearch"}));
}

} // namespace
