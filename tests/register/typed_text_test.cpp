// Whatever a user types into the contract editor is stored whole and found again by
// the search bar: NUL, the pattern characters of like and texts longer than 32,767.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/button_edit.h"
#include "register/htgl_add.h"
#include "stats/criteria.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// The editor's controls by object name, as a user finds them.
QLineEdit *box(QWidget *window, const char *name) { return test::child<QLineEdit>(window, name); }
QComboBox *combo(QWidget *window, const char *name) { return test::child<QComboBox>(window, name); }
// Looked up as any QAbstractButton, so push buttons and tool buttons both work.
void click(QWidget *window, const char *name) { test::child<QAbstractButton>(window, name)->click(); }

// Built from the code point, so it can be spliced into the middle or end of a QString.
const QChar Nul(0);
// Each name below has a look-alike added in the test (100元, AxB 工程, 甲方) that a wildcard or a match
// cut short at the NUL would also find.
const QString PercentName = QStringLiteral("100%合格");
const QString UnderscoreName = QStringLiteral("A_B 工程");
const QString NulName = QStringLiteral("甲") + Nul + QStringLiteral("乙");

class TypedTextTest : public test::MainWindowTest
{
protected:
    // Only a status value is needed, because fill picks it in the status drop-down.
    void seed() override { exec(QStringLiteral("insert into htztset(htzt) values ('执行中')")); }

    // Registers the driver first, then triggers the main window's action by object name; the
    // driver gets the modal dialog the action opens, cast to the contract editor.
    void withEditor(const char *command, const std::function<void(Tfrmhtgl_add *)> &driver)
    {
        script.onModal([driver](QDialog *d) { driver(static_cast<Tfrmhtgl_add *>(d)); });
        main->findChild<QAction *>(QLatin1String(command))->trigger();
    }
    // Fixed values for direction, both parties and the seeded status, so saves differ only in
    // number and name.
    static void fill(Tfrmhtgl_add *e, const QString &number, const QString &name)
    {
        box(e, "Edthtbh")->setText(number);
        box(e, "Edthtmc")->setText(name);
        combo(e, "Cmbsflx")->setCurrentText(QStringLiteral("付款"));
        box(e, "Edthtjf")->setText(QStringLiteral("甲方公司"));
        box(e, "Edthtyf")->setText(QStringLiteral("乙方公司"));
        combo(e, "Cmbhtzt")->setCurrentText(QStringLiteral("执行中"));
    }
    // Each call adds one contract, expects the success message naming it, then exits the editor.
    void addThroughEditor(const QString &number, const QString &name)
    {
        withEditor("TBtn_addht", [&](Tfrmhtgl_add *e) {
            fill(e, number, name);
            click(e, "BtnSave");
            EXPECT_EQ(script.lastText(), QStringLiteral("合同〖%1〗信息录入成功！").arg(name));
            click(e, "BtnExit");
        });
    }
    // Searches the name field from the main window's search bar, then reads htmc from each row
    // left in DM->UniQry1, in that query's order.
    QStringList searchNames(const QString &keyword)
    {
        test::child<QComboBox>(main.get(), "Cmbfield")->setCurrentText(QStringLiteral("合同名称"));
        test::child<QLineEdit>(main.get(), "Edtsearch")->setText(keyword);
        test::child<QPushButton>(main.get(), "BtnSearch")->click();
        QStringList names;
        db::DataSet &q = DM->UniQry1;
        for (int r = 0; r < q.recordCount(); ++r)
            names.append(q.value(r, q.fieldIndex(QStringLiteral("htmc"))).toString());
        return names;
    }
    // The contract numbers a statistics criterion on the name finds.
    static QStringList numbersByName(const QString &typed, bool fuzzy)
    {
        // A text criterion on column htmc labelled as the name field; the empty braces leave the
        // remaining members at their defaults.
        const stats::Criterion name{stats::CriterionKind::Text,
                                    QStringLiteral("合同名称："),
                                    QStringLiteral("Edthtmc"),
                                    QStringLiteral("htmc"),
                                    stats::ReferenceList::None,
                                    {},
                                    {},
                                    {}};
        // The returned fragment is appended after where 1=1; with fuzzy set it finds names that
        // contain the text, as the last check of the control-character test shows.
        const QString piece = stats::conditionPiece(name, {typed, false, {}, {}}, fuzzy);
        return selectColumn(QStringLiteral("select htbh from pactinfo where 1=1") + piece + QStringLiteral(" order by htbh"));
    }
};

} // namespace

