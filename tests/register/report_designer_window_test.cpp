// The window "报表设计": its list, its refusals, design on the chosen template and a
// preview as the print command makes it, for which no print right is needed.
#include "app/vmdata.h"
#include "platform/report/design_document.h"
#include "platform/report/design_properties.h"
#include "platform/report/report_designer.h"
#include "platform/report/report_file.h"
#include "platform/report/report_preview.h"
#include "platform/shell/program_folder.h"
#include "register/contract_report_list.h"
#include "support/crafted_relations.h"
#include "support/expected_messages.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::report;
using polan::test::child;

namespace {

// A text object 60 wide and 8 high at the top of its band, starting at left; the expression holds
// field references written as [link."column"].
ReportObject textAt(const QString &name, const QString &expression, double left)
{
    ReportObject o;
    o.name = name;
    o.text = expression;
    o.geometry = QRectF(left, 0, 60, 8);
    return o;
}

// The contract with its payments: a title naming the contract, a row per payment.
ReportTemplate paymentsTemplate()
{
    ReportTemplate t;
    t.bands.append(
        Band{"title", BandKind::ReportTitle, 12, {}, {textAt("Meo_title", "收付款记录 [RMDBDataSet1.\"htbh\"]", 0)}});
    // The master data band is 8 high and repeats once per row of RMDBDataSet2, printing each
    // payment's sfbh and sjje side by side, 70 apart.
    t.bands.append(
        Band{"rows",
             BandKind::MasterData,
             8,
             "RMDBDataSet2",
             {textAt("Meo_sfbh", "[RMDBDataSet2.\"sfbh\"]", 0), textAt("Meo_sjje", "[RMDBDataSet2.\"sjje\"]", 70)}});
    return t;
}

// ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on, with the
// failure recorded.
void writeTemplate(const char *file, const ReportTemplate &t)
{
    QDir().mkpath(programFolder() + "report");
    ASSERT_TRUE(saveTemplate(t, programFolder() + "report/" + file));
}

class ReportDesignerWindowTest : public test::MainWindowTest
{
protected:
    void seed() override
    {
        // Two contracts with one payment each, so a preview can be checked to show the current
        // contract's payment and not the other one.
        exec("insert into pactinfo(htbh, htmc) values ('HT-001', '钢材采购'), ('HT-002', '水泥采购')");
        exec("insert into sfkjl(htbh, sfbh, sjje) values ('HT-001', 'SF-1', 1200.5), ('HT-002', 'SF-9', 99)");
    }
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        // Written after the base SetUp over the file behind 当前合同及收付款记录, so every test starts from
        // this known template.
        writeTemplate("CurrentHt_Sfkinfo.rmf", paymentsTemplate());
        window = std::make_unique<Tfrmreportdesigner>(main.get());
    }
    void TearDown() override
    {
        window.reset(); // before the main window, its parent
        test::MainWindowTest::TearDown();
    }
    QListWidget *reports() { return child<QListWidget>(window.get(), "ListBox1"); }
    QPushButton *button(const char *name) { return child<QPushButton>(window.get(), name); }
    void click(const char *name) { button(name)->click(); }
    // Exactly one item must carry the caption; setting it current stands in for a user's choice
    // without a mouse.
    void choose(const QString &caption)
    {
        const auto items = reports()->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        reports()->setCurrentItem(items.first());
    }
    // Previews the chosen report and returns the first page's text.
    QString previewText()
    {
        QString text;
        // The handler runs when the preview opens inside the click, so the text is read before
        // click() returns.
        script.onModal([&](QDialog *d) { text = static_cast<ReportPreview *>(d)->prepared().pageText(0); });
        click("BtnPreview");
        return text;
    }
    // The main window's current contract; tests derive their expected texts from it instead of
    // assuming which seeded contract is current.
    QString currentContract() { return DM->UniQry1.field("htbh").asString(); }

