#pragma once
// A test with the main window open and 系统管理员 logged in through the log-in dialog.
// Rows the register should list from the start go in by seed(), before the window opens.
#include "app/login_form.h"
#include "platform/ui/data_grid.h"
#include "register/detail_tabs.h"
#include "register/main.h"
#include "support/own_timers.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace polan::test {

class MainWindowTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        seed();
        script.onModal([](QDialog *d) {
            auto *login = static_cast<LoginForm *>(d);
            test::child<QLineEdit>(login, "PasswordEdt")->setText(QStringLiteral("857"));
            test::child<QPushButton>(login, "SureBtn")->click();
        });
        main = std::make_unique<TfrmMain>();
        main->show();
        stopOwnTimers(main.get());
        script.modalsOpened.clear();
    }
    void TearDown() override
    {
        main.reset();
        DatabaseTest::TearDown();
    }
    virtual void seed() {}

    // The main window's controls, found by name.
    ui::DataGrid *contractGrid() const { return child<ui::DataGrid>(main.get(), "DBGridEh1"); }
    DetailTabs *detailTabs() const { return child<DetailTabs>(main.get(), "PageControl1"); }
    QTreeWidget *categoryTree() const { return child<QTreeWidget>(main.get(), "TreeView1"); }

    UiScript script;
    std::unique_ptr<TfrmMain> main;
};

} // namespace polan::test
