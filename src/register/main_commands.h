#pragma once
// The main window's command map: every menu item, tool button and pop-up item with
// its caption, the right it checks first and what it runs.
#include <QKeySequence>
#include <QString>
#include <QVector>

namespace polan {

class TfrmMain;
using MainHandler = void (TfrmMain::*)();

struct MainCommand
{
    const char *component; // name of the menu item (or of the pop-up item for pop-up-only commands)
    const char *right;     // nullptr: free
    MainHandler handler;   // opens the command's window or runs it
};

// depth 0: a menu of the menu bar; 1: its item; 2: an item of the submenu above.
struct MenuRow
{
    int depth;
    const char *component; // "-" for a separator
    const char *caption;
    QKeySequence shortcut;
};

// A tool button or pop-up item that runs a menu command. A caption or hint left out is
// the caption of the command's menu item without its access key.
struct ShortcutRow
{
    const char *component; // "-" for a separator
    const char *runs;      // the command it runs
    const char *caption = nullptr;
    const char *hint = nullptr; // the tool button's tooltip
};

const QVector<MainCommand> &mainCommands();
const MainCommand *findMainCommand(const QString &component);
const QVector<MenuRow> &mainMenuRows();
const QVector<ShortcutRow> &toolBarRows();
const QVector<ShortcutRow> &gridPopupRows();
QString shortcutCaption(const ShortcutRow &row);
QString shortcutHint(const ShortcutRow &row);

} // namespace polan
