/*
 * Drives the payment summary's criteria dialog directly to check how a ticked date range validates
 * what was typed into its start box. The dialog gets a search callback that records each condition
 * it is handed. SetUp builds and shows the dialog, then looks up the tick box and the two date
 * boxes by object name. The test clicks search three times in a row, and each step relies on the
 * state the step before left behind.
 */
#include "platform/ui/date_box.h"
#include "stats/criteria_dialog.h"
#include "stats/criteria_members.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {

class CriteriaDatesTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // The callback appends every condition, so an empty list proves that no search ran. The
        // one-statement list it returns is never inspected.
        dialog = std::make_unique<CriteriaDialog>(paymentSummaryCriteria(), [this](const QString &condition) {
            conditions.append(condition);
            return QStringList{QStringLiteral("select 1")};
        });
        dialog->show();
        ticked = test::child<QCheckBox>(dialog.get(), "Check1");
        from = test::child<ui::DateBox>(dialog.get(), "DTP1");
        to = test::child<ui::DateBox>(dialog.get(), "DTP2");
    }
    void TearDown() override
    {
        // The dialog is reset before the database fixture's own teardown, so it never outlives it.
        dialog.reset();
        test::DatabaseTest::TearDown();
    }

    test::UiScript script;
    std::unique_ptr<CriteriaDialog> dialog;
    QStringList conditions; // what each search handed to its statement
    QCheckBox *ticked = nullptr;
    ui::DateBox *from = nullptr;
    ui::DateBox *to = nullptr;
};

TEST_F(CriteriaDatesTest, ATickedRangeTakesTypedFormsAndRefusesTextThatIsNoDate)
{
    ticked->setChecked(true);
    // February 30 does not exist, so this text is refused even though it has the year-month-day
    // shape.
    from->setText(QStringLiteral("2024-02-30"));
    test::child<QPushButton>(dialog.get(), "SearchBtn")->click();
    test::expectMessages(script,
                         {{QStringLiteral("合同签订日期（起）中的“2024-02-30”不是有效的日期！请按“年-月-日”填写，例如 "
                                          "2026-12-31。"),
                           QStringLiteral("提示"), ui::Icon::Warning}});
    EXPECT_TRUE(conditions.isEmpty()); // nothing searched
    // After the refusal, focus goes to the start box's inner line edit so the text can be
    // corrected there.
    EXPECT_EQ(dialog->focusWidget(), from->lineEdit());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // Cleared so that the next check sees only what the following click raises.
    script.messages.clear();
    ticked->setChecked(false); // an unticked range is not used, so not checked
    test::child<QPushButton>(dialog.get(), "SearchBtn")->click();
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(conditions.size(), 1);
    // The range's column must not appear at all once the box is unticked.
    EXPECT_FALSE(conditions[0].contains(QStringLiteral("htqdrq")));

    ticked->setChecked(true);
    from->setText(QStringLiteral("2024/1/1"));
    // Slash and digits-only forms are accepted and normalised. 2024/1/1 becomes 2024-01-01,
    // 20240630 becomes 2024-06-30, and the start box is rewritten to the normal form.
    to->setText(QStringLiteral("20240630"));
    test::child<QPushButton>(dialog.get(), "SearchBtn")->click();
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(conditions.size(), 2);
    EXPECT_TRUE(conditions[1].contains(QStringLiteral("htqdrq between '2024-01-01' and '2024-06-30'")))
        << conditions[1].toStdString();
    EXPECT_EQ(from->text(), QStringLiteral("2024-01-01"));
}

} // namespace
