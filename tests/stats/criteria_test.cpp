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

struct PieceCase
{
    const char *name;
    Criterion criterion;
    CriterionValue value;
    bool fuzzy;
    QString piece;
};

Criterion criterion(CriterionKind kind, const char *column)
{
    return {kind, QStringLiteral("标签："), QStringLiteral("Box"), QLatin1String(column), ReferenceList::None, {}, {}, {}};
}

CriterionValue typed(const char *text) { return {QString::fromUtf8(text), false, {}, {}}; }

CriterionValue range(bool ticked)
{
    return {QString(), ticked, QDate(2024, 1, 1), QDate(2024, 12, 31)};
}

void PrintTo(const PieceCase &c, std::ostream *os) { *os << c.name; }

class ConditionPieceTest : public ::testing::TestWithParam<PieceCase>
{
};

TEST_P(ConditionPieceTest, MakesThePieceOfItsKind)
{
    const PieceCase &c = GetParam();
    EXPECT_EQ(conditionPiece(c.criterion, c.value, c.fuzzy), c.piece);
}

const auto Name = criterion(CriterionKind::Text, "pactinfo.htmc");
const auto Archive = criterion(CriterionKind::ArchiveChoice, "pactinfo.htsfgd");
const auto ReceivePay = criterion(CriterionKind::ReceivePayChoice, "pactinfo.sfklx");
const auto Signed = criterion(CriterionKind::DateRange, "pactinfo.htqdrq");
const auto TypedReceivePay = criterion(CriterionKind::ExactList, "sfklx");
const auto RegisterArchive = criterion(CriterionKind::ArchiveFlag, "htsfgd");
const auto ChangeItem = criterion(CriterionKind::FixedList, "htbgqk.bgxm");

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionPieceTest,
    ::testing::Values(
        PieceCase{"Fuzzy", Name, typed("工程"), true, " and pactinfo.htmc like '%工程%' escape '\\'"},
        PieceCase{"Exact", Name, typed("工程"), false, " and pactinfo.htmc='工程'"},
        PieceCase{"TrimmedOfBlanksAndControls", Name, typed("\t 工程 \x01"), false, " and pactinfo.htmc='工程'"},
        PieceCase{"TrimmedOfFullWidthBlanks", Name, typed("\u3000工程\u3000"), false, " and pactinfo.htmc='工程'"},
        PieceCase{"Empty", Name, typed(""), true, ""},
        PieceCase{"OnlyBlanks", Name, typed("  \t"), false, ""},
        PieceCase{"QuoteFuzzy", Name, typed("O'Brien"), true, " and pactinfo.htmc like '%O''Brien%' escape '\\'"},
        PieceCase{"PercentAndUnderscoreFuzzy", Name, typed("5%_a\\b"), true,
                  " and pactinfo.htmc like '%5\\%\\_a\\\\b%' escape '\\'"},
        PieceCase{"PercentExact", Name, typed("5%"), false, " and pactinfo.htmc='5%'"},
        PieceCase{"FixedListFuzzy", ChangeItem, typed("合同"), true, " and htbgqk.bgxm like '%合同%' escape '\\'"},
        PieceCase{"FixedListExact", ChangeItem, typed("合同金额"), false, " and htbgqk.bgxm='合同金额'"},
        PieceCase{"TypedReceivePayExactWhenFuzzy", TypedReceivePay, typed("收"), true, " and sfklx='收'"},
        PieceCase{"TypedReceivePayQuote", TypedReceivePay, typed("收'款"), true, " and sfklx='收''款'"},
        PieceCase{"RegisterArchived", RegisterArchive, typed("已归档"), true, " and htsfgd=1"},
        PieceCase{"RegisterNotArchived", RegisterArchive, typed("未归档"), false, " and htsfgd=0"},
        PieceCase{"RegisterArchiveEmptyItem", RegisterArchive, typed(""), true, ""},
        PieceCase{"QuoteExact", Name, typed("O'Brien"), false, " and pactinfo.htmc='O''Brien'"},
        PieceCase{"ArchiveAll", Archive, typed("全部"), true, " and ((pactinfo.htsfgd=1) or (pactinfo.htsfgd=0))"},
        PieceCase{"Archived", Archive, typed("已归档"), true, " and pactinfo.htsfgd=1"},
        PieceCase{"NotArchived", Archive, typed("未归档"), false, " and pactinfo.htsfgd=0"},
        PieceCase{"ReceivePayAll", ReceivePay, typed("全部"), true,
                  " and ((pactinfo.sfklx='收款') or (pactinfo.sfklx='付款'))"},
        PieceCase{"ReceivePayExactWhenFuzzy", ReceivePay, typed("收款"), true, " and pactinfo.sfklx='收款'"},
        PieceCase{"DateRangeTicked", Signed, range(true), true,
                  " and pactinfo.htqdrq between '2024-01-01' and '2024-12-31'"},
        PieceCase{"DateRangeUnticked", Signed, range(false), true, ""}),
    [](const ::testing::TestParamInfo<PieceCase> &paramInfo) { return std::string(paramInfo.param.name); });

