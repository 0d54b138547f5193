#pragma once
// A test of one result window: opens it on a member, fills its criteria dialog.
#include "stats/criteria_dialog.h"
#include "stats/result_window.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace polan::test {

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
            static_cast<stats::CriteriaDialog *>(d)->SearchBtn->click();
        });
        window->TBtnSearch->click();
    }

    UiScript script;
    std::unique_ptr<stats::ResultWindow> window;
};

} // namespace polan::test
