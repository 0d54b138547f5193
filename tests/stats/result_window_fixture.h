#pragma once
// A test of one result window: opens it on a member, fills its criteria dialog.
#include "stats/criteria_dialog.h"
#include "stats/payment_summaries.h"
#include "stats/record_queries.h"
#include "stats/result_window.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

namespace polan::test {

// The members as functions, for tables of cases.
template <stats::PaymentSummary S> const stats::ResultWindowMember &summary() { return stats::paymentSummaryMember(S); }
template <stats::RecordQuery Q> const stats::ResultWindowMember &query() { return stats::recordQueryMember(Q); }

// The window's radio of the member's first (0) or second (1) choice.
inline QRadioButton *choice(stats::ResultWindow *window, int radio)
{
    auto *button = window->findChild<QRadioButton *>(window->member().radios[radio].objectName);
    if (!button)
        ADD_FAILURE() << "no radio " << radio << " in " << window->objectName().toStdString();
    return button;
}

class ResultWindowFixture : public DatabaseTest
{
protected:
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    stats::ResultWindow &openWindow(const stats::ResultWindowMember &member)
    {
        window = std::make_unique<stats::ResultWindow>(member);
        window->show();
        return *window;
    }
    // Opens the window's criteria dialog, lets fill set it and searches.
    void searchWith(const std::function<void(stats::CriteriaDialog *)> &fill)
    {
        script.onModal([fill](QDialog *d) {
            fill(static_cast<stats::CriteriaDialog *>(d));
            test::child<QPushButton>(d, "SearchBtn")->click();
        });
        test::child<QToolButton>(window.get(), "TBtnSearch")->click();
    }

    UiScript script;
    std::unique_ptr<stats::ResultWindow> window;
};

} // namespace polan::test
