/*
 * Tests the search criteria at three levels. conditionPiece and buildCondition are run against a
 * small contract and change-record table. The summary window's criteria dialog is driven through
 * the UI script. Every dialog design is parameterised over the DialogCase table. Condition pieces
 * are appended to 1=1 and run as a where clause, so each non-empty piece carries its own joining
 * word. The dialog tests read back what the window loaded into DM->UniQuery once the modal closes.
 * The design tests check defaults and the catch-all, then fill every criterion with awkward
 * characters and run the statement in both modes.
 */
#include "app/vmdata.h"
#include "platform/ui/date_box.h"
#include "stats/criteria.h"
#include "stats/criteria_dialog.h"
#include "stats/criteria_members.h"
#include "stats/htzhsearch.h"
#include "stats/payment_summaries.h"
#include "stats/store/combined_search.h"
#include "stats/store/result_statements.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {

// Only kind and column vary between criteria. The label and control name are fixed, the reference
// list is None, and the remaining fields stay empty.
Criterion criterion(CriterionKind kind, const char *column)
{
    return {kind, QStringLiteral("标签："), QStringLiteral("Box"), QLatin1String(column), ReferenceList::None, {}, {},
            {}};
}

// A typed value holds text only: its range is unticked and both dates are null.
CriterionValue typed(const char *text) { return {QString::fromUtf8(text), false, {}, {}}; }

// A range value covering all of 2024, ticked or not, with empty text.
CriterionValue range(bool ticked) { return {QString(), ticked, QDate(2024, 1, 1), QDate(2024, 12, 31)}; }

// Prefixed columns suit the contract and change-record queries. TypedReceivePay and
// RegisterArchive use bare names, which still resolve in the single-table queries run by found.
const auto Name = criterion(CriterionKind::Text, "pactinfo.htmc");
const auto Archive = criterion(CriterionKind::ArchiveChoice, "pactinfo.htsfgd");
const auto ReceivePay = criterion(CriterionKind::ReceivePayChoice, "pactinfo.sfklx");
const auto Signed = criterion(CriterionKind::DateRange, "pactinfo.htqdrq");
const auto TypedReceivePay = criterion(CriterionKind::ExactList, "sfklx");
const auto RegisterArchive = criterion(CriterionKind::ArchiveFlag, "htsfgd");
const auto ChangeItem = criterion(CriterionKind::FixedList, "htbgqk.bgxm");

// Conditions run on a few contracts and change records whose texts sit next to one
// another, so a condition that is too loose or too strict finds the wrong ones.
class ConditionTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The rows sit close together on purpose. HT-2's name contains HT-1's. HT-3 has a quote.
        // HT-4 and HT-6 differ only where HT-4 has % and _. HT-5 has a quoted receive/pay value.
        // The dates fall on both edges of 2024, and HT-7 has a null name and date.
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc, sfklx, htsfgd, htqdrq) values "
            "('HT-1', '工程', '收款', 1, '2024-03-01'), ('HT-2', '道路工程项目', '付款', 0, '2023-12-31'), "
            "('HT-3', 'O''Brien', '收款', 0, '2024-12-31'), ('HT-4', '5%_a\\b', '付款', 1, '2025-01-01'), "
            "('HT-5', '5%', '收''款', 0, '2024-01-01'), ('HT-6', '5xya\\b', '收', 0, '2024-06-30'), "
            "('HT-7', null, '付款', 0, null)"));
        exec(QStringLiteral("insert into htbgqk(htbh, bgbh, bgxm) values "
                            "('HT-1', 'BG-1', '合同金额'), ('HT-1', 'BG-2', '合同名称'), ('HT-2', 'BG-3', '金额')"));
    }
    // The contracts the condition finds; change records for a condition on them.
    static QStringList found(const QString &condition)
    {
        // Any condition naming an htbgqk column queries change records and returns bgbh. Anything
        // else returns contract numbers. Both results are ordered so they compare as lists.
        if (condition.contains(QStringLiteral("htbgqk.")))
            return selectColumn(QStringLiteral("select bgbh from htbgqk where ") + condition
                                + QStringLiteral(" order by bgbh"));
        return selectColumn(QStringLiteral("select htbh from pactinfo where ") + condition + QStringLiteral(" order by htbh"));
    }
    // What one criterion's piece finds on its own.
    static QStringList foundBy(const Criterion &criterion, const CriterionValue &value, bool fuzzy)
    {
        // The 1=1 gives the piece something to join onto, so an empty piece finds every row.
        return found(QStringLiteral("1=1") + conditionPiece(criterion, value, fuzzy));
    }
};

