// Takes screenshots of the windows a user sees, over a register of real-looking
// contracts and counterparties in a scratch copy of the program folder: the main window,
// the contract editor, every statistics family's result window with its criteria dialog,
// a print preview and the report designer, the combined search, the count analysis's
// charts and table, the counterparty list with its query and import dialogs, the
// reminders, the calendar, the postcode and identity-card lookups, the About box, Qt's
// file, colour, print and page set-up dialogs, the date boxes' calendar and the help
// window. Run under a display of the size to look at (tools/screenshots.sh runs it at
// 1366x768 and 1280x800, and at 1280x800 scaled to 125%); a window that does not fit the
// screen's free area, or stands past its edge, is named on stderr.
//   screenshot_tour PROGRAM_FOLDER OUTPUT_FOLDER
#include "app/share.h"
#include "app/startup.h"
#include "app/vmdata.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/chinese_locale.h"
#include "platform/ui/date_box.h"
#include "platform/ui/form.h"
#include "platform/ui/help_window.h"
#include "platform/ui/icon_theme.h"
#include "platform/ui/message.h"
#include "platform/ui/screen_fit.h"
#include "register/htgl_add.h"
#include "register/main.h"
#include "stats/result_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

using namespace polan;

namespace {

QString output;
QString sizeTag;

void save(QWidget *widget, const QString &name)
{
    // Layouts that follow the window's size (a preview fitting its page) settle first.
    QEventLoop settle;
    QTimer::singleShot(150, &settle, &QEventLoop::quit);
    settle.exec();
    const QString path = output + QLatin1Char('/') + sizeTag + QLatin1Char('-') + name + QStringLiteral(".png");
    widget->grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// The whole screen, message boxes included.
void saveScreen(const QString &name)
{
    QApplication::processEvents();
    const QString path = output + QLatin1Char('/') + sizeTag + QLatin1Char('-') + name + QStringLiteral(".png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}

ui::Button printMessage(const ui::Message &m)
{
    std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    return m.buttons & ui::Yes ? ui::Yes : ui::Ok;
}

// The editor refusing a start date that is no date: the message over the editor, then
// the editor with the focus back in the box.
void showDateRefusal(Tfrmhtgl_add *editor)
{
    const auto text = [editor](const char *name, const QString &value) {
        editor->findChild<QLineEdit *>(QLatin1String(name))->setText(value);
    };
    const auto choice = [editor](const char *name, const QString &value) {
        editor->findChild<QComboBox *>(QLatin1String(name))->setCurrentText(value);
    };
    const auto date = [editor](const char *name, const QString &value) {
        editor->findChild<ui::DateBox *>(QLatin1String(name))->setText(value);
    };
    text("Edthtbh", QStringLiteral("HT-2026-001"));
    text("Edthtmc", QStringLiteral("办公楼改造工程施工合同"));
    choice("Cmbsflx", QStringLiteral("付款"));
    text("Edthtjf", QStringLiteral("珀澜科技有限公司"));
    text("Edthtyf", QStringLiteral("上海东方建设工程有限公司"));
    choice("Cmbhtzt", QStringLiteral("执行中"));
    date("DTStartDate", QStringLiteral("2026-2-30"));
    date("DTEndDate", QStringLiteral("2026/12/31"));
    ui::setMessageHandler([editor](const ui::Message &m) {
        QMessageBox box(QMessageBox::Warning, m.caption, m.text, QMessageBox::Ok, editor);
        box.show();
        saveScreen(QStringLiteral("contract-editor-date-refused"));
        return printMessage(m);
    });
    editor->findChild<QPushButton *>(QStringLiteral("BtnSave"))->click();
    ui::setMessageHandler(printMessage);
    save(editor, QStringLiteral("contract-editor-after-refusal"));
}

// An amount pasted as it is written elsewhere comes in as the number, one that is none is
// refused as it comes; one the program finds in the box that is no amount is refused on
// leaving, saying what is wrong.
void showAmountEntry(Tfrmhtgl_add *editor)
{
    auto *amount = editor->findChild<QLineEdit *>(QStringLiteral("Edthtje"));
    amount->setFocus();
    amount->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral(" 300,000.00 "));
    amount->paste();
    save(editor, QStringLiteral("contract-editor-amount-pasted"));
    // A pasted number whose commas do not group its digits by three is refused, the tip saying why.
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
    amount->paste();
    saveScreen(QStringLiteral("contract-editor-amount-paste-refused"));
    // So is an amount past the largest kept exactly, the tip giving the largest.
    amount->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("88,888,888,888,888.88"));
    amount->paste();
    saveScreen(QStringLiteral("contract-editor-amount-past-exact"));
    amount->setText(QStringLiteral("1-2"));
    ui::setMessageHandler([editor](const ui::Message &m) {
        QMessageBox box(QMessageBox::Critical, m.caption, m.text, QMessageBox::Ok, editor);
        box.show();
        saveScreen(QStringLiteral("contract-editor-amount-refused"));
        return printMessage(m);
    });
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason); // as Tab to the next box
    QApplication::sendEvent(amount, &leaving);
    ui::setMessageHandler(printMessage);
}

// A register a user would recognise: contracts of several kinds with payments.
void seed()
{
    const QStringList parties{
        QStringLiteral("上海东方建设工程有限公司"),   QStringLiteral("北京华信科技股份有限公司"),
        QStringLiteral("广州南粤物流有限公司"),       QStringLiteral("杭州西子电梯设备有限公司"),
        QStringLiteral("深圳市鹏城电子材料有限公司"), QStringLiteral("成都天府软件园发展有限公司")};
    const QStringList kinds{QStringLiteral("工程合同"), QStringLiteral("采购合同"), QStringLiteral("销售合同"),
                            QStringLiteral("服务合同")};
    const QStringList names{QStringLiteral("办公楼改造工程施工合同"), QStringLiteral("服务器及存储设备采购合同"),
                            QStringLiteral("年度物流运输服务合同"),   QStringLiteral("电梯维保服务合同"),
                            QStringLiteral("电子元器件供货合同"),     QStringLiteral("软件开发与实施合同")};
    const QStringList people{QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("李娜"), QStringLiteral("刘洋")};
    for (const QString &kind : kinds)
        DM->UniCon1.execute(QStringLiteral("insert into htfl(pid, htfl_name) values (1, %1)").arg(db::quoted(kind)));
    for (const QString &person : people)
        DM->UniCon1.execute(QStringLiteral("insert into ywyset(ywy) values (%1)").arg(db::quoted(person)));
    DM->UniCon1.execute(
        QStringLiteral("insert into ywyset(ywy) values (%1)")
            .arg(db::quoted(QStringLiteral("华东区域销售一部大客户经理（负责上海、江苏、浙江、安徽四省市重点项目）"))));
    const QDate today = QDate::currentDate();
    for (int i = 0; i < 40; ++i) {
        const QString number = QStringLiteral("HT-%1-%2")
                                   .arg(today.addDays(-i * 9).toString(QStringLiteral("yyyyMMdd")))
                                   .arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString signedOn = today.addDays(-i * 9).toString(QStringLiteral("yyyy-MM-dd"));
        const double amount = 12000 + (i * 73517) % 980000 + 0.5 * (i % 2);
        DM->UniCon1.execute(
            QStringLiteral(
                "insert into pactinfo(htbh, htmc, htfl, sfklx, htje, htqdrq, start_date, end_date, htjf, htyf, "
                "ywy, zrbm, zrr, htzt, htlrrq, lrr, money_type, htxs) values "
                "(%1, %2, %3, %4, %5, %6, %6, %7, %8, '珀澜科技有限公司', %9, '销售部', %9, '执行中', %6, "
                "'系统管理员', '人民币', '书面合同')")
                .arg(db::quoted(number), db::quoted(names[i % names.size()]), db::quoted(kinds[i % kinds.size()]),
                     db::quoted(i % 3 ? QStringLiteral("收款") : QStringLiteral("付款")))
                .arg(amount, 0, 'f', 2)
                .arg(db::quoted(signedOn), db::quoted(today.addDays(365 - i * 9).toString(QStringLiteral("yyyy-MM-dd"))),
                     db::quoted(parties[i % parties.size()]), db::quoted(people[i % people.size()])));
        DM->UniCon1.execute(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje, sfrq, lrr, lrrq) values "
                                           "(%1, '1', %2, %2, %3, '系统管理员', %3)")
                                .arg(db::quoted(number))
                                .arg(amount / 2, 0, 'f', 2)
                                .arg(db::quoted(signedOn)));
        DM->UniCon1.execute(QStringLiteral("insert into htzxqk(htbh, rq, zrr, zxjd, htzxqksm, lrr, lrrq) values "
                                           "(%1, %2, %3, '按期执行', '已完成首期交付并验收合格', '系统管理员', %2)")
                                .arg(db::quoted(number), db::quoted(signedOn), db::quoted(people[i % people.size()])));
    }
    // The longest party a name box takes, and two small kinds side by side in the pie.
    const QString longest = QStringLiteral("珀澜科技（上海）有限公司总部办公楼三至八层装修及机电安装工程施工总承包合同")
                                .repeated(3)
                                .left(100);
    for (const QString &kind : {QStringLiteral("咨询合同"), QStringLiteral("咨询服务合同"),
                                QStringLiteral("技术开发与转让合同（含软件著作权许可）")}) {
        const QString number = QStringLiteral("HT-X-") + kind;
        DM->UniCon1.execute(
            QStringLiteral(
                "insert into pactinfo(htbh, htmc, htfl, sfklx, htje, htqdrq, htjf, htyf, ywy, htsfgd) values "
                "(%1, %2, %3, '收款', 999999999.99, %4, %2, %2, '张伟', 0)")
                .arg(db::quoted(number), db::quoted(longest), db::quoted(kind),
                     db::quoted(today.toString(QStringLiteral("yyyy-MM-dd")))));
        DM->UniCon1.execute(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje, sfrq) values (%1, '1', 1, 1, %2)")
                                .arg(db::quoted(number), db::quoted(today.toString(QStringLiteral("yyyy-MM-dd")))));
    }
    for (int i = 0; i < parties.size(); ++i)
        DM->UniCon1.execute(
            QStringLiteral("insert into wldwzl(dwbh, dwmc, flmc, pyjm, lxr, lxdh, mobile, lxdz) values "
                           "(%1, %2, '往来单位分类', '', %3, '021-6888%4', '1391234%5', '上海市浦东新区世纪大道100号')")
                .arg(db::quoted(QStringLiteral("DW%1").arg(i + 1, 4, 10, QLatin1Char('0'))), db::quoted(parties[i]),
                     db::quoted(people[i % people.size()]))
                .arg(1000 + i)
                .arg(1000 + i));
}

