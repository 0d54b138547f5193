// The long work on a big register, each piece started the way a user starts it
// (menu command, button, the questions answered 是) in the main window over a copy of
// the everyday register (everyday_register.h), one after the other:
//   log-in and the register's load, 显示全部, 导出Excel of the whole register,
//   合同收付款汇总统计 opened and 刷新, 合同数量统计分析 opened, 批量修改 of 50,000
//   contracts, deleting 10,000, 数据压缩和修复, 数据初始化 and 数据恢复 (from a copy of the
//   register taken before any of it).
// For each it prints how long it took, the longest time the event loop did not turn
// (how late a 10 ms timer came at worst: the time the window could not repaint nor
// hear 取消) and the process's peak memory during the work beside the memory before.
// Whatever windows the tree holds are measured: a piece that keeps the window alive
// shows a short longest stall, one that blocks shows about its whole time.
//
//   build/bench/long_work_bench [contracts]
//
// With POLAN_BENCH_SHOTS=<folder> (and a real display, e.g. Xvfb with
// QT_QPA_PLATFORM=xcb) the screen of the n-th piece is saved as <folder>/<n>-<k>.png a
// second and a half into it and every five seconds after, whenever the event loop turns
// then: what the user sees while it works.
#include "app/login_form.h"
#include "app/vmdata.h"
#include "platform/shell/desktop.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "process_memory.h"
#include "register/main.h"

#include "bench_start.h"
#include "everyday_register.h"
#include "register_file.h"
#include "timing.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>

using namespace polan;