// Every contract: the result of any piece that adds nothing.
const QStringList All{"HT-1", "HT-2", "HT-3", "HT-4", "HT-5", "HT-6", "HT-7"};

TEST_F(ConditionTest, EachKindOfCriterionFindsTheRowsItNames)
{
    struct Case
    {
        const char *name;
        Criterion criterion;
        CriterionValue value;
        bool fuzzy;
        QStringList found;
    };
    const Case cases[] = {
        {"fuzzy", Name, typed("工程"), true, {"HT-1", "HT-2"}},
        {"exact", Name, typed("工程"), false, {"HT-1"}},
        {"trimmed of blanks and controls", Name, typed("\t 工程 \x01"), false, {"HT-1"}},
        {"trimmed of full-width blanks", Name, typed("\u3000工程\u3000"), false, {"HT-1"}},
        {"empty", Name, typed(""), true, All},
        {"only blanks", Name, typed("  \t"), false, All},
        {"quote, fuzzy", Name, typed("O'Brien"), true, {"HT-3"}},
        {"quote, exact", Name, typed("O'Brien"), false, {"HT-3"}},
        {"percent, underscore and backslash match themselves", Name, typed("5%_a\\b"), true, {"HT-4"}},
        {"percent, exact", Name, typed("5%"), false, {"HT-5"}},
        {"fixed list, fuzzy", ChangeItem, typed("合同"), true, {"BG-1", "BG-2"}},
        {"fixed list, exact", ChangeItem, typed("合同金额"), false, {"BG-1"}},
        {"typed receive/pay is exact when fuzzy", TypedReceivePay, typed("收"), true, {"HT-6"}},
        {"typed receive/pay with a quote", TypedReceivePay, typed("收'款"), true, {"HT-5"}},
        {"register: archived", RegisterArchive, typed("已归档"), true, {"HT-1", "HT-4"}},
        {"register: not archived", RegisterArchive, typed("未归档"), false, {"HT-2", "HT-3", "HT-5", "HT-6", "HT-7"}},
        {"register: no archive item", RegisterArchive, typed(""), true, All},
        {"archive: all", Archive, typed("全部"), true, All},
        {"archived", Archive, typed("已归档"), true, {"HT-1", "HT-4"}},
        {"not archived", Archive, typed("未归档"), false, {"HT-2", "HT-3", "HT-5", "HT-6", "HT-7"}},
        {"receive/pay: all", ReceivePay, typed("全部"), true, {"HT-1", "HT-2", "HT-3", "HT-4", "HT-7"}},
        {"receive/pay is exact when fuzzy", ReceivePay, typed("收款"), true, {"HT-1", "HT-3"}},
        {"date range, both ends included", Signed, range(true), true, {"HT-1", "HT-3", "HT-5", "HT-6"}},
        {"date range not ticked", Signed, range(false), true, All},
    };
    for (const Case &c : cases) {
        // Tags each failure with its case name, and the loop goes on, so one failing case does not
        // hide the rest.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(foundBy(c.criterion, c.value, c.fuzzy), c.found);
    }
}