// Names on stderr a window larger than the screen's free area, or standing past its edge.
void checkFits(QWidget *window)
{
    // The window system frames, places and activates it; a window it framed past the
    // screen's edge is fitted again then.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (frame.width() > area.width() || frame.height() > area.height())
        std::fprintf(stderr, "too large: %s %dx%d on %dx%d\n", qPrintable(window->objectName()), frame.width(),
                     frame.height(), area.width(), area.height());
    else if (!area.contains(frame))
        std::fprintf(stderr, "off the screen: %s %dx%d at %d,%d on %dx%d at %d,%d\n", qPrintable(window->objectName()),
                     frame.width(), frame.height(), frame.x(), frame.y(), area.width(), area.height(), area.x(), area.y());
}

void click(QWidget *window, const char *button)
{
    if (auto *b = window->findChild<QAbstractButton *>(QLatin1String(button)))
        b->click();
    else
        std::fprintf(stderr, "no button %s in %s\n", button, qPrintable(window->objectName()));
}

// Modal windows are photographed, then closed; the log-in is answered. A result window
// also shows its criteria dialog, and the first one its print preview and report designer.
int onModal(QDialog *dialog)
{
    const QString name = dialog->objectName();
    dialog->show();
    if (auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("PasswordEdt"))) {
        saveScreen(QStringLiteral("login"));
        password->setText(QStringLiteral("857"));
        dialog->findChild<QPushButton *>(QStringLiteral("SureBtn"))->click();
        return dialog->result();
    }
    checkFits(dialog);
    static bool previewed = false;
    if (name == QLatin1String("frmhtgl_add")) {
        save(dialog, QStringLiteral("contract-editor"));
        showDateRefusal(static_cast<Tfrmhtgl_add *>(dialog));
        showAmountEntry(static_cast<Tfrmhtgl_add *>(dialog));
    } else if (name == QLatin1String("frmhttjfx")) {
        auto *pages = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        save(dialog, QStringLiteral("count-pie"));
        pages->setCurrentIndex(1);
        save(dialog, QStringLiteral("count-bars"));
        pages->setCurrentIndex(2);
        save(dialog, QStringLiteral("count-table"));
    } else if (qobject_cast<stats::ResultWindow *>(dialog)) {
        save(dialog, name);
        click(dialog, "TBtnSearch");
        if (!previewed) {
            previewed = true;
            click(dialog, "TBtnPrint");
            click(dialog, "TBtnReportSet");
        }
    } else if (name == QLatin1String("frmwldwzl")) {
        save(dialog, name);
        click(dialog, "TBtnSearch");
        click(dialog, "TBtnInExcel");
    } else if (name == QLatin1String("frmhttx")) {
        auto *pages = dialog->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            save(dialog, name + QString::number(page + 1));
        }
    } else if (auto *window = qobject_cast<stats::ResultWindow *>(dialog->parentWidget());
               window && name.endsWith(QLatin1String("_search"))) {
        save(dialog, window->objectName() + QStringLiteral("-criteria"));
    } else {
        save(dialog, name);
    }
    dialog->reject();
    return QDialog::Rejected;
}

