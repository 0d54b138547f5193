// Typed work is never thrown away by a stray key: leaving an editor with input that
// was not saved asks first, whichever way the user leaves; with nothing typed it
// closes at once, and Esc on an open drop-down closes only the drop-down.
#include "app/systemset.h"
#include "followup/htbg_add.h"
#include "followup/htsp_add.h"
#include "followup/htwy_add.h"
#include "followup/htzxqk_add.h"
#include "followup/sfkjl_add.h"
#include "followup/tzsjtx_add.h"
#include "refdata/flat_list_dialog.h"
#include "refdata/htfl.h"
#include "refdata/wldwzl_add.h"
#include "refdata/ybqhinfo_add.h"
#include "register/htgl_add.h"
#include "support/main_window_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace polan;

namespace {
const QString Question = QStringLiteral("录入的内容尚未保存，确实要退出吗？");

struct EditorCase
{
    const char *name;
    std::function<std::unique_ptr<QDialog>(QWidget *main)> open;
    const char *box;  // a box to type into
    const char *exit; // the button that leaves without saving
};

void PrintTo(const EditorCase &c, std::ostream *os) { *os << c.name; }

template <typename Editor, typename... Args> std::function<std::unique_ptr<QDialog>(QWidget *)> opener(Args... args)
{
    return [args...](QWidget *main) -> std::unique_ptr<QDialog> { return std::make_unique<Editor>(args..., main); };
}

std::function<std::unique_ptr<QDialog>(QWidget *)> contractEditor(ContractEditorMode mode)
{
    return [mode](QWidget *main) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmhtgl_add>(main, mode); };
}

enum class Leaving { ExitButton, Escape, CloseBox };

class UnsavedInputTest : public test::MainWindowTest, public ::testing::WithParamInterface<EditorCase>
{
protected:
    void seed() override
    {
        exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('HT-1', '合同')"));
        exec(QStringLiteral("insert into htztset(htzt) values ('执行中'), ('已完成')"));
    }
    std::unique_ptr<QDialog> opened()
    {
        std::unique_ptr<QDialog> editor = GetParam().open(main.get());
        editor->show();
        return editor;
    }
    void leave(QDialog *editor, Leaving how)
    {
        switch (how) {
        case Leaving::ExitButton:
            test::child<QPushButton>(editor, GetParam().exit)->click();
            break;
        case Leaving::Escape:
            QTest::keyClick(test::child<QLineEdit>(editor, GetParam().box), Qt::Key_Escape);
            break;
        case Leaving::CloseBox:
            editor->close();
            break;
        }
    }
};
} // namespace

TEST_P(UnsavedInputTest, LeavingWithTypedInputAsksAndNothingTypedClosesAtOnce)
{
    for (const Leaving how : {Leaving::ExitButton, Leaving::Escape, Leaving::CloseBox}) {
        SCOPED_TRACE(int(how));
        std::unique_ptr<QDialog> editor = opened();
        leave(editor.get(), how);
        EXPECT_FALSE(editor->isVisible()) << "nothing typed";
        EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();

        editor = opened();
        auto *box = test::child<QLineEdit>(editor.get(), GetParam().box);
        QTest::keyClicks(box, QStringLiteral("12"));
        script.answer(ui::No);
        leave(editor.get(), how);
        ASSERT_EQ(script.texts(), QStringList{Question});
        EXPECT_EQ(script.messages[0].icon, ui::Icon::Question);
        EXPECT_EQ(script.messages[0].buttons, ui::Yes | ui::No);
        EXPECT_TRUE(editor->isVisible()) << "kept on No";
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("12")));

        script.answer(ui::Yes);
        leave(editor.get(), how);
        EXPECT_EQ(script.texts(), QStringList(2, Question));
        EXPECT_FALSE(editor->isVisible()) << "left on Yes";
        script.messages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, UnsavedInputTest,
    ::testing::Values(EditorCase{"contract", contractEditor(ContractEditorMode::New), "Edthtmc", "BtnExit"},
                      EditorCase{"contract_modified", contractEditor(ContractEditorMode::Modify), "Edthtmc", "BtnExit"},
                      EditorCase{"payment", opener<Tfrmsfkjl_add>(true), "Edtbz", "BtnExit"},
                      EditorCase{"execution", opener<Tfrmhtzxqk_add>(true), "Edtzxjd", "BtnExit"},
                      EditorCase{"change", opener<Tfrmhtbg_add>(true), "Edtbz", "BtnExit"},
                      EditorCase{"breach", opener<Tfrmhtwy_add>(true), "Edtbz", "BtnExit"},
                      EditorCase{"claim", opener<Tfrmhtsp_add>(true), "Edtbz", "BtnExit"},
                      EditorCase{"notice", opener<Tfrmtzsjtx_add>(true), "Edttzmc", "Btnclose"},
                      EditorCase{"counterparty", opener<Tfrmwldwzl_add>(Tfrmwldwzl_add::Mode::Add), "Edtdwmc", "BtnExit"},
                      EditorCase{"flat_list", opener<FlatListDialogOf<FlatList::Htzt>>(true), "Edthtzt", "BtnExit"},
                      EditorCase{"postcode", opener<Tfrmybqhinfo_add>(Tfrmybqhinfo_add::Mode::Add), "ShengEdt", "BitBtn2"},
                      EditorCase{"system_parameters",
                                 [](QWidget *main) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<Tfrmsystemset>(main);
                                 },
                                 "Edtsoftname", "BitBtn2"},
                      EditorCase{"category_node",
                                 [](QWidget *main) -> std::unique_ptr<QDialog> {
                                     auto *tree = new Tfrmhtfl(Pick{}, main); // the main window keeps it
                                     return std::make_unique<Tfrmhtfl_add>(*tree, true);
                                 },
                                 "Edthtflmc", "BtnExit"}),
    [](const ::testing::TestParamInfo<EditorCase> &paramInfo) { return std::string(paramInfo.param.name); });

namespace {
class ContractEditorKeysTest : public test::MainWindowTest
{
protected:
    void seed() override { exec(QStringLiteral("insert into htztset(htzt) values ('执行中'), ('已完成')")); }
};
} // namespace

// Esc on an open drop-down closes the list and leaves the filled-in editor alone; a
// saved contract counts as nothing typed.
TEST_F(ContractEditorKeysTest, EscOnAnOpenDropDownKeepsTheEditorAndASavedFormClosesAtOnce)
{
    Tfrmhtgl_add editor(main.get(), ContractEditorMode::New);
    editor.show();
    test::child<QLineEdit>(&editor, "Edthtbh")->setText(QStringLiteral("HT-9"));
    test::child<QLineEdit>(&editor, "Edthtmc")->setText(QStringLiteral("工程"));
    auto *status = test::child<QComboBox>(&editor, "Cmbhtzt");
    status->setFocus();
    status->showPopup();
    ASSERT_TRUE(status->view()->isVisible());
    QTest::keyClick(status->view(), Qt::Key_Escape);
    EXPECT_FALSE(status->view()->isVisible());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::child<QLineEdit>(&editor, "Edthtmc")->text(), QStringLiteral("工程"));

    for (const char *name : {"Edthtjf", "Edthtyf"})
        test::child<QLineEdit>(&editor, name)->setText(QStringLiteral("单位"));
    test::child<QComboBox>(&editor, "Cmbsflx")->setCurrentText(QStringLiteral("付款"));
    test::child<QPushButton>(&editor, "BtnSave")->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("合同〖工程〗信息录入成功！")});
    QTest::keyClick(test::child<QLineEdit>(&editor, "Edthtmc"), Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(script.messages.size(), 1);
}