TEST_F(ConditionTest, TheWholeConditionJoinsItsPiecesAndFallsBackToTheCatchAll)
{
    const QVector<Criterion> criteria{Name, Signed};
    // Pieces are joined with and. The fuzzy name finds HT-1 and HT-2, and the 2024 range then
    // drops HT-2, which was signed on 2023-12-31.
    EXPECT_EQ(found(buildCondition(criteria, {typed("工程"), range(true)}, true, QStringLiteral("pactinfo.htmc"))),
              QStringList{"HT-1"});
    // Nothing chosen: the catch-all finds every contract with a name.
    EXPECT_EQ(found(buildCondition(criteria, {typed(" "), range(false)}, true, QStringLiteral("pactinfo.htmc"))),
              (QStringList{"HT-1", "HT-2", "HT-3", "HT-4", "HT-5", "HT-6"}));
    // With nothing chosen and no catch-all column, the whole condition is empty.
    EXPECT_TRUE(buildCondition(criteria, {typed(""), range(false)}, false, QString()).isEmpty());
}

TEST_F(ConditionTest, AnArchiveChoiceCountsAgainstTheCatchAllButTheRegistersArchiveBoxDoesNot)
{
    // The nameless HT-7 is found only where the catch-all on the name is left out.
    EXPECT_EQ(found(buildCondition({Name, Archive}, {typed(""), typed("全部")}, true, QStringLiteral("pactinfo.htmc"))), All);
    // The register's not-archived choice still narrows the rows, but it counts as nothing chosen.
    // The catch-all on htmc therefore applies and drops the nameless HT-7 from the five unarchived
    // contracts.
    EXPECT_EQ(found(buildCondition({Name, RegisterArchive}, {typed(""), typed("未归档")}, true, QStringLiteral("htmc"))),
              (QStringList{"HT-2", "HT-3", "HT-5", "HT-6"}));
    // HT-4 is archived too, but its name is not exactly the typed one, so only HT-1 remains.
    EXPECT_EQ(found(buildCondition({Name, RegisterArchive}, {typed("工程"), typed("已归档")}, false, QStringLiteral("htmc"))),
              QStringList{"HT-1"});
}

// The summary's criteria dialog, opened from its window's search button.
class SummaryCriteriaDialogTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Two salespeople, one category under the root, and two contracts with payment records
        // give the summary rows to load. HT-1's name carries a quote.
        exec(QStringLiteral("insert into ywyset(ywy, pyjm) values ('王五', 'WW'), ('张三', 'ZS')"));
        exec(QStringLiteral("insert into htfl(pid, htfl_name, pyjm) values (1, '工程合同', 'GCHT')"));
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, sfklx, htje, ywy) values "
                            "('HT-1', 'O''Brien 工程', '收款', 100, '张三'), ('HT-2', '采购', '付款', 50, '王五')"));
        exec(QStringLiteral("insert into sfkjl(htbh, sjje, fpje) values ('HT-1', 40, 40), ('HT-2', 10, 0)"));
        window = std::make_unique<Tfrmhtsfkhztj>();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    // Opens the dialog, lets the driver fill it, and returns what was loaded.
    QStringList search(const std::function<void(CriteriaDialog *)> &fill)
    {
        // The handler runs while the dialog is modal and casts it back to the criteria dialog
        // type.
        script.onModal([fill](QDialog *d) { fill(static_cast<CriteriaDialog *>(d)); });
        test::child<QToolButton>(window.get(), "TBtnSearch")->click();
        QStringList names;
        // Once the click returns, the window has loaded its result. The names come from the htmc
        // column and are sorted so that row order does not matter.
        const int column = DM->UniQuery.fieldIndex(QStringLiteral("htmc"));
        for (int row = 0; row < DM->UniQuery.recordCount(); ++row)
            names.append(DM->UniQuery.value(row, column).toString());
        names.sort();
        return names;
    }

    test::UiScript script;
    std::unique_ptr<Tfrmhtsfkhztj> window;
};

