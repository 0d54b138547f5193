// The main window's menus, tool bar and pop-up menus, and the commands that need no
// window of their own.
#include "app/helpers.h"
#include "app/likai.h"
#include "app/product_links.h"
#include "app/relogin.h"
#include "app/setquanxian.h"
#include "app/setquanxian_add.h"
#include "app/setquanxian_edit.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/shell/desktop.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/help_window.h"
#include "platform/ui/icon_theme.h"
#include "platform/ui/message.h"
#include "platform/ui/tool_bar.h"
#include "refdata/wnl.h"
#include "register/detail_tabs.h"
#include "register/main.h"
#include "register/main_commands.h"
#include "register/search_bar.h"
#include "register/store/register_statements.h"
#include "stats/httjfx.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace polan {

// Runs a command by its name: a name missing from the command table is ignored without any
// message. When the entry names a right and HasRight refuses it, the handler is skipped; the check
// and the handler both run inside ui::guarded. Tool bar, menus, pop-ups, double-click and the
// import button all come through here, so the right check cannot be bypassed from any of them.
void TfrmMain::runCommand(const QString &component)
{
    const MainCommand *command = findMainCommand(component);
    if (!command)
        return;
    ui::guarded([&] {
        if (command->right && !HasRight(QLatin1String(command->right)))
            return;
        (this->*command->handler)();
    });
    // Runs after every call, including refused and ignored ones.
    ui::forgetHover(ToolBar1);
}

namespace {
// The action is parented to the main window, which owns it. Its object name is `component`, but it
// runs `runs`. For example, the tool button TBtn_addht runs Menu_htgl_add, so it gets that
// command's right check and handler. The target is copied into the lambda as a QString, so the
// lambda does not keep the char pointer.
QAction *commandAction(TfrmMain *main, const char *component, const QString &caption, const char *runs)
{
    auto *action = new QAction(caption, main);
    action->setObjectName(QLatin1String(component));
    const QString target = QLatin1String(runs);
    QObject::connect(action, &QAction::triggered, main, [main, target] { main->runCommand(target); });
    return action;
}

// The picture of a command, the same in the menu and on the tool bar.
QIcon commandIcon(const QString &command)
{
    // Built once on first use and keyed by command name, not by button name, so a tool button and
    // the menu item it runs show the same picture.
    static const QHash<QString, QString> names{
        {"Menu_system_likai", "system-lock-screen"},
        {"Menu_system_relogin", "system-users"},
        {"Menu_system_czy", "system-users"},
        {"Menu_system_xtcs_set", "preferences-system"},
        {"Menu_system_tongzhi", "mail-message-new"},
        {"Menu_system_exit", "system-log-out"},
        {"Menu_base_dwzl", "x-office-address-book"},
        {"Menu_base_htfl", "folder"},
        {"Menu_base_xmgl", "applications-office"},
        {"Menu_htgl_add", "document-new"},
        {"Menu_htgl_copy", "edit-copy"},
        {"Menu_htgl_modify", "accessories-text-editor"},
        {"Menu_htgl_delete", "edit-delete"},
        {"Menu_htgl_view", "document-open"},
        {"Menu_Print_CurrentHtinfo", "document-print"},
        {"Menu_Print_HtAll", "document-print"},
        {"Menu_Print_HtInfoExport", "x-office-spreadsheet"},
        {"Menu_Httj_httx", "x-office-calendar"},
        {"Menu_Httj_htsl", "x-office-spreadsheet"},
        {"Menu_data_backup", "document-save"},
        {"Menu_tools_jsq", "accessories-calculator"},
        {"Menu_tools_jsb", "accessories-text-editor"},
        {"Menu_tools_wnl", "office-calendar"},
        {"Menu_help_shuming", "help-browser"},
        {"Menu_help_vistweb", "internet-web-browser"},
    };
    // A command with no entry gets a null QIcon and shows no picture.
    const auto name = names.constFind(command);
    return name == names.constEnd() ? QIcon() : ui::themeIcon(name.value());
}
} // namespace

