#pragma once
// A test with the main window open and 系统管理员 logged in through the log-in dialog.
// Rows the register should list from the start go in by seed(), before the window opens.
#include "app/login_form.h"
#include "register/main.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QLineEdit>
#include <QPushButton>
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
        script.modalsOpened.clear();
    }
    void TearDown() override
    {
        main.reset();
        DatabaseTest::TearDown();
    }
    virtual void seed() {}

    UiScript script;
    std::unique_ptr<TfrmMain> main;
};

} // namespace polan::test