TEST_F(SummaryCriteriaDialogTest, OpensWithDefaultsAndFilledListsEveryTime)
{
    // The dialog is opened twice, so the second opening proves that the text and radio choice from
    // the first were reset.
    for (int opening = 0; opening < 2; ++opening) {
        search([](CriteriaDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("frmhtsfkhztj_search"));
            EXPECT_EQ(d->windowTitle(), QStringLiteral("查询"));
            EXPECT_TRUE(test::child<QRadioButton>(d, "Opt1")->isChecked());
            EXPECT_FALSE(test::child<QCheckBox>(d, "Check1")->isChecked());
            // The range defaults to 1 January of the current year through today.
            EXPECT_EQ(test::child<ui::DateBox>(d, "DTP1")->date(), QDate(QDate::currentDate().year(), 1, 1));
            EXPECT_EQ(test::child<ui::DateBox>(d, "DTP2")->date(), QDate::currentDate());
            EXPECT_EQ(test::child<QComboBox>(d, "Cmbsfgd")->currentText(), QString());
            EXPECT_EQ(test::child<QLineEdit>(d, "Edthtmc")->text(), QString());
            auto *salespeople = test::child<QComboBox>(d, "Cmbywy");
            QStringList items;
            for (int i = 0; i < salespeople->count(); ++i)
                items.append(salespeople->itemText(i));
            EXPECT_EQ(items, selectColumn(QStringLiteral("select ywy from ywyset order by id")));
            EXPECT_EQ(test::child<QComboBox>(d, "Cmbhtfl")->findText(QStringLiteral("合同分类")), -1); // the root
            EXPECT_EQ(test::child<QComboBox>(d, "Cmbhtfl")->toolTip(), QStringLiteral("输入合同分类的首拼快速定位"));
            // Whatever is typed now is gone at the next opening.
            test::child<QLineEdit>(d, "Edthtmc")->setText(QStringLiteral("采购"));
            test::child<QRadioButton>(d, "Opt2")->setChecked(true);
            test::child<QPushButton>(d, "CancelBtn")->click();
        });
    }
    // The script records each modal by object name, and both openings used the same one.
    EXPECT_EQ(script.modalsOpened, QStringList(2, QStringLiteral("frmhtsfkhztj_search")));
}

TEST_F(SummaryCriteriaDialogTest, SearchesFuzzyExactAndWithAQuote)
{
    const auto byName = [this](const char *name, bool exact) {
        return search([name, exact](CriteriaDialog *d) {
            test::child<QLineEdit>(d, "Edthtmc")->setText(QString::fromUtf8(name));
            (exact ? test::child<QRadioButton>(d, "Opt2") : test::child<QRadioButton>(d, "Opt1"))->setChecked(true);
            test::child<QPushButton>(d, "SearchBtn")->click();
        });
    };
    // Fuzzy search finds the name that contains the text, and exact search needs the whole name.
    // Exact search still trims outer blanks. An empty name finds both contracts.
    EXPECT_EQ(byName("工程", false), QStringList{QStringLiteral("O'Brien 工程")});
    EXPECT_EQ(byName("工程", true), QStringList());
    EXPECT_EQ(byName(" O'Brien 工程 ", true), QStringList{QStringLiteral("O'Brien 工程")});
    EXPECT_EQ(byName("", true), (QStringList{QStringLiteral("O'Brien 工程"), QStringLiteral("采购")}));
    // The quote in O'Brien must not raise any message.
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(SummaryCriteriaDialogTest, LeavingALookUpBoxPutsTheNameOfTheInitialsSilently)
{
    search([](CriteriaDialog *d) {
        auto *salesperson = test::child<QComboBox>(d, "Cmbywy");
        QFocusEvent leave(QEvent::FocusOut);
        // Leaving the box after typing zs puts in the salesperson whose initials are ZS, so the
        // look-up ignores case.
        salesperson->setCurrentText(QStringLiteral("zs"));
        QApplication::sendEvent(salesperson, &leave); // the drop-down itself holds the focus
        EXPECT_EQ(salesperson->currentText(), QStringLiteral("张三"));
        auto *category = test::child<QComboBox>(d, "Cmbhtfl");
        // Initials containing a quote match no category, so the text stays as typed and no message
        // appears.
        category->setCurrentText(QStringLiteral("g'c"));
        QApplication::sendEvent(category, &leave);
        EXPECT_EQ(category->currentText(), QStringLiteral("g'c"));
        // The category is cleared so it adds nothing, and the chosen salesperson limits the result
        // to HT-1.
        category->setCurrentText(QString());
        test::child<QPushButton>(d, "SearchBtn")->click();
    });
    EXPECT_TRUE(script.messages.isEmpty());
    const int column = DM->UniQuery.fieldIndex(QStringLiteral("htmc"));
    ASSERT_EQ(DM->UniQuery.recordCount(), 1);
    EXPECT_EQ(DM->UniQuery.value(0, column).toString(), QStringLiteral("O'Brien 工程"));
}

} // namespace

