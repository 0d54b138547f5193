// The operations the power-cut test replays, each run through the program's windows in
// a process of its own with the recorder preloaded (see power_loss_main.cpp). Recording
// starts once the register is set up and the main window open; the program's success
// message puts a mark in the log.
#include "app/databackup.h"
#include "app/datarestore.h"
#include "app/vmdata.h"
#include "platform/report/report.h"
#include "platform/shell/desktop.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/save_file.h"
#include "register/ht_in_excel.h"
#include "register/htgl_add.h"
#include "stats/httjfx.h"
#include "support/import_workbooks.h"
#include "support/main_window_fixture.h"
#include "support/scoped_variable.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <dlfcn.h>

using namespace polan;
using namespace polan::test;

namespace {
// The recorder's entry points; absent unless it is preloaded.
template <typename Function> Function *recorderCall(const char *name)
{
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}

void click(QWidget *window, const char *name) { child<QPushButton>(window, name)->click(); }

class RecordedOperation : public MainWindowTest
{
protected:
    void seed() override
    {
        exec(QStringLiteral("insert into htztset(htzt) values ('执行中')"));
        for (int i = 1; i <= 120; ++i)
            exec(QStringLiteral("insert into pactinfo(htbh, htmc, htje, sfklx, htzt, htjf, htyf) "
                                "values ('HT-%1', '合同%1', %1, '付款', '执行中', '甲', '乙')")
                     .arg(i, 3, 10, QLatin1Char('0')));
    }
    void TearDown() override
    {
        if (auto *stop = recorderCall<void()>("polan_record_stop"))
            stop();
        ui::setFolderChooser({});
        ui::setOpenFileChooser({});
        MainWindowTest::TearDown();
    }

    // From here on every file change is logged; a success message marks the log.
    void startRecording()
    {
        auto *start = recorderCall<int()>("polan_record_start");
        auto *mark = recorderCall<void()>("polan_record_mark");
        ASSERT_TRUE(start && mark) << "the recorder is not preloaded";
        ASSERT_EQ(start(), 1) << "the recorder cannot write its log";
        script.onMessage = [mark](const ui::Message &m) {
            if (m.text.contains(QStringLiteral("成功")))
                mark();
        };
    }
    void trigger(const char *command) { main->findChild<QAction *>(QLatin1String(command))->trigger(); }
    // A maintenance window given its file through its path button, then run, recorded.
    void runRecorded(QDialog &window)
    {
        script.onModal([&](QDialog *) {
            click(&window, "PathSearchBtn");
            click(&window, "BackBtn");
        });
        startRecording();
        ui::showModal(&window);
    }
    // A folder of the test's own beside the program folder, in the recorded tree.
    QString otherFolder() const { return m_other.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_other;
};

TEST_F(RecordedOperation, ContractSave)
{
    DM->UniQry1.locate(QStringLiteral("htbh"), QStringLiteral("HT-007"));
    script.onModal([](QDialog *d) {
        auto *editor = static_cast<Tfrmhtgl_add *>(d);
        child<QLineEdit>(editor, "Edthtmc")->setText(QStringLiteral("改名的合同"));
        click(editor, "BtnSave");
    });
    startRecording();
    trigger("Menu_htgl_modify");
    EXPECT_EQ(script.lastText(), QStringLiteral("合同〖改名的合同〗信息修改成功！"));
}

TEST_F(RecordedOperation, Import)
{
    QVector<SheetRow> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.append({{"合同编号", QStringLiteral("IM-%1").arg(i)},
                     {"合同名称", QStringLiteral("导入%1").arg(i)},
                     {"收付类型", QStringLiteral("付款")},
                     {"合同金额", double(i)},
                     {"合同甲方", QStringLiteral("甲")},
                     {"合同乙方", QStringLiteral("乙")},
                     {"合同状态", QStringLiteral("执行中")},
                     {"合同归档", QStringLiteral("否")},
                     {"录入日期", QDate(2024, 3, 1)},
                     {"录入人", QStringLiteral("张三")}});
    ImportWorkbooks workbooks;
    const QString path = workbooks.write(ContractImportHeaders, rows);
    Tfrmht_in_excel window(main.get());
    child<QLineEdit>(&window, "Edtexcelpath")->setText(path);
    startRecording();
    click(&window, "Btnok");
    EXPECT_EQ(script.lastText().toStdString(), "数据导入成功！本次共导入数据1000条。");
}

TEST_F(RecordedOperation, Deletion)
{
    ui::DataGrid *grid = contractGrid();
    grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 0), grid->model()->index(99, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    startRecording();
    trigger("Menu_htgl_delete");
    EXPECT_EQ(script.lastText(), QStringLiteral("合同数据批量删除成功！"));
}

TEST_F(RecordedOperation, Backup)
{
    ui::setFolderChooser([this](const ui::FileDialogRequest &) { return otherFolder(); });
    Tfrmdatabackup window;
    runRecorded(window);
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("数据已成功备份为")));
}