    std::unique_ptr<Tfrmreportdesigner> window;
};

TEST_F(ReportDesignerWindowTest, ListsTheNineReportsAndOpensFromItsCommand)
{
    const QStringList expected{"当前合同详单",       "当前合同及收付款记录", "当前合同及执行情况",
                               "当前合同及变更情况", "当前合同及违约情况",   "当前合同及索赔情况",
                               "合同资料列表",       "合同样式一",           "合同样式二"};
    QStringList listed;
    for (int i = 0; i < reports()->count(); ++i)
        listed.append(reports()->item(i)->text());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(window->windowTitle(), "报表设计");
    EXPECT_EQ(button("BtnDesigner")->text(), "设计报表(&D)");
    EXPECT_EQ(button("BtnPreview")->text(), "报表预览(&P)");
    EXPECT_EQ(button("BtnExit")->text(), "退出(&X)");

    // The dialog is closed by its own exit button, so runCommand returns; the run shows it was
    // opened modally and, with no message, that the default operator holds the right.
    script.onModal([](QDialog *d) { child<QPushButton>(d, "BtnExit")->click(); });
    main->runCommand("Menu_Print_ModifyPrintPage");
    EXPECT_EQ(script.modalsOpened, QStringList{"frmreportdesigner"});
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(ReportDesignerWindowTest, EscAndTheExitButtonClose)
{
    // The same window is shown twice, closed once by Esc and once by BtnExit; each way must leave
    // it hidden.
    for (const bool byKey : {true, false}) {
        window->show();
        if (byKey)
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            click("BtnExit");
        EXPECT_FALSE(window->isVisible()) << (byKey ? "Esc" : "BtnExit");
    }
}

TEST_F(ReportDesignerWindowTest, TheCommandNeedsItsRight)
{
    // Only htprint_report_set is cleared, and that alone makes the command refuse: no window
    // opens, just one information message.
    exec("update operator set htprint_report_set=0 where czy='系统管理员'");
    main->runCommand("Menu_Print_ModifyPrintPage");
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    test::expectMessages(script, {{"对不起，您没有这个权限！", "提示", ui::Icon::Information}});
}

TEST_F(ReportDesignerWindowTest, BothButtonsAskForAReportFirst)
{
    // Shown and focused, as the user meets it: the list takes the focus first.
    window->show();
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    // Waiting for activation makes the focus check meaningful, since focus is only given to an
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(reports()->hasFocus());
    // With the list focused but no item current, each button refuses with its own wording, in
    // click order, and opens nothing.
    click("BtnDesigner");
    click("BtnPreview");
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    test::expectMessages(script, {{"请在列表内选择要设计的报表！", "提醒", ui::Icon::Information},
                                  {"请在列表内选择要预览的报表！", "提醒", ui::Icon::Information}});

    // A row the user clicks is the one previewed.
    script.messages.clear();
    const QRect row = reports()->visualItemRect(reports()->findItems("当前合同及收付款记录", Qt::MatchExactly).first());
    // A real mouse click on the row's centre, so the choice goes through the view as a user's
    // would rather than through setCurrentItem.
    QTest::mouseClick(reports()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(previewText().contains("收付款记录 " + currentContract()));
    EXPECT_EQ(script.modalsOpened, QStringList{"ReportPreview"});
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
}

TEST_F(ReportDesignerWindowTest, PreviewNeedsNoPrintRightAndShowsOnlyTheCurrentContract)
{
    QStringList rights;
    // The nine per-report print rights, cleared in one update; the preview must still open.
    for (const char *r : {"htprint_dqht", "htprint_dqht_sfkjl", "htprint_dqht_zxqk", "htprint_dqht_bgqk",
                          "htprint_dqht_wyqk", "htprint_dqht_spqk", "htprint_htzlinfo", "htprint_htys1", "htprint_htys2"})
        rights.append(QString::fromLatin1(r) + "=0");
    exec("update operator set " + rights.join(", ") + " where czy='系统管理员'");

    choose("当前合同及收付款记录");
    const QString shown = previewText();
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(script.modalsOpened, QStringList{"ReportPreview"});
    // The other contract is derived from the current one, so the checks hold whichever contract is
    // current.
    const QString other = currentContract() == "HT-001" ? "HT-002" : "HT-001";
    EXPECT_TRUE(shown.contains("收付款记录 " + currentContract())) << shown.toStdString();
    EXPECT_TRUE(shown.contains(currentContract() == "HT-001" ? "SF-1" : "SF-9")) << shown.toStdString();
    // Neither the other contract's number nor its payment may appear: the preview is limited to
    // the current contract.
    EXPECT_FALSE(shown.contains(other)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(currentContract() == "HT-001" ? "SF-9" : "SF-1")) << shown.toStdString();
}

TEST_F(ReportDesignerWindowTest, ADesignSavedIsWhatTheNextPreviewAndPrintShow)
{
    choose("当前合同及收付款记录");
    // Runs inside the designer dialog opened by BtnDesigner; ASSERT_NE there leaves only the
    // handler.
    script.onModal([](QDialog *d) {
        auto *designer = qobject_cast<ReportDesigner *>(d);
        ASSERT_NE(designer, nullptr);
        EXPECT_TRUE(designer->windowTitle().contains("CurrentHt_Sfkinfo.rmf"));
        // The field chooser knows every link's columns although no query was opened for it.
        DesignProperties *panel = child<DesignProperties>(designer, "DesignProperties");
        // Six links are offered; RMDBDataSet2 lists sjje and RMDBDataSet6 lists spbh, each shown
        // with its caption.
        EXPECT_EQ(test::child<QComboBox>(panel, "CmbLink")->count(), 6);
        test::child<QComboBox>(panel, "CmbLink")->setCurrentText("RMDBDataSet2");
        EXPECT_FALSE(
            test::child<QListWidget>(panel, "LstColumns")->findItems("实际金额（sjje）", Qt::MatchExactly).isEmpty());
        test::child<QComboBox>(panel, "CmbLink")->setCurrentText("RMDBDataSet6");
        EXPECT_FALSE(
            test::child<QListWidget>(panel, "LstColumns")->findItems("索赔编号（spbh）", Qt::MatchExactly).isEmpty());

        DesignDocument *document = designer->document();
        // Band 0, object 0 is the title text; its expression is replaced to print htmc instead of
        // htbh.
        document->select({{0, 0}});
        document->setText("付款清单 [RMDBDataSet1.\"htmc\"]");
        // Saving writes the file before accept closes the designer, so the preview and print that
        // follow read the new design.
        designer->action("ActSave")->trigger();
        designer->accept();
    });
    click("BtnDesigner");
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();

    // The expected title follows the current contract's htmc as seeded.
    const QString expected = currentContract() == "HT-001" ? "付款清单 钢材采购" : "付款清单 水泥采购";
    const QString shown = previewText();
    EXPECT_TRUE(shown.contains(expected)) << shown.toStdString();

    // The menu's print reads the same file again.
    QString printed;
    script.onModal([&](QDialog *d) { printed = static_cast<ReportPreview *>(d)->prepared().pageText(0); });
    // The menu's print command for this report opens its own preview, reading the template file
    // again.
    main->runCommand("Menu_Print_HtAndSfkinfo");
    EXPECT_TRUE(printed.contains(expected)) << printed.toStdString();
}

// The designer's 预览 shows what is being edited over the rows 报表预览 prints, not over
// the designer's links that carry only columns.
TEST_F(ReportDesignerWindowTest, TheDesignersPreviewShowsTheUnsavedDesignWithItsData)
{
    choose("当前合同及收付款记录");
    QString shown;
    // Two handlers are queued: this one runs in the designer, the next one in the preview that
    // ActPreview opens from inside it.
    script.onModal([](QDialog *d) {
        auto *designer = static_cast<ReportDesigner *>(d);
        designer->document()->select({{0, 0}});
        designer->document()->setText("未保存的付款清单 [RMDBDataSet1.\"htmc\"]");
        designer->action("ActPreview")->trigger();
        // Undo puts the saved text back in the document before the designer closes, and nothing is
        // saved, so the file keeps its text.
        designer->document()->undoStack()->undo();
        designer->accept();
    });
    script.onModal([&](QDialog *d) { shown = static_cast<ReportPreview *>(d)->prepared().pageText(0); });
    click("BtnDesigner");
    EXPECT_EQ(script.modalsOpened, (QStringList{"ReportDesigner", "ReportPreview"}));
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
    const bool first = currentContract() == "HT-001";
    EXPECT_TRUE(shown.contains(first ? "未保存的付款清单 钢材采购" : "未保存的付款清单 水泥采购")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(first ? "SF-1" : "SF-9")) << shown.toStdString();
    // 1200.5 and 99 are the seeded sjje amounts, so the detail rows come from the current
    // contract's payments.
    EXPECT_TRUE(shown.contains(first ? "1200.5" : "99")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(first ? "SF-9" : "SF-1")) << shown.toStdString();
    // Previewing saved nothing.
    EXPECT_EQ(loadTemplate(programFolder() + "report/CurrentHt_Sfkinfo.rmf").bands.at(0).objects.at(0).text,
              "收付款记录 [RMDBDataSet1.\"htbh\"]");
}

TEST_F(ReportDesignerWindowTest, TheFieldChooserShowsCaptionsBesideColumnNames)
{
    // zdy1 gets a caption in zdsz, so the chooser shows that caption, while zdy2 keeps the default
    // 自定义2.
    exec("update zdsz set new_name='项目代码' where zd='zdy1'");
    choose("合同资料列表");
    QStringList shown;
    QString chosen;
    script.onModal([&](QDialog *d) {
        DesignProperties *panel = child<DesignProperties>(d, "DesignProperties");
        test::child<QComboBox>(panel, "CmbLink")->setCurrentText("RMDBDataSet1");
        for (int i = 0; i < test::child<QListWidget>(panel, "LstColumns")->count(); ++i)
            shown.append(test::child<QListWidget>(panel, "LstColumns")->item(i)->text());
        const auto items = test::child<QListWidget>(panel, "LstColumns")->findItems("甲方负责人（htjf_fzr）", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        test::child<QListWidget>(panel, "LstColumns")->setCurrentItem(items.first());
        // The chosen field is inserted as a reference by column name, not by caption.
        chosen = panel->chosenField();
    });
    click("BtnDesigner");
    for (const char *expected : {"签订日期（htqdrq）", "合同编号（htbh）", "项目代码（zdy1）", "自定义2（zdy2）"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << ": " << shown.join('|').toStdString();
    // What the chooser inserts is still the column's name.
    EXPECT_EQ(chosen, "[RMDBDataSet1.\"htjf_fzr\"]");
}

TEST_F(ReportDesignerWindowTest, AMissingTemplateOpensAnEmptyDesignSavedUnderItsName)
{
    // With the file gone the designer opens with no bands, and saving creates the file under the
    // same name.
    QFile::remove(programFolder() + "report/Htys2.rmf");
    choose("合同样式二");
    script.onModal([](QDialog *d) {
        auto *designer = static_cast<ReportDesigner *>(d);
        EXPECT_TRUE(designer->document()->layout().bands.isEmpty());
        designer->document()->addBand(BandKind::ReportTitle);
        designer->action("ActSave")->trigger();
    });
    click("BtnDesigner");
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(loadTemplate(programFolder() + "report/Htys2.rmf").bands.size(), 1);
}

// A template file that is there but cannot be read: the designer asks before it opens
// an empty design that saving would put in the file's place.
TEST_F(ReportDesignerWindowTest, ADamagedTemplateIsNotDesignedOverUnasked)
{
    const QString path = programFolder() + "report/CurrentHt_Sfkinfo.rmf";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The valid file's bytes are kept, so a truncated copy can be written below.
    const QByteArray whole = file.readAll();
    file.close();
    // The message must name the file, point to the report/delivered folder to copy it from, and
    // end with the question.
    const QString named = "报表模板文件“" + QDir::toNativeSeparators(path) + "”无法读取：";
    const QString restore = "请把程序文件夹“" + QDir::toNativeSeparators(programFolder() + "report/delivered")
                            + "”中的同名文件复制到“";
    const QString question = "\n\n是否打开一个空白的设计？保存后该文件将被替换。";
    // Two damaged forms: an empty file and the first half of the valid one.
    for (const QByteArray &damaged : {QByteArray(), whole.left(whole.size() / 2)}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        script.messages.clear();
        // Answering No opens no designer and leaves the damaged file byte for byte as it was.
        script.answer(ui::No);
        choose("当前合同及收付款记录");
        click("BtnDesigner");
        EXPECT_TRUE(script.modalsOpened.isEmpty()) << damaged.size();
        ASSERT_EQ(script.messages.size(), 1);
        const QString asked = script.messages.first().text;
        EXPECT_TRUE(asked.startsWith(named) && asked.contains(restore) && asked.endsWith(question)) << asked.toStdString();
        EXPECT_EQ(script.messages.first().caption, "提示");
        EXPECT_EQ(script.messages.first().buttons, ui::Yes | ui::No);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), damaged) << "the damaged file is left as it was";
        file.close();
    }

    // Asked and answered yes, the user gets the empty design.
    script.messages.clear();
    script.answer(ui::Yes);
    bool empty = false;
    // Answering Yes opens the empty design; reject closes it without saving, after the same single
    // question.
    script.onModal([&empty](QDialog *d) {
        empty = static_cast<ReportDesigner *>(d)->document()->layout().bands.isEmpty();
        d->reject();
    });
    click("BtnDesigner");
    EXPECT_EQ(script.modalsOpened, QStringList{"ReportDesigner"});
    EXPECT_TRUE(empty);
    EXPECT_EQ(script.messages.size(), 1);
}

// A template with half a master/detail relation is damaged wherever the list reads it:
// its preview is refused, and the designer asks before it opens an empty design.
TEST_F(ReportDesignerWindowTest, ATemplateWithHalfARelationIsRefusedByPreviewAndDesigner)
{
    const QString path = programFolder() + "report/CurrentHt_Sfkinfo.rmf";
    // Each crafted half relation is tried with both buttons; each time only one message appears,
    // and it ends with the question only for the designer.
    for (const test::CraftedRelation &c : test::HalfRelationTemplates)
        for (const char *button : {"BtnPreview", "BtnDesigner"}) {
            ASSERT_TRUE(test::putCraftedTemplate(c, path));
            script.messages.clear();
            // No is answered, so the designer path opens nothing either.
            script.answer(ui::No);
            choose("当前合同及收付款记录");
            click(button);
            EXPECT_TRUE(script.modalsOpened.isEmpty()) << button;
            ASSERT_EQ(script.messages.size(), 1) << button;
            const QString said = script.messages.first().text;
            // The message names the file and the crafted template's reason.
            const QString named = "报表模板文件“" + QDir::toNativeSeparators(path) + "”无法读取：" + c.why + "。";
            EXPECT_TRUE(said.startsWith(named)) << said.toStdString();
            EXPECT_EQ(said.endsWith("是否打开一个空白的设计？保存后该文件将被替换。"), button == QString("BtnDesigner"))
                << said.toStdString();
        }
}

// A template whose relation key names no field of the print queries: its preview is
// refused as damaged; the designer opens it so the key can be chosen again, and until
// then neither previews nor saves it.
TEST_F(ReportDesignerWindowTest, ATemplateWhoseKeyNamesNoFieldIsRefusedByPreviewAndHeldByTheDesigner)
{
    const QString path = programFolder() + "report/CurrentHt_Sfkinfo.rmf";
    for (const test::CraftedRelation &c : test::UnknownKeyTemplates) {
        ASSERT_TRUE(test::putCraftedTemplate(c, path));
        script.messages.clear();
        choose("当前合同及收付款记录");
        click("BtnPreview");
        EXPECT_TRUE(script.modalsOpened.isEmpty()) << c.fixture;
        ASSERT_EQ(script.messages.size(), 1) << c.fixture;
        const QString named = "报表模板文件“" + QDir::toNativeSeparators(path) + "”无法读取：" + c.why + "。";
        EXPECT_TRUE(script.messages.first().text.startsWith(named)) << script.messages.first().text.toStdString();

        script.messages.clear();
        // The first preview and save are both refused with the same message; after the key is
        // chosen again the preview opens and the save writes.
        script.onModal([](QDialog *d) {
            auto *designer = static_cast<ReportDesigner *>(d);
            designer->action("ActPreview")->trigger();
            designer->action("ActSave")->trigger();
            designer->document()->setBandRelation(1, "htbh", "htbh"); // chosen again, it previews and saves
            designer->action("ActPreview")->trigger();
            designer->action("ActSave")->trigger();
            designer->accept();
        });
        // An empty handler for the preview that the second ActPreview opens.
        script.onModal([](QDialog *) {});
        // The crafted template's serialized form, compared after the designer has saved.
        const QByteArray crafted = templateToJson(loadTemplate(path));
        click("BtnDesigner");
        EXPECT_EQ(script.modalsOpened, (QStringList{"ReportDesigner", "ReportPreview"})) << c.fixture;
        EXPECT_EQ(script.texts(),
                  QStringList(2, QString::fromUtf8(c.why) + "。请在该区域重新选择主数据字段和明细关联字段。"));
        EXPECT_NE(templateToJson(loadTemplate(path)), crafted);
        EXPECT_EQ(loadTemplate(path).bands.at(1).masterKey, "htbh");
        // modalsOpened is cleared for the next crafted template; messages are cleared at the top
        // of each iteration.
        script.modalsOpened.clear();
    }
}

// Seeds no contracts, so the previews have nothing to show.
class EmptyRegisterTest : public ReportDesignerWindowTest
{
protected:
    void seed() override {}
};

// One refused preview: name becomes the test's suffix, report is the list caption, text the
// expected message.
struct Refusal
{
    const char *name;
    const char *report;
    const char *text;
};

// Makes gtest print a parameter by its name alone.
void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

class PreviewRefusalTest : public EmptyRegisterTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(PreviewRefusalTest, NothingToPreviewIsSaid)
{
    choose(QString::fromUtf8(GetParam().report));
    click("BtnPreview");
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    test::expectMessages(script, {{QString::fromUtf8(GetParam().text), "提示", ui::Icon::Information}});
}

// The current contract and style one share a refusal text; the contract list has its own.
INSTANTIATE_TEST_SUITE_P(EmptyRegister, PreviewRefusalTest,
                         ::testing::Values(Refusal{"CurrentContract", "当前合同详单", "表格内没有要预览的当前合同信息！"},
                                           Refusal{"StyleOne", "合同样式一", "表格内没有要预览的当前合同信息！"},
                                           Refusal{"ContractList", "合同资料列表", "没有要预览的合同数据！"}),
                         [](const ::testing::TestParamInfo<Refusal> &paramInfo) {
                             // gtest uses this as the test name's suffix, so each name must be
                             // unique and made only of letters, digits and underscores.
                             return std::string(paramInfo.param.name);
                         });

} // namespace