namespace {

// Every one of the seven dialogs, each with the statement its condition goes into.
struct DialogCase
{
    const char *name;
    // Returns the design the dialog is built from, including its criteria and their controls.
    const CriteriaDialogDesign &(*design)();
    // Wraps a condition in that dialog's full statement text.
    QString (*statement)(const QString &condition);
    const char *catchAll; // the condition with nothing filled
    QDate rangeStart;     // where its date ranges start
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const DialogCase &c, std::ostream *os) { *os << c.name; }

// Adapts recordQueryStatement for one record kind to the statement signature, joining its parts
// with no separator.
template <RecordQuery Q> QString recordStatement(const QString &c)
{
    return recordQueryStatement(Q, ResultLoad::Condition, c).join(QString());
}

// The default start dates: most dialogs start at 1 January of this year, and the combined search
// starts 30 days back.
const QDate YearStart(QDate::currentDate().year(), 1, 1);
const QDate MonthBack = QDate::currentDate().addDays(-30);

// The payment summary has an empty catch-all. Every other dialog falls back to like '%%' on its
// own table's contract number.
const DialogCase Dialogs[] = {
    {"PaymentDetails", &paymentDetailCriteria,
     [](const QString &c) { return paymentDetailStatement(ResultLoad::Condition, c).join(QString()); },
     "sfkjl.htbh like '%%'", YearStart},
    {"PaymentSummaries", &paymentSummaryCriteria,
     [](const QString &c) {
         return paymentSummaryStatement(PaymentSummary::BySalesperson, ResultLoad::Condition, c).join(QString());
     },
     "", YearStart},
    {"Execution", &executionCriteria, &recordStatement<RecordQuery::Execution>, "htzxqk.htbh like '%%'", YearStart},
    {"Change", &changeCriteria, &recordStatement<RecordQuery::Change>, "htbgqk.htbh like '%%'", YearStart},
    {"Breach", &breachCriteria, &recordStatement<RecordQuery::Breach>, "htwyqk.htbh like '%%'", YearStart},
    {"Claim", &claimCriteria, &recordStatement<RecordQuery::Claim>, "htspqk.htbh like '%%'", YearStart},
    {"CombinedSearch", &contractSearchCriteria, &combinedSearchStatement, "htbh like '%%'", MonthBack},
};

class CriteriaDesignTest : public test::DatabaseTest, public ::testing::WithParamInterface<DialogCase>
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The search callback does nothing, because these tests read dialog->condition() directly
        // instead of clicking search.
        dialog = std::make_unique<CriteriaDialog>(GetParam().design(), [](const QString &) {});
        dialog->show();
    }
    void TearDown() override
    {
        dialog.reset();
        DatabaseTest::TearDown();
    }
    // Looks up a criterion's widget by control name. findChild gives null if the dialog lacks that
    // name.
    QWidget *control(const Criterion &criterion) const { return dialog->findChild<QWidget *>(criterion.control); }

    std::unique_ptr<CriteriaDialog> dialog;
};

