// The main window's reference-data, grid-column, settings, notice and reminder
// commands: the reference windows open to manage their data, never to choose.
#include "app/about.h"
#include "app/compaction.h"
#include "app/databackup.h"
#include "app/dataclearall.h"
#include "app/datarestore.h"
#include "app/gsxx.h"
#include "app/systemset.h"
#include "followup/httx.h"
#include "followup/tzsjtx.h"
#include "platform/ui/form.h"
#include "refdata/dwfl.h"
#include "refdata/flat_list.h"
#include "refdata/htfl.h"
#include "refdata/shengfenidsearch.h"
#include "refdata/wldwzl.h"
#include "refdata/xmgl.h"
#include "refdata/ybqhinfo.h"
#include "register/contract_report_list.h"
#include "register/field_show.h"
#include "register/fieldviewset.h"
#include "register/ht_in_excel.h"
#include "register/main.h"
#include "register/zdsz.h"
#include "stats/payment_details.h"
#include "stats/payment_summaries.h"
#include "stats/record_queries.h"

namespace polan {
namespace {
// The window is built on the stack with this parent, shown modally and destroyed on return.
template <typename Window> void showWindow(QWidget *parent)
{
    Window window(parent);
    ui::showModal(&window);
}

// Passes a default Pick{} ahead of the parent. Every base-data command except the status and
// custom-field ones opens through here.
template <typename Window> void manage(QWidget *parent)
{
    Window window(Pick{}, parent);
    ui::showModal(&window);
}

// A settings window sets this window's caption after its save.
template <typename Window> void editSettings(TfrmMain *main)
{
    // Window must emit SettingsWindow::captionChanged. The connection ends with the window, so the
    // title can only change while the window is open.
    Window window(main);
    QObject::connect(&window, &SettingsWindow::captionChanged, main, &QWidget::setWindowTitle);
    ui::showModal(&window);
}
} // namespace

void TfrmMain::Menu_base_dwzlClick() { manage<Tfrmwldwzl>(this); }
void TfrmMain::Menu_base_dwflClick() { manage<Tfrmdwfl>(this); }
void TfrmMain::Menu_base_htflClick() { manage<Tfrmhtfl>(this); }
void TfrmMain::Menu_base_xmglClick() { manage<Tfrmxmgl>(this); }
void TfrmMain::Menu_base_htxsClick() { manage<Tfrmhtxs_set>(this); }
void TfrmMain::Menu_base_zxfssetClick() { manage<Tfrmzxfs_set>(this); }
void TfrmMain::Menu_base_jsfssetClick() { manage<Tfrmjsfs_set>(this); }
void TfrmMain::Menu_base_moneysetClick() { manage<Tfrmmoneytype_set>(this); }
void TfrmMain::Menu_base_departsetClick() { manage<Tfrmdepartset>(this); }
void TfrmMain::Menu_base_zrrsetClick() { manage<Tfrmzrr_set>(this); }
void TfrmMain::Menu_base_ywysetClick() { manage<Tfrmywy_set>(this); }

void TfrmMain::Menu_system_xtcs_setClick() { editSettings<Tfrmsystemset>(this); }
void TfrmMain::Menu_base_gsxxeditClick() { editSettings<Tfrmgsxx>(this); }

void TfrmMain::Menu_help_aboutClick() { showWindow<Tfrmabout>(this); }

void TfrmMain::Menu_tools_ybqhClick() { showWindow<Tfrmybqhinfo>(this); }

void TfrmMain::Menu_tools_shengfenidClick() { showWindow<Tfrmshengfenidsearch>(this); }

void TfrmMain::Menu_system_tongzhiClick() { showWindow<Tfrmtzsjtx>(this); }

// Reminders go through their own helper rather than showWindow.
void TfrmMain::Menu_Httj_httxClick() { showReminderWindow(this); }

void TfrmMain::Menu_data_backupClick() { showWindow<Tfrmdatabackup>(this); }

void TfrmMain::Menu_data_restoreClick() { showWindow<Tfrmdatarestore>(this); }

// Compaction opens no window of its own here; the helper is only handed the main window.
void TfrmMain::Menu_data_compressClick() { compactDatabase(this); }

void TfrmMain::Menu_data_clearallClick()
{
    Tfrmdataclearall window(this);
    // Connected before the modal loop starts, so a dataCleared emitted during the session reloads
    // the register while the window is still open.
    connect(&window, &Tfrmdataclearall::dataCleared, this, &TfrmMain::pop_RefreshClick);
    ui::showModal(&window);
}

void TfrmMain::Menu_Httj_htsfkmxClick() { showWindow<stats::Tfrmhtsfkmxtj>(this); }
void TfrmMain::Menu_Httj_htsfkhzClick() { showWindow<stats::Tfrmhtsfkhztj>(this); }
void TfrmMain::Menu_Httj_wldwhzClick() { showWindow<stats::Tfrmwldwsfkhztj>(this); }
void TfrmMain::Menu_Httj_ywyhzClick() { showWindow<stats::Tfrmywysfkhztj>(this); }
void TfrmMain::Menu_Httj_htzxqkClick() { showWindow<stats::Tfrmhtzxqkinfo>(this); }
void TfrmMain::Menu_Httj_htbgqkClick() { showWindow<stats::Tfrmhtbgqkinfo>(this); }
void TfrmMain::Menu_Httj_htwyqkClick() { showWindow<stats::Tfrmhtwyqkinfo>(this); }
void TfrmMain::Menu_Httj_htspqkClick() { showWindow<stats::Tfrmhtspqkinfo>(this); }

void TfrmMain::Menu_base_zdyClick() { showWindow<Tfrmzdsz>(this); }

void TfrmMain::pop_GridViewSetClick() { showWindow<Tfrmfieldviewset>(this); }

// Saves the grid's current layout directly, with no window.
void TfrmMain::pop_GridViewSaveClick() { saveGridLayout(DBGridEh1); }

void TfrmMain::Menu_base_htzxqksetClick() { showWindow<Tfrmhtztset>(this); } // the status list is never a picker

// The search bar's import button reaches this through runCommand, so htgl_ht_inexcel is checked
// first.
void TfrmMain::BtnHt_In_ExcelClick() { showWindow<Tfrmht_in_excel>(this); }

// Opens the report designer; it is not tied to the current contract.
void TfrmMain::Menu_Print_ModifyPrintPageClick() { showWindow<Tfrmreportdesigner>(this); }

} // namespace polan