TEST_F(TypedTextTest, PatternCharactersAndNulAreSavedAndFoundExactly)
{
    addThroughEditor(QStringLiteral("T-1"), PercentName);
    addThroughEditor(QStringLiteral("T-2"), QStringLiteral("100元"));
    addThroughEditor(QStringLiteral("T-3"), UnderscoreName);
    addThroughEditor(QStringLiteral("T-4"), QStringLiteral("AxB 工程"));
    addThroughEditor(QStringLiteral("T-5"), NulName);
    addThroughEditor(QStringLiteral("T-6"), QStringLiteral("甲方"));
    // Read back by number, so the NUL in the middle is shown to survive the save rather than end
    // the value there.
    EXPECT_EQ(selectColumn(QStringLiteral("select htmc from pactinfo where htbh='T-5'")), QStringList{NulName});

    // A lone % or _ must match only the names that hold that character; 100元 and AxB 工程 would also
    // come back if either were taken as a wildcard.
    EXPECT_EQ(searchNames(QStringLiteral("%")), QStringList{PercentName});
    EXPECT_EQ(searchNames(QStringLiteral("_")), QStringList{UnderscoreName});
    // A NUL at the end of the keyword is dropped, as it is from a saved value.
    EXPECT_EQ(searchNames(QStringLiteral("甲") + Nul), (QStringList{NulName, QStringLiteral("甲方")}));
    // The full name with its inner NUL finds only itself, not 甲方.
    EXPECT_EQ(searchNames(NulName), QStringList{NulName});
    // Both names containing 工程, in the order the search returns them.
    EXPECT_EQ(searchNames(QStringLiteral("工程")), (QStringList{UnderscoreName, QStringLiteral("AxB 工程")}));
    // No message shown during the whole test may mention SQL, which an engine error text would.
    for (const QString &text : script.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("SQL"), Qt::CaseInsensitive)) << text.toStdString();
}

// A keyword longer than the engine takes for a like pattern is found, and no English
// from the engine reaches the user.
TEST_F(TypedTextTest, AKeywordOfFortyThousandCharactersIsFound)
{
    // The keyword alone is longer than 32,767 characters, and the stored name has one extra
    // character on either side, so only a contains match finds it.
    const QString keyword = QString(40000, QChar(u'长'));
    const QString name = QStringLiteral("前") + keyword + QStringLiteral("后");
    addThroughEditor(QStringLiteral("K-1"), name);
    addThroughEditor(QStringLiteral("K-2"), QStringLiteral("短名"));
    // Counted after both saves, so any message from the search itself fails the check; only the
    // first 200 characters are printed to keep the output short.
    const qsizetype shown = script.messages.size();
    EXPECT_EQ(searchNames(keyword), QStringList{name});
    EXPECT_EQ(script.messages.size(), shown) << script.lastText().left(200).toStdString();
}

// A name pasted with a tab or control characters around it is saved without them, so a
// criterion (which drops them too) finds it exactly, and so does a fuzzy one past the
// engine's length for a like pattern.
TEST_F(TypedTextTest, ANameSavedWithControlCharactersIsFoundByAnExactCriterion)
{
    // Two control characters before the text (one a tab) and two after it, around the part that
    // must be kept.
    const QString pasted = QStringLiteral("\x01\t工程甲\x1f\x7f");
    withEditor("TBtn_addht", [&](Tfrmhtgl_add *e) {
        fill(e, QStringLiteral("X-1"), pasted);
        click(e, "BtnSave");
        // The success message already names the text with the control characters removed.
        EXPECT_EQ(script.lastText(), QStringLiteral("合同〖工程甲〗信息录入成功！"));
        click(e, "BtnExit");
    });
    // Long enough that the fuzzy criterion's pattern is past the engine's limit for like.
    const QString longName = QString(40000, QChar(u'长')) + QStringLiteral("名");
    addThroughEditor(QStringLiteral("X-2"), longName);
    EXPECT_EQ(selectColumn(QStringLiteral("select htmc from pactinfo where htbh='X-1'")),
              QStringList{QStringLiteral("工程甲")});
    // The pasted text, control characters and all, finds the saved record, so the criterion strips
    // them just as the save did.
    EXPECT_EQ(numbersByName(pasted, false), QStringList{QStringLiteral("X-1")});
    // A different trailing control character also matches, showing the criterion drops it instead
    // of comparing it.
    EXPECT_EQ(numbersByName(QStringLiteral("工程甲\x02"), false), QStringList{QStringLiteral("X-1")});
    // A fuzzy search for the 40,000 repeated characters finds only the long name, not the short
    // pasted one.
    EXPECT_EQ(numbersByName(QString(40000, QChar(u'长')), true), QStringList{QStringLiteral("X-2")});
}