TEST_P(CriteriaDesignTest, OpensWithEveryCriterionLabelledAndEmptyAndSearchesEverythingSoFilled)
{
    const DialogCase &c = GetParam();
    QStringList labels;
    // All label texts are collected, so criteria with a separate label can be matched by text.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labels.append(label->text());
    EXPECT_TRUE(test::child<QRadioButton>(dialog.get(), "Opt1")->isChecked());
    for (const Criterion &criterion : c.design().criteria) {
        SCOPED_TRACE(criterion.control.toStdString());
        QWidget *box = control(criterion);
        ASSERT_NE(box, nullptr);
        // A check box stands for a date range. It carries its own label, starts unticked, and its
        // two pickers hold the case's start date and today.
        if (auto *check = qobject_cast<QCheckBox *>(box)) {
            EXPECT_EQ(check->text(), criterion.label);
            EXPECT_FALSE(check->isChecked());
            EXPECT_EQ(dialog->findChild<ui::DateBox *>(criterion.startPicker)->date(), c.rangeStart);
            EXPECT_EQ(dialog->findChild<ui::DateBox *>(criterion.endPicker)->date(), QDate::currentDate());
            continue;
        }
        EXPECT_TRUE(labels.contains(criterion.label));
        // Any control that is neither a check box nor a line edit is taken to be a combo box.
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            EXPECT_TRUE(edit->text().isEmpty());
        else
            EXPECT_TRUE(static_cast<QComboBox *>(box)->currentText().isEmpty());
    }
    // With every box left empty, the condition is exactly the catch-all.
    EXPECT_EQ(dialog->condition(), QLatin1String(c.catchAll));
}

TEST_P(CriteriaDesignTest, EveryCriterionFilledWithQuotesAndPatternCharactersMakesAStatementThatRuns)
{
    const DialogCase &c = GetParam();
    // A single contract named x, which the typed text cannot match, so every statement should run
    // and find nothing.
    exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('HT-1', 'x')"));
    // Outer blanks, a quote, %, _ and a backslash, so trimming, quoting and escaping all take
    // part.
    const QString typed = QStringLiteral(" O'B 5%_\\ ");
    for (const Criterion &criterion : c.design().criteria) {
        QWidget *box = control(criterion);
        // Ranges get ticked, line edits and editable lists get the text, and fixed lists take
        // their last entry.
        if (auto *check = qobject_cast<QCheckBox *>(box))
            check->setChecked(true);
        else if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->setText(typed);
        else if (auto *list = static_cast<QComboBox *>(box); list->isEditable())
            list->setCurrentText(typed);
        else
            list->setCurrentIndex(list->count() - 1);
    }
    // Both fuzzy and exact modes must yield statements that run.
    for (QRadioButton *way :
         {test::child<QRadioButton>(dialog.get(), "Opt1"), test::child<QRadioButton>(dialog.get(), "Opt2")}) {
        way->setChecked(true);
        const QString statement = c.statement(dialog->condition());
        SCOPED_TRACE(statement.toStdString());
        // The quote must appear doubled, followed by the 5 that survives trimming.
        EXPECT_NE(statement.indexOf(QStringLiteral("O''B 5")), -1);
        std::unique_ptr<db::Query> rows;
        // A malformed statement would throw. The count is 0 when the statement runs and matches
        // nothing, and -1 marks a null result.
        EXPECT_NO_THROW(rows = select(statement));
        EXPECT_EQ(rows ? rows->recordCount() : -1, 0);
    }
}

// Names each instantiation after its case, such as
// Dialogs/CriteriaDesignTest.<test>/PaymentDetails.
INSTANTIATE_TEST_SUITE_P(Dialogs, CriteriaDesignTest, ::testing::ValuesIn(Dialogs),
                         [](const ::testing::TestParamInfo<DialogCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

} // namespace