// A program folder of its own holding the given one's data (database, manual,
// templates, region file …), not its programs, and the engine beside it.
void copyProgramFolder(const QString &source, const QTemporaryDir &folder)
{
    QDirIterator files(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (file.isExecutable() || file.suffix() == QLatin1String("so"))
            continue;
        const QString copy = folder.filePath(QDir(source).relativeFilePath(file.filePath()));
        QDir().mkpath(QFileInfo(copy).path());
        QFile::copy(file.filePath(), copy);
    }
    QFile::link(source + QStringLiteral("vm_data.so"), folder.filePath(QStringLiteral("vm_data.so")));
    setProgramFolder(folder.path());
}

// Qt's own dialogs and the date boxes' calendar, which must speak Chinese too.
void photographQtDialogs(QWidget *main, const QString &folder)
{
    QFileDialog saveDialog(main, QStringLiteral("导出到Excel"), folder, QStringLiteral("Excel 文件 (*.xlsx)"));
    saveDialog.setOption(QFileDialog::DontUseNativeDialog);
    saveDialog.setAcceptMode(QFileDialog::AcceptSave);
    saveDialog.show();
    save(&saveDialog, QStringLiteral("file-dialog"));
    saveDialog.hide();

    QColorDialog colours(main);
    colours.setOption(QColorDialog::DontUseNativeDialog);
    colours.show();
    save(&colours, QStringLiteral("colour-dialog"));
    colours.hide();
    QPrinter printer;
    QPrintDialog print(&printer, main);
    print.show();
    save(&print, QStringLiteral("print-dialog"));
    print.hide();
    QPageSetupDialog page(&printer, main);
    page.show();
    save(&page, QStringLiteral("page-setup"));
    page.hide();
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 31));
    calendar.show();
    save(&calendar, QStringLiteral("calendar-popup"));
    calendar.hide();
}

} // namespace