TEST(BuildConditionTest, DropsTheLeadingAndAndFallsBackToTheCatchAll)
{
    const QVector<Criterion> criteria{Name, Signed};
    EXPECT_EQ(buildCondition(criteria, {typed("工程"), range(true)}, true, QStringLiteral("sfkjl.htbh")),
              QStringLiteral("pactinfo.htmc like '%工程%' escape '\\' and pactinfo.htqdrq between '2024-01-01' and '2024-12-31'"));
    EXPECT_EQ(buildCondition(criteria, {typed(" "), range(false)}, true, QStringLiteral("sfkjl.htbh")),
              QStringLiteral("sfkjl.htbh like '%%'"));
    EXPECT_EQ(buildCondition(criteria, {typed(""), range(false)}, false, QString()), QString());
}

TEST(BuildConditionTest, AnArchiveChoiceCountsAgainstTheCatchAllButTheRegistersArchiveBoxDoesNot)
{
    EXPECT_EQ(buildCondition({Name, Archive}, {typed(""), typed("全部")}, true, QStringLiteral("sfkjl.htbh")),
              QStringLiteral("((pactinfo.htsfgd=1) or (pactinfo.htsfgd=0))"));
    EXPECT_EQ(buildCondition({Name, RegisterArchive}, {typed(""), typed("未归档")}, true, QStringLiteral("htbh")),
              QStringLiteral("htbh like '%%' and htsfgd=0"));
    EXPECT_EQ(buildCondition({Name, RegisterArchive}, {typed("工程"), typed("已归档")}, false, QStringLiteral("htbh")),
              QStringLiteral("pactinfo.htmc='工程' and htsfgd=1"));
}

