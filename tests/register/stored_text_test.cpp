// Text the database cannot store exactly (a lone surrogate) is refused before anything
// is written or searched, naming the field it was typed into; nothing is stored as "?".
#include "app/gsxx.h"
#include "followup/sfkjl_add.h"
#include "refdata/wldwzl_add.h"
#include "register/htgl_add.h"
#include "support/main_window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace polan;

namespace {
// One field to try: the window that holds it, the field and button by object name, the caption the
// refusal must quote, and a query whose result must be the same before and after the click.
struct UnstorableCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>(QWidget *main)> open; // empty: the main window's search bar
    const char *field;
    const char *button;
    const char *caption; // how the refusal names the field
    const char *stored;  // a query whose answer stays as it was
};

// Lets gtest print a case by its name rather than as raw bytes when a test fails.
void PrintTo(const UnstorableCase &c, std::ostream *os) { *os << c.name; }

std::unique_ptr<QWidget> newContract(QWidget *main)
{
    return std::make_unique<Tfrmhtgl_add>(main, ContractEditorMode::New);
}

// Builds an opener that constructs Window from the captured arguments followed by the main window
// as the last argument.
template <typename Window, typename... Args> std::function<std::unique_ptr<QWidget>(QWidget *)> opener(Args... args)
{
    return [args...](QWidget *main) -> std::unique_ptr<QWidget> { return std::make_unique<Window>(args..., main); };
}

// Sets the text the way each widget type takes it; anything neither a plain-text memo nor a combo
// box is treated as a QLineEdit.
void typeInto(QWidget *field, const QString &text)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setCurrentText(text);
    else
        static_cast<QLineEdit *>(field)->setText(text);
}

class UnstorableTextTest : public test::MainWindowTest, public ::testing::WithParamInterface<UnstorableCase>
{
protected:
    // One contract, so each count query starts at one rather than zero, and the status value that
    // contract uses.
    void seed() override
    {
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc, htjf, htyf, htzt) values ('HT-1', '合同', '甲', '乙', '执行中')"));
        exec(QStringLiteral("insert into htztset(htzt) values ('执行中')"));
    }
};
} // namespace

TEST_P(UnstorableTextTest, IsRefusedNamingTheFieldAndNothingIsStored)
{
    const UnstorableCase &c = GetParam();
    const QString stored = QString::fromLatin1(c.stored);
    // Read before anything is typed, so the final comparison shows that the click wrote nothing.
    const QStringList before = selectColumn(stored);
    // An empty opener means the case runs on the main window itself, so nothing new is created and
    // the main window is used instead.
    std::unique_ptr<QWidget> window = c.open ? c.open(main.get()) : nullptr;
    QWidget *shown = window ? window.get() : static_cast<QWidget *>(main.get());
    shown->show();
    auto *field = test::child<QWidget>(shown, c.field);
    // 0xD800 is a high surrogate with no low surrogate after it, so the text is not valid UTF-16
    // and the refusal must name it as U+D800.
    typeInto(field, QStringLiteral("工程") + QChar(0xD800) + QStringLiteral("部"));
    // Cleared so that only messages raised by the click are compared, not any shown while opening
    // the window.
    script.messages.clear();
    test::child<QPushButton>(shown, c.button)->click();
    // Exactly one message is expected, with its placeholder filled by the case's caption.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("“%1”中的字符（U+D800）无法原样保存或比较，请删除后再试！")
                                              .arg(QString::fromUtf8(c.caption))});
    EXPECT_EQ(selectColumn(stored), before);
}

// The last argument names each instantiated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Fields, UnstorableTextTest,
    ::testing::Values(
        UnstorableCase{"contract_name", newContract, "Edthtmc", "BtnSave", "合同名称", "select count(*) from pactinfo"},
        UnstorableCase{"contract_memo", newContract, "MeoZynr", "BtnSave", "合同主要内容", "select count(*) from pactinfo"},
        UnstorableCase{"payment_remark", opener<Tfrmsfkjl_add>(true), "Edtbz", "BtnSave", "备注", "select count(*) from sfkjl"},
        UnstorableCase{"counterparty_name", opener<Tfrmwldwzl_add>(Tfrmwldwzl_add::Mode::Add), "Edtdwmc", "BtnSave",
                       "单位名称", "select count(*) from wldwzl"},
        UnstorableCase{"company", opener<Tfrmgsxx>(), "FrEdt", "SureBtn", "法人代表", "select gs_fr from baseset"},
        UnstorableCase{"search_keyword", {}, "Edtsearch", "BtnSearch", "关键字", "select count(*) from pactinfo"}),
    [](const ::testing::TestParamInfo<UnstorableCase> &paramInfo) { return std::string(paramInfo.param.name); });