int main(int argc, char *argv[])
{
    ui::useChineseSystemFormats();
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot_tour PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    applyProgramFont(app);
    ui::useChineseLocale(app);
    ui::keepWindowsOnScreen(app);
    ui::useIconTheme();
    output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    sizeTag = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());

    QTemporaryDir folder;
    copyProgramFolder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/'), folder);

    ui::setMessageHandler(printMessage);
    ui::setModalHandler(onModal);
    TDM dataModule;
    DM = &dataModule;
    if (!dataModule.DataModuleCreate())
        return 1;
    seed();
    {
        TfrmMain main;
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main.show();
        save(&main, QStringLiteral("main-window"));
        checkFits(&main);
        for (const char *command : {"Menu_htgl_add", "Menu_Httj_htsfkhz", "Menu_Httj_htsfkmx", "Menu_Httj_wldwhz",
                                    "Menu_Httj_ywyhz", "Menu_Httj_htzxqk", "Menu_Httj_htsl", "Menu_Httj_httx", "Menu_tools_wnl",
                                    "Menu_tools_ybqh", "Menu_tools_shengfenid", "Menu_base_dwzl", "Menu_help_about"})
            main.runCommand(QLatin1String(command));
        click(&main, "Btnzuhe_search");
        click(&main, "TBtnsfkjl_Add"); // the payment editor, its header showing the contract
        photographQtDialogs(&main, folder.path());

        ui::showHelp(folder.filePath(QStringLiteral("help.html")));
        save(ui::helpWindow(), QStringLiteral("help-window"));
        ui::helpWindow()->close();
    }
    DM = nullptr;
    return 0;
}