namespace {

constexpr int TickMs = 10;

// A timer that should fire every 10 ms; the longest gap between two of its ticks (or
// between the start and the first, the last and the end) is how long nothing else ran.
class StallProbe
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(TickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start(int piece)
    {
        m_piece = piece;
        m_shots = 0;
        m_nextShot = 1500 * 1000000LL;
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // The longest stall in ms, less the timer's own interval.
    double stop()
    {
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        m_timer.stop();
        return std::max(0.0, m_longest / 1e6 - TickMs);
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        if (now > m_nextShot) {
            takeShot();
            m_nextShot += 5000 * 1000000LL;
        }
    }

    void takeShot()
    {
        ++m_shots;
        const QString folder = qEnvironmentVariable("POLAN_BENCH_SHOTS");
        if (folder.isEmpty() || !QGuiApplication::primaryScreen())
            return;
        QDir().mkpath(folder);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral("%1/%2-%3.png").arg(folder).arg(m_piece).arg(m_shots));
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_piece = 0;
    int m_shots = 0;
    qint64 m_nextShot = 0;
};

// What drives the windows the work opens, in the order they open.
std::deque<std::function<void(QDialog *)>> drivers;

int driveModal(QDialog *dialog)
{
    dialog->show();
    if (auto *login = qobject_cast<LoginForm *>(dialog)) {
        login->findChild<QLineEdit *>(QStringLiteral("PasswordEdt"))->setText(QStringLiteral("857"));
        login->findChild<QPushButton *>(QStringLiteral("SureBtn"))->click();
    } else if (!drivers.empty()) {
        const auto driver = std::move(drivers.front());
        drivers.pop_front();
        driver(dialog);
    } else {
        std::printf("  (window %s closed unasked)\n", qPrintable(dialog->objectName()));
    }
    if (dialog->isVisible())
        dialog->reject();
    return dialog->result();
}

ui::Button answer(const ui::Message &message)
{
    if (message.icon != ui::Icon::Question)
        std::printf("  message: %s\n", qPrintable(QString(message.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return message.buttons & ui::Yes ? ui::Yes : ui::Ok;
}

void click(QWidget *window, const char *name)
{
    if (auto *button = window->findChild<QAbstractButton *>(QLatin1String(name)))
        button->click();
    else
        std::printf("  (no %s in %s)\n", name, qPrintable(window->objectName()));
}

struct Piece
{
    const char *what;
    std::function<void()> work;
};

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int contracts = argc > 1 ? countArgument(argc, argv) : 300000;

    QTemporaryDir folder;
    QTemporaryDir backups;
    const QString source = builtRegister(QStringLiteral("everyday"), contracts, everyday::fill);
    registerCopy(folder, source);
    // What 数据恢复 brings back: the register as it was before any of the work.
    const QString backup = backups.filePath(QStringLiteral("velmar_bench.bak"));
    QFile::copy(source, backup);

    // A window that asks for its file by a dialog is given the backup.
    ui::setOpenFileChooser([&backup](const ui::FileDialogRequest &) { return backup; });
    ui::setModalHandler(driveModal);
    ui::setMessageHandler(answer);
    shell::setOpenHandler([](const QString &path) {
        QFileInfo(path).dir().removeRecursively(); // as if a spreadsheet program had it
        return true;
    });
    TDM dm;
    DM = &dm;
    dm.DataModuleCreate();
    TfrmMain window;
    window.resize(1366, 740);
    auto *grid = window.findChild<ui::DataGrid *>(QStringLiteral("DBGridEh1"));
    const auto trigger = [&window](const char *action) {
        if (auto *command = window.findChild<QAction *>(QLatin1String(action)))
            command->trigger();
        else
            std::printf("  (no command %s)\n", action);
    };
    const auto selectFirstRows = [grid](int rows) {
        QAbstractItemModel *model = grid->model();
        const int last = std::min(rows, model->rowCount()) - 1;
        grid->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(last, 0)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };

    const Piece pieces[] = {
        {"log-in and register load",
         [&] {
             window.show();
             // The reminder the log-in starts opens (and is closed) before the next piece.
             drivers.push_back([](QDialog *) {});
         }},
        {"显示全部", [&] { click(&window, "BtnAll"); }},
        {"导出Excel, whole register", [&] { trigger("Menu_Print_HtInfoExport"); }},
        {"合同收付款汇总统计 open + 刷新",
         [&] {
             drivers.push_back([](QDialog *d) { click(d, "TBtnRefresh"); });
             trigger("Menu_Httj_htsfkhz");
         }},
        {"合同数量统计分析 open",
         [&] {
             drivers.push_back([](QDialog *) {});
             trigger("Menu_Httj_htsl");
         }},
        {"批量修改 of 50,000",
         [&] {
             selectFirstRows(50000);
             drivers.push_back([](QDialog *d) {
                 d->findChild<QLineEdit *>(QStringLiteral("Edthtfl"))->setText(QStringLiteral("销售"));
                 click(d, "BtnSave");
             });
             trigger("Menu_htgl_edithtfl");
         }},
        {"deleting 10,000",
         [&] {
             selectFirstRows(10000);
             trigger("Menu_htgl_delete");
         }},
        {"数据压缩和修复", [&] { trigger("Menu_data_compress"); }},
        {"数据初始化",
         [&] {
             drivers.push_back([](QDialog *d) {
                 click(d, "BitBtn3"); // every kind of data
                 click(d, "BitBtn1");
             });
             trigger("Menu_data_clearall");
         }},
        {"数据恢复",
         [&] {
             drivers.push_back([&backup](QDialog *d) {
                 d->findChild<QLineEdit *>(QStringLiteral("RestorePathEdt"))->setText(backup);
                 click(d, "BackBtn");
             });
             trigger("Menu_data_restore");
         }},
    };

    std::printf("%d contracts (%s), load %s\n", contracts, qPrintable(QFileInfo(source).fileName()), machineLoad().c_str());
    std::printf("%-34s %10s %12s %10s %10s\n", "work", "time ms", "stall ms", "RSS MiB", "peak MiB");
    StallProbe probe;
    int number = 0;
    for (const Piece &piece : pieces) {
        const double before = statusMiB("VmRSS:");
        resetPeakMemory();
        probe.start(++number);
        const double ms = elapsedMs(piece.work);
        const double stall = probe.stop();
        std::printf("%-34s %10.0f %12.0f %10.0f %10.0f\n", piece.what, ms, stall, before, statusMiB("VmHWM:"));
        std::fflush(stdout);
        // Timers the work started (such as the reminder after log-in) run out here.
        QEventLoop settle;
        QTimer::singleShot(1500, &settle, &QEventLoop::quit);
        settle.exec();
        drivers.clear();
    }
    std::printf("load after: %s\n", machineLoad().c_str());
    ui::setModalHandler({});
    ui::setOpenFileChooser({});
    ui::setMessageHandler({});
    shell::setOpenHandler({});
    DM = nullptr;
    return 0;
}