TEST_F(TypedTextTest, ANumberHoldingANulIsTestedForDuplicatesLikeAnyOther)
{
    // The NUL sits in the middle, so a comparison that stopped at it would see only HT.
    const QString number = QStringLiteral("HT") + Nul + QStringLiteral("1");
    addThroughEditor(number, QStringLiteral("第一份"));
    withEditor("TBtn_addht", [&](Tfrmhtgl_add *e) {
        fill(e, number, QStringLiteral("第二份"));
        click(e, "BtnSave");
        // The same number, NUL included, must be refused as a duplicate.
        EXPECT_EQ(script.lastText(), QStringLiteral("合同编号重复，请检查！"));
        // HT is exactly the part before the NUL; accepting it shows the duplicate check compared
        // the whole value.
        box(e, "Edthtbh")->setText(QStringLiteral("HT"));
        click(e, "BtnSave");
        EXPECT_EQ(script.lastText(), QStringLiteral("合同〖第二份〗信息录入成功！"));
        click(e, "BtnExit");
    });
    // Both rows in id order, the first still holding its NUL.
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by id")),
              (QStringList{number, QStringLiteral("HT")}));
}

TEST_F(TypedTextTest, LongRemarksAndMemosAreSavedAndShownWhole)
{
    // 40,001 characters, with a distinct last one, so a value cut anywhere short fails the
    // comparison.
    const QString remark = QString(40000, QChar(u'注')) + QStringLiteral("尾");
    // 50,000 characters plus a newline and a final line, so both the length and the line break are
    // checked.
    const QString content = QString(50000, QChar(u'容')) + QStringLiteral("\n末行");
    withEditor("TBtn_addht", [&](Tfrmhtgl_add *e) {
        fill(e, QStringLiteral("L-1"), QStringLiteral("长合同"));
        box(e, "Edtbz")->setText(remark);
        test::child<QPlainTextEdit>(e, "MeoZynr")->setPlainText(content);
        click(e, "BtnSave");
        EXPECT_EQ(script.lastText(), QStringLiteral("合同〖长合同〗信息录入成功！"));
        click(e, "BtnExit");
    });
    EXPECT_EQ(selectColumn(QStringLiteral("select bz from pactinfo")), QStringList{remark});
    EXPECT_EQ(selectColumn(QStringLiteral("select htzynr from pactinfo")), QStringList{content});

    // Shown again and saved unchanged, nothing is cut on the way back.
    withEditor("Menu_htgl_modify", [&](Tfrmhtgl_add *e) {
        // The modify action reopens the saved contract; both boxes must show the whole values.
        EXPECT_EQ(box(e, "Edtbz")->text(), remark);
        EXPECT_EQ(test::child<QPlainTextEdit>(e, "MeoZynr")->toPlainText(), content);
        click(e, "BtnSave");
        EXPECT_EQ(script.lastText(), QStringLiteral("合同〖长合同〗信息修改成功！"));
        click(e, "BtnExit");
    });
    // Checked again after the unchanged save, so a value cut while being loaded into the box would
    // show here.
    EXPECT_EQ(selectColumn(QStringLiteral("select bz from pactinfo")), QStringList{remark});
}

TEST_F(TypedTextTest, EveryBoxTakesAnyLengthButADeliberateLimitStays)
{
    // Three ways a line edit joins a window: created with its parent, limited and then reparented,
    // and reparented plainly.
    QWidget window;
    auto *child = new QLineEdit(&window); // made with its parent: lifted when polished
    QLineEdit limited;
    // An explicit limit set before the edit joins the window must survive both reparenting and
    // show.
    limited.setMaxLength(10);
    limited.setParent(&window);
    QLineEdit plain;
    plain.setParent(&window); // added later: lifted at once
    // Already raised before show, unlike the child created with its parent, which is only checked
    // once the window is shown.
    EXPECT_GT(plain.maxLength(), 1000000);
    window.show();
    EXPECT_GT(child->maxLength(), 1000000);
    // The deliberate limit of 10 is still in force after show.
    EXPECT_EQ(limited.maxLength(), 10);
}
