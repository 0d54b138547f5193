/*
 * Base window for importing rows from the first sheet of an Excel workbook into the query given by
 * Kind. BtnokClick runs importWorkbook under ui::guarded. importWorkbook reads the workbook under
 * a progress window and lets Kind::readSheet wrap it in an ImportSheet, which checks the headers.
 * It then checks and appends each row inside one transaction, committing only when no row was
 * refused and 取消 was not pressed. Any other outcome calls undoRun, which reopens the list so it
 * drops the appended rows. The window's own bar counts rows stored, while a separate progress
 * window offers 取消.
 */
#include "app/excel_import_window.h"

#include "app/store/import_sheet.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/long_work.h"
#include "platform/error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/shell/desktop.h"
#include "platform/shell/program_folder.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message.h"
#include "platform/ui/progress_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace polan {
namespace {
// autoDefault is turned off so that focusing a button does not make Enter press it.
QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// m_kind.list is dereferenced in importWorkbook and undoRun, so the query it points to must
// outlive the window.
ExcelImportWindow::ExcelImportWindow(Kind kind, QWidget *parent) : ui::Form(parent), m_kind(std::move(kind))
{
    setObjectName(QLatin1String(m_kind.objectName));
    setWindowTitle(m_kind.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Edtexcelpath = new QLineEdit(this);
    Edtexcelpath->setObjectName(QStringLiteral("Edtexcelpath"));
    // The path is read-only and can come only from the file dialog.
    Edtexcelpath->setReadOnly(true);
    BitBtn1 = button(QStringLiteral("..."), "BitBtn1", this);
    BitBtn1->setFixedWidth(32);
    BitBtn1->setToolTip(QStringLiteral("查找准备要导入数据的外部EXCEL文件"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    Btnok = button(QStringLiteral("确定(&O)"), "Btnok", this);
    BtnOpen = button(QStringLiteral("打开模板(&E)"), "BtnOpen", this);
    BtnOpen->setToolTip(QStringLiteral("打开例子模板文件"));
    Btnexit = button(QStringLiteral("退出(&X)"), "Btnexit", this);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("外部EXCEL数据文件位置："), this), 0, 0);
    fields->addWidget(Edtexcelpath, 0, 1);
    fields->addWidget(BitBtn1, 0, 2);
    auto *hint = new QLabel(QStringLiteral("提示：数据文件须为EXCEL文件，数据须存放在EXCEL的工作表1(即Sheet1)"), this);
    hint->setStyleSheet(QStringLiteral("color: blue"));
    fields->addWidget(hint, 1, 0, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("导入进度："), this), 2, 0);
    fields->addWidget(ProgressBar1, 2, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(BtnOpen);
    buttons->addWidget(Btnexit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setFixedSize(560, 170);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Btnok, &QPushButton::clicked, this, [this] { BtnokClick(); });
    connect(BtnOpen, &QPushButton::clicked, this, [this] { BtnOpenClick(); });
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);
}

void ExcelImportWindow::BitBtn1Click()
{
    // .xlsx is offered beside .xls: the reader takes both.
    const QString path = ui::chooseOpenFile(
        {this, QStringLiteral("请选择相应的Excel文件"), QString(), QStringLiteral("Excel(*.xls;*.xlsx)|*.xls *.xlsx")});
    if (!path.isEmpty())
        Edtexcelpath->setText(path);
}

void ExcelImportWindow::BtnokClick()
{
    const QString path = trimmedEntry(Edtexcelpath->text());
    if (path.isEmpty()) {
        ui::messageBox(QStringLiteral("请选择要导入数据的外部EXCEL文件！"), QStringLiteral("提醒"), ui::Icon::Information);
        Edtexcelpath->setFocus();
        return;
    }
    // importWorkbook rethrows every error after undoing the run, so ui::guarded receives it,
    // including a missing header thrown by readSheet.
    ui::guarded([this, &path] { importWorkbook(path); });
}

// Read with a bar of the bytes read and 取消; empty when the user stopped it.
std::optional<sheet::FirstSheet> ExcelImportWindow::readShowingProgress(const QString &path)
{
    ui::ProgressWindow progress(QStringLiteral("正在读取EXCEL文件……"), this);
    // The callback returns the progress window's step result, so pressing 取消 makes readFirstSheet
    // return empty.
    return sheet::readFirstSheet(path, [&progress](qint64 done, qint64 total) { return progress.step(done, total); });
}

void ExcelImportWindow::importWorkbook(const QString &path)
{
    // These live outside the try block because the transaction, the held signals and the busy
    // cursor must all end before the outcome is acted on.
    QString refusal;
    int stored = 0;
    bool stopped = false;
    try {
        ui::BusyCursor busy;
        // Leaving the try block without commit destroys the guard uncommitted. undoRun runs only
        // after that point.
        db::TransactionGuard transaction(DM->UniCon1);
        const db::LongWork work(DM->UniCon1); // until the commit, nothing else writes in the run
        // The list and its grid follow once, to the last row stored.
        const db::RowSignalHold held(*m_kind.list);
        std::optional<sheet::FirstSheet> read = readShowingProgress(path);
        stopped = !read;
        // The headers are checked here, before any row.
        const std::unique_ptr<ImportSheet> sheet = stopped ? nullptr : m_kind.readSheet(std::move(*read));
        read.reset();
        // A stopped read gives zero rows, so the loop below never runs.
        const int rows = sheet ? sheet->rowCount() : 0;
        // A sheet with headers but no data rows is refused. Otherwise the range is at least 1: 250
        // rows gives 0 to 250, and a stopped read gives 0 to 1.
        if (sheet && rows == 0)
            refusal = QStringLiteral("外部EXCEL数据文件的第一个工作表中只有第一行的列名，没有要导入的数据！");
        else
            ProgressBar1->setRange(0, std::max(rows, 1));
        ProgressBar1->setValue(0);
        ui::ProgressWindow progress(QStringLiteral("正在导入数据……"), this);
        for (int row = 0; row < rows && !stopped; ++row) {
            // Each row is checked before it is appended, so the faulty row itself is never stored.
            // The rows before it were appended but not committed.
            const QString fault = sheet->fault(row);
            if (!fault.isEmpty()) {
                // The header is row 1, so the first data row is row 2.
                refusal = QStringLiteral("要导入的EXCEL数据中，第") + QString::number(row + 2) + fault;
                break;
            }
            sheet->append(row, *m_kind.list);
            sheet->release(row);
            showProgress(++stored);
            stopped = !progress.step(stored, rows); // up to the commit, nothing of the run stays
        }
        // This is the only commit. A refusal or 取消 leaves the transaction to be discarded with the
        // guard.
        if (refusal.isEmpty() && !stopped)
            transaction.commit();
    } catch (...) {
        undoRun();
        throw;
    }
    // 取消 ends quietly, with no message.
    if (stopped) {
        undoRun();
        return;
    }
    if (!refusal.isEmpty()) {
        undoRun();
        ui::messageBox(refusal, QStringLiteral("提示"), ui::Icon::Warning);
        return;
    }
    ProgressBar1->setValue(0);
    ui::messageBox(QStringLiteral("数据导入成功！本次共导入数据") + QString::number(stored) + QStringLiteral("条。"),
                   QStringLiteral("提醒"), ui::Icon::Information);
    Edtexcelpath->clear();
}

// Repaints only when the whole percent changes, using the bar's value before the update. For
// example, with a maximum of 250, going from 2 to 3 stored moves the percent from 0 to 1 and
// repaints, while going from 3 to 4 stays at 1. Taking at least 1 as the maximum avoids dividing
// by zero.
void ExcelImportWindow::showProgress(int stored)
{
    const int maximum = std::max(1, ProgressBar1->maximum());
    const bool step = stored * 100 / maximum != ProgressBar1->value() * 100 / maximum;
    ProgressBar1->setValue(stored);
    // The run holds the event loop until it ends, so each new percent is painted at once.
    if (step)
        ProgressBar1->repaint();
}

// The transaction is rolled back by now; the list drops the rows of the run.
void ExcelImportWindow::undoRun()
{
    ProgressBar1->setValue(0);
    db::Query &list = *m_kind.list;
    // A closed list is left closed. An open list is closed and reopened so it shows only what the
    // database holds.
    if (!list.isOpen())
        return;
    list.close();
    list.open();
}

void ExcelImportWindow::BtnOpenClick()
{
    ui::guarded([this] {
        ui::BusyCursor busy;
        // templateName is relative to the program folder. If the desktop cannot open the file, an
        // Error is thrown, which guarded handles.
        const QString path = programFolder() + m_kind.templateName;
        if (!shell::openWithDesktop(path))
            throw Error(QStringLiteral("无法打开模板文件“%1”。").arg(path));
    });
}

} // namespace polan