void TfrmMain::buildCommands()
{
    // Main menu.
    QMenu *menu = nullptr;
    QMenu *submenu = nullptr;
    // Rows are read in order. A depth-0 row opens a new top-level menu and forgets the current
    // submenu. A depth-2 row goes into the submenu opened by the latest depth-1 heading of that
    // same menu, so the table must never put a depth-2 row before such a heading.
    for (const MenuRow &row : mainMenuRows()) {
        const QString caption = QString::fromUtf8(row.caption);
        const bool separator = qstrcmp(row.component, "-") == 0;
        // Separator rows are only recognised at depth 1; they reach the branch below.
        if (row.depth == 0) {
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(QLatin1String(row.component));
            submenu = nullptr;
        } else if (row.depth == 2) {
            submenu->addAction(commandAction(this, row.component, caption, row.component));
        } else if (separator) {
            menu->addSeparator();
        } else if (!findMainCommand(QLatin1String(row.component))) {
            submenu = menu->addMenu(caption);
            submenu->setObjectName(QLatin1String(row.component));
        } else {
            // Only depth-1 command items get a picture and a shortcut; submenu items get neither.
            QAction *action = commandAction(this, row.component, caption, row.component);
            action->setIcon(commandIcon(QLatin1String(row.component)));
            if (!row.shortcut.isEmpty()) {
                // WindowShortcut makes the key work while the main window is the active window,
                // even when the menu is closed.
                action->setShortcut(row.shortcut);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            menu->addAction(action);
        }
    }

    // Tool bar: picture and caption, each button running its menu command.
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    for (const ShortcutRow &row : toolBarRows()) {
        if (qstrcmp(row.component, "-") == 0) {
            ToolBar1->addSeparator();
            continue;
        }
        // The caption and tooltip fall back to the menu caption of `runs` when the row leaves them
        // out; the picture is looked up by `runs` as well.
        QAction *action = commandAction(this, row.component, shortcutCaption(row), row.runs);
        action->setToolTip(shortcutHint(row));
        action->setIcon(commandIcon(QLatin1String(row.runs)));
        ToolBar1->addAction(action);
    }

    // Pop-up menus of the grid and the tree.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const ShortcutRow &row : gridPopupRows()) {
        if (qstrcmp(row.component, "-") == 0)
            PopupMenu1->addSeparator();
        else
            PopupMenu1->addAction(commandAction(this, row.component, shortcutCaption(row), row.runs));
    }
    // With CustomContextMenu the grid emits customContextMenuRequested instead of handling the
    // menu itself. The position is given relative to the viewport, so it is mapped through the
    // viewport to screen coordinates.
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(pos)); });
    // A double-click goes through runCommand, so the htgl_editht right and the modify command's
    // empty-register check both apply.
    connect(DBGridEh1, &ui::DataGrid::rowDoubleClicked, this, [this] { runCommand(QStringLiteral("Menu_htgl_modify")); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Its only item runs pop_savetreeviewwidth, which names no right.
    PopupMenu2->addAction(
        commandAction(this, "pop_savetreeviewwidth", QStringLiteral("保存该导航栏的宽度"), "pop_savetreeviewwidth"));
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu2->popup(TreeView1->viewport()->mapToGlobal(pos)); });

    // Search bar buttons that belong to the window itself.
    connect(Panel1, &SearchBar::showAllClicked, this, [this] { ui::guarded([this] { BtnAllClick(); }); });
    connect(Panel1, &SearchBar::importClicked, this, [this] { runCommand(QStringLiteral("BtnHt_In_Excel")); });
}

void TfrmMain::Menu_system_likaiClick()
{
    // The window exists only for the modal session; the unique_ptr deletes it when this method
    // returns.
    auto lock = std::make_unique<Tfrmlikai>(this);
    ui::showModal(lock.get());
}

void TfrmMain::Menu_system_reloginClick()
{
    auto relogin = std::make_unique<Tfrmrelogin>(this);
    // The connection lasts only as long as the window. Each operator change rewrites status panel
    // 0 and brings the main window back to the front.
    connect(relogin.get(), &Tfrmrelogin::operatorChanged, this, [this](const QString &name) {
        setStatusPanel(0, QStringLiteral("当前操作员：") + name);
        raise();
        activateWindow();
    });
    ui::showModal(relogin.get());
}

void TfrmMain::Menu_system_passeditClick()
{
    auto window = std::make_unique<Tfrmsetquanxian_edit>(this);
    ui::showModal(window.get());
}

void TfrmMain::Menu_system_czy_add_editClick()
{
    auto window = std::make_unique<Tfrmsetquanxian_add>(this);
    ui::showModal(window.get());
}

void TfrmMain::Menu_system_czy_quanxianClick()
{
    auto window = std::make_unique<Tfrmsetquanxian>(this);
    ui::showModal(window.get());
}

void TfrmMain::Menu_system_exitClick() { close(); }

void TfrmMain::Menu_Httj_htslClick()
{
    // When the store holds no contracts, a warning is shown and the analysis window never opens.
    if (storedContractCount(DM->UniCon1) == 0) {
        ui::messageBox(QStringLiteral("还没有可统计的合同数据！"), QStringLiteral("提醒"), ui::Icon::Warning);
        return;
    }
    Tfrmhttjfx window(this);
    ui::showModal(&window);
}

void TfrmMain::Menu_tools_jsqClick()
{
    // The candidates are passed in this order of preference; the same applies to the editor list
    // below.
    shell::startFirstAvailable({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
                                QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
}

void TfrmMain::Menu_tools_jsbClick()
{
    shell::startFirstAvailable({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
                                QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("pluma"),
                                QStringLiteral("xed"), QStringLiteral("featherpad"), QStringLiteral("leafpad")});
}

void TfrmMain::Menu_tools_wnlClick()
{
    Tfrmwnl window(this);
    ui::showModal(&window);
}

// help.html is looked up directly under programFolder().
void TfrmMain::Menu_help_shumingClick() { ui::showHelp(programFolder() + QStringLiteral("help.html")); }

void TfrmMain::Menu_help_vistwebClick()
{
    // An empty web address gives an information box instead of trying to open anything.
    const QString web = makerLinks().web;
    if (web.isEmpty())
        ui::messageBox(QStringLiteral("本软件暂未开设网站。"), QStringLiteral("提示"), ui::Icon::Information);
    else
        shell::openWithDesktop(web);
}

} // namespace polan