TEST_F(RecordedOperation, Compaction)
{
    exec(QStringLiteral("delete from pactinfo where htbh > 'HT-030'")); // free pages to leave out
    startRecording();
    trigger("Menu_data_compress");
    EXPECT_EQ(script.lastText(), QStringLiteral("数据库压缩和修复成功！"));
}

TEST_F(RecordedOperation, TemplateSave)
{
    const QString path = folder->path() + QStringLiteral("report/wldwzl.rmf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(POLAN_PROGRAM_DIR "/report/wldwzl.rmf"), path));
    report::Report report; // as the designer holds it
    ASSERT_TRUE(report.loadFromFile(path));
    report.layout().page.margins = QMarginsF(20, 20, 20, 20);
    startRecording();
    QString error;
    ASSERT_TRUE(report.save(&error)) << error.toStdString();
    recorderCall<void()>("polan_record_mark")(); // the designer now shows the template saved
}

TEST_F(RecordedOperation, PdfExport)
{
    report::Report report;
    ASSERT_TRUE(report.loadFromFile(QStringLiteral(POLAN_PROGRAM_DIR "/report/wldwzl.rmf")));
    startRecording();
    ASSERT_TRUE(report.exportPdf(otherFolder() + QStringLiteral("报表.pdf")));
    recorderCall<void()>("polan_record_mark")(); // the preview now says where the file is
}

TEST_F(RecordedOperation, ChartPicture)
{
    const QString path = otherFolder() + QStringLiteral("合同统计图.bmp");
    ui::setSaveFileHandler([path](const ui::FileDialogRequest &) { return path; });
    Tfrmhttjfx window(main.get());
    window.show();
    startRecording();
    auto *mark = recorderCall<void()>("polan_record_mark");
    script.onMessage = [mark](const ui::Message &m) {
        if (m.text.startsWith(QStringLiteral("图片已保存到文件")))
            mark();
    };
    click(&window, "CmdExport");
    ui::setSaveFileHandler({});
    EXPECT_EQ(script.lastText(), QStringLiteral("图片已保存到文件：") + path);
}

TEST_F(RecordedOperation, Restore)
{
    const QString backup = otherFolder() + QStringLiteral("velmar20240105.bak");
    ASSERT_TRUE(QFile::copy(folder->path() + DatabaseFileName, backup));
    exec(QStringLiteral("delete from pactinfo where htbh > 'HT-050'")); // the data the restore brings back
    ASSERT_TRUE(QDir(folder->path() + QStringLiteral("backup")).removeRecursively()); // the restore makes it
    ui::setOpenFileChooser([backup](const ui::FileDialogRequest &) { return backup; });
    Tfrmdatarestore window;
    runRecorded(window);
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("数据恢复成功！")));
}
TEST_F(RecordedOperation, KeptExport)
{
    // The documents folder in the recorded tree; the export's own temporary folder,
    // which the spreadsheet library writes through calls the recorder does not see,
    // outside it.
    const ScopedVariable home("HOME", otherFolder() + QStringLiteral("home"));
    const ScopedVariable config("XDG_CONFIG_HOME", otherFolder() + QStringLiteral("home/.config"));
    QTemporaryDir untracked(QStringLiteral("/tmp/polan-untracked-XXXXXX"));
    const ScopedVariable temp("TMPDIR", untracked.path());
    ASSERT_TRUE(QDir().mkpath(otherFolder() + QStringLiteral("home/Documents"))); // as on any desktop
    shell::setOpenHandler([](const QString &) { return false; });                 // no spreadsheet program
    startRecording();
    script.onMessage = [mark = recorderCall<void()>("polan_record_mark")](const ui::Message &m) {
        if (m.text.startsWith(QStringLiteral("已导出到文件：")))
            mark();
    };
    trigger("Menu_Print_HtInfoExport");
    shell::setOpenHandler({});
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("已导出到文件：")));
}
} // namespace
