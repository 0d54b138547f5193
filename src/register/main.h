#pragma once
// The main window: the register of contracts with its category tree, search bar,
// contract grid, detail tabs, menus, tool bar and status bar. Its first showing runs
// the log-in, then fills the window.
#include <QIcon>
#include <QMainWindow>
#include <QVector>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace polan {
namespace ui {
class DataGrid;
}
class DetailTabs;
enum class BatchField;
struct MainCommand;
class SearchBar;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    QString statusPanel(int index) const;
    bool loggedIn() const { return m_loggedIn; }

    // Runs a command by the name of its menu item, tool button or pop-up item: the
    // right first (when it has one), then the command.
    void runCommand(const QString &component);

    // Shows the contract grid's columns as stored (after the column window saved them).
    void applyStoredColumns();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The command map names the handlers below.
    friend const QVector<MainCommand> &mainCommands();

    void buildLayout();
    void openBatchEdit(BatchField field);
    void buildCommands();
    void reloadContracts(const QString &sql);
    void setStatusPanel(int index, const QString &text);
    void applyCaption();
    QVector<QIcon> treeImages() const;

    // The main window's own handlers.
    void FormShow();
    void Timer1Timer();
    void Timer3Timer();
    void TreeView1Change();
    void pop_RefreshClick();
    void BtnAllClick() { pop_RefreshClick(); }
    void pop_savetreeviewwidthClick();
    bool FormCloseQuery();

    // Commands that work without a window of their own.
    void Menu_system_likaiClick();
    void Menu_system_reloginClick();
    void Menu_system_passeditClick();
    void Menu_system_czy_add_editClick();
    void Menu_system_czy_quanxianClick();
    void Menu_system_exitClick();
    void Menu_Httj_htslClick();
    void Menu_tools_jsqClick();
    void Menu_tools_jsbClick();
    void Menu_tools_wnlClick();
    void Menu_help_shumingClick();
    void Menu_help_vistwebClick();

    // Contract printing and the Excel export (main_print.cpp).
    void Menu_Print_CurrentHtinfoClick();
    void Menu_Print_HtAndSfkinfoClick();
    void Menu_Print_HtAndZxqkinfoClick();
    void Menu_Print_HtAndBginfoClick();
    void Menu_Print_HtAndWyinfoClick();
    void Menu_Print_HtAndSpinfoClick();
    void Menu_Print_HtAllClick();
    void Menu_Print_HtInfo_OneClick();
    void Menu_Print_HtInfo_TwoClick();
    void Menu_Print_HtInfoExportClick();
    void Menu_Print_ModifyPrintPageClick();

    // Reference data.
    void Menu_base_dwzlClick();
    void Menu_base_dwflClick();
    void Menu_base_htflClick();
    void Menu_base_xmglClick();
    void Menu_base_htzxqksetClick();
    void Menu_base_htxsClick();
    void Menu_base_zxfssetClick();
    void Menu_base_jsfssetClick();
    void Menu_base_moneysetClick();
    void Menu_base_departsetClick();
    void Menu_base_zrrsetClick();
    void Menu_base_ywysetClick();

    void Menu_base_zdyClick();

    // Lookup tools.
    void Menu_tools_ybqhClick();
    void Menu_tools_shengfenidClick();

    // Settings and the About box.
    void Menu_system_xtcs_setClick();
    void Menu_base_gsxxeditClick();
    void Menu_help_aboutClick();

    // Notices and the reminder window.
    void Menu_system_tongzhiClick();
    void Menu_Httj_httxClick();

    // Data maintenance.
    void Menu_data_backupClick();
    void Menu_data_restoreClick();
    void Menu_data_compressClick();
    void Menu_data_clearallClick();

    // Payment summaries.
    void Menu_Httj_htsfkmxClick();
    void Menu_Httj_htsfkhzClick();
    void Menu_Httj_wldwhzClick();
    void Menu_Httj_ywyhzClick();
    void Menu_Httj_htzxqkClick();
    void Menu_Httj_htbgqkClick();
    void Menu_Httj_htwyqkClick();
    void Menu_Httj_htspqkClick();

    // Grid columns.
    void pop_GridViewSetClick();
    void pop_GridViewSaveClick();

    // Commands on contracts.
    void Menu_htgl_addClick();
    void Menu_htgl_copyClick();
    void Menu_htgl_modifyClick();
    void Menu_htgl_viewClick();
    void Menu_htgl_deleteClick();
    void Menu_htgl_edithtflClick();
    void Menu_htgl_editzrbmClick();
    void BtnHt_In_ExcelClick();

    QToolBar *ToolBar1;
    SearchBar *Panel1;
    QTreeWidget *TreeView1;
    QSplitter *treeSplitter;
    ui::DataGrid *DBGridEh1;
    DetailTabs *PageControl1;
    QMenu *PopupMenu1;
    QMenu *PopupMenu2;
    QTimer *Timer1;
    QTimer *Timer3;
    QLabel *m_panels[6];
    bool m_shown = false;
    bool m_loggedIn = false;
};

extern TfrmMain *frmMain;

// "星期日" ... "星期六"
QString weekdayName(const QDate &date);

} // namespace polan