// The summary's criteria dialog, opened from its window's search button.
class SummaryCriteriaDialogTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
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
        script.onModal([fill](QDialog *d) { fill(static_cast<CriteriaDialog *>(d)); });
        test::child<QToolButton>(window.get(), "TBtnSearch")->click();
        QStringList names;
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
    for (int opening = 0; opening < 2; ++opening) {
        search([this](CriteriaDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("frmhtsfkhztj_search"));
            EXPECT_EQ(d->windowTitle(), QStringLiteral("查询"));
            EXPECT_TRUE(test::child<QRadioButton>(d, "Opt1")->isChecked());
            EXPECT_FALSE(test::child<QCheckBox>(d, "Check1")->isChecked());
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
    EXPECT_EQ(byName("工程", false), QStringList{QStringLiteral("O'Brien 工程")});
    EXPECT_EQ(byName("工程", true), QStringList());
    EXPECT_EQ(byName(" O'Brien 工程 ", true), QStringList{QStringLiteral("O'Brien 工程")});
    EXPECT_EQ(byName("", true), (QStringList{QStringLiteral("O'Brien 工程"), QStringLiteral("采购")}));
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(SummaryCriteriaDialogTest, LeavingALookUpBoxPutsTheNameOfTheInitialsSilently)
{
    search([](CriteriaDialog *d) {
        auto *salesperson = test::child<QComboBox>(d, "Cmbywy");
        QFocusEvent leave(QEvent::FocusOut);
        salesperson->setCurrentText(QStringLiteral("zs"));
        QApplication::sendEvent(salesperson, &leave); // the drop-down itself holds the focus
        EXPECT_EQ(salesperson->currentText(), QStringLiteral("张三"));
        auto *category = test::child<QComboBox>(d, "Cmbhtfl");
        category->setCurrentText(QStringLiteral("g'c"));
        QApplication::sendEvent(category, &leave);
        EXPECT_EQ(category->currentText(), QStringLiteral("g'c"));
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
    const CriteriaDialogDesign &(*design)();
    QString (*statement)(const QString &condition);
    const char *catchAll; // the condition with nothing filled
    QDate rangeStart;     // where its date ranges start
};

void PrintTo(const DialogCase &c, std::ostream *os) { *os << c.name; }

template <RecordQuery Q> QString recordStatement(const QString &c)
{
    return recordQueryStatement(Q, ResultLoad::Condition, c).join(QString());
}

const QDate YearStart(QDate::currentDate().year(), 1, 1);
const QDate MonthBack = QDate::currentDate().addDays(-30);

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
        dialog = std::make_unique<CriteriaDialog>(GetParam().design(), [](const QString &) {});
        dialog->show();
    }
    void TearDown() override
    {
        dialog.reset();
        DatabaseTest::TearDown();
    }
    QWidget *control(const Criterion &criterion) const
    {
        return dialog->findChild<QWidget *>(criterion.control);
    }

    std::unique_ptr<CriteriaDialog> dialog;
};

TEST_P(CriteriaDesignTest, OpensWithEveryCriterionLabelledAndEmptyAndSearchesEverythingSoFilled)
{
    const DialogCase &c = GetParam();
    QStringList labels;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labels.append(label->text());
    EXPECT_TRUE(test::child<QRadioButton>(dialog.get(), "Opt1")->isChecked());
    for (const Criterion &criterion : c.design().criteria) {
        SCOPED_TRACE(criterion.control.toStdString());
        QWidget *box = control(criterion);
        ASSERT_NE(box, nullptr);
        if (auto *check = qobject_cast<QCheckBox *>(box)) {
            EXPECT_EQ(check->text(), criterion.label);
            EXPECT_FALSE(check->isChecked());
            EXPECT_EQ(dialog->findChild<ui::DateBox *>(criterion.startPicker)->date(), c.rangeStart);
            EXPECT_EQ(dialog->findChild<ui::DateBox *>(criterion.endPicker)->date(), QDate::currentDate());
            continue;
        }
        EXPECT_TRUE(labels.contains(criterion.label));
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            EXPECT_TRUE(edit->text().isEmpty());
        else
            EXPECT_TRUE(static_cast<QComboBox *>(box)->currentText().isEmpty());
    }
    EXPECT_EQ(dialog->condition(), QLatin1String(c.catchAll));
}

TEST_P(CriteriaDesignTest, EveryCriterionFilledWithQuotesAndPatternCharactersMakesAStatementThatRuns)
{
    const DialogCase &c = GetParam();
    exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('HT-1', 'x')"));
    const QString typed = QStringLiteral(" O'B 5%_\\ ");
    for (const Criterion &criterion : c.design().criteria) {
        QWidget *box = control(criterion);
        if (auto *check = qobject_cast<QCheckBox *>(box))
            check->setChecked(true);
        else if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->setText(typed);
        else if (auto *list = static_cast<QComboBox *>(box); list->isEditable())
            list->setCurrentText(typed);
        else
            list->setCurrentIndex(list->count() - 1);
    }
    for (QRadioButton *way : {test::child<QRadioButton>(dialog.get(), "Opt1"), test::child<QRadioButton>(dialog.get(), "Opt2")}) {
        way->setChecked(true);
        const QString statement = c.statement(dialog->condition());
        SCOPED_TRACE(statement.toStdString());
        EXPECT_NE(statement.indexOf(QStringLiteral("O''B 5")), -1);
        std::unique_ptr<db::Query> rows;
        EXPECT_NO_THROW(rows = select(statement));
        EXPECT_EQ(rows ? rows->recordCount() : -1, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CriteriaDesignTest, ::testing::ValuesIn(Dialogs),
                         [](const ::testing::TestParamInfo<DialogCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

} // namespace
