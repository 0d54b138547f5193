#include "register/main.h"

#include "app/likai.h"
#include "app/login.h"
#include "app/relogin.h"
#include "app/share.h"
#include "app/startup.h"
#include "app/vmdata.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <memory>

namespace polan {

TfrmMain *frmMain = nullptr;

QString weekdayName(const QDate &date)
{
    static const char *const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    return QString::fromUtf8(names[date.dayOfWeek() % 7]);
}

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ApplicationTitle);
    resize(1200, 760);

    struct PanelSpec
    {
        int width;
        Qt::Alignment alignment;
    };
    const PanelSpec specs[6] = {{180, Qt::AlignLeft}, {400, Qt::AlignCenter}, {90, Qt::AlignCenter},
                                {90, Qt::AlignCenter}, {90, Qt::AlignCenter}, {90, Qt::AlignLeft}};
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(specs[i].width);
        m_panels[i]->setAlignment(specs[i].alignment | Qt::AlignVCenter);
        m_panels[i]->setFrameShape(i == 0 ? QFrame::Panel : QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(i == 0 ? QFrame::Raised : QFrame::Sunken);
        bar->addPermanentWidget(m_panels[i], i == 1 ? 1 : 0);
    }
    setStatusBar(bar);
    setStatusPanel(5, QStringLiteral("珀澜合同管理系统"));

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer1->start();
    Timer3 = new QTimer(this);
    Timer3->setInterval(1000);
    Timer3->setSingleShot(true);
}

QString TfrmMain::statusPanel(int index) const { return m_panels[index]->text(); }

void TfrmMain::setStatusPanel(int index, const QString &text) { m_panels[index]->setText(text); }

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmMain::FormShow()
{
    if (!QFileInfo::exists(programFolder() + DatabaseFileName))
        return;
    Timer3->stop();
    {
        auto login = std::make_unique<Tfrmlogin>(this);
        ui::showModal(login.get());
        m_loggedIn = login->loggedIn();
    }
    if (!m_loggedIn || ui::terminationRequested())
        return;
    ui::guarded([this] {
        applyCaption();
        setStatusPanel(0, QStringLiteral("当前操作员：") + CurrentOperator);
        const QDate today = QDate::currentDate();
        setStatusPanel(2, today.toString(QStringLiteral("yyyy-MM-dd")));
        setStatusPanel(3, weekdayName(today));
        Timer1Timer();
        Timer3->start();
    });
}

void TfrmMain::applyCaption()
{
    db::Table &t = DM->UniTable1;
    t.close();
    t.setTableName(QStringLiteral("baseset"));
    t.open();
    setWindowTitle(t.field(QStringLiteral("softname")).asString() + QStringLiteral("    [")
                   + t.field(QStringLiteral("gs_name")).asString() + QStringLiteral("]"));
    t.close();
}

void TfrmMain::Timer1Timer() { setStatusPanel(4, QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); }

bool TfrmMain::FormCloseQuery()
{
    return ui::messageBox(QStringLiteral("确定要退出珀澜合同管理系统 单机版吗？"), QStringLiteral("提示"),
                          ui::Icon::Question, ui::Yes | ui::No)
           == ui::Yes;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Before a log-in there is nothing to confirm: the program is ending.
    if (m_loggedIn && !ui::terminationRequested() && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    if (DM)
        DM->UniCon1.close();
    ui::terminateApplication(0);
}

void TfrmMain::Menu_likaiClick()
{
    auto lock = std::make_unique<Tfrmlikai>(this);
    ui::showModal(lock.get());
}

void TfrmMain::Menu_reloginClick()
{
    auto relogin = std::make_unique<Tfrmrelogin>(this);
    connect(relogin.get(), &Tfrmrelogin::operatorChanged, this, [this](const QString &name) {
        setStatusPanel(0, QStringLiteral("当前操作员：") + name);
        raise();
        activateWindow();
    });
    ui::showModal(relogin.get());
}

} // namespace polan
