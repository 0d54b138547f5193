/*
 * Holds the static tables that drive the main window. The first maps each command name to an
 * optional right and the TfrmMain member that runs it. The second lists the rows the menu bar is
 * built from, and the last two list the tool-bar buttons and the grid's pop-up items. Each table
 * is a function-local static built on its first call and returned by reference, so pointers into
 * it stay valid for the life of the program. Tool-bar and pop-up rows name a command through
 * `runs`, and when their caption or hint is null they borrow the caption of the menu row with that
 * name. A menu row whose name has no command entry becomes a submenu heading, so the two tables
 * must agree on names.
 */
#include "register/main_commands.h"

#include "register/main.h"

#include <QRegularExpression>

namespace polan {

const QVector<MainCommand> &mainCommands()
{
    // findMainCommand returns the first entry with a given name, so a duplicate name here would
    // never run. A nullptr right means every operator may run the command. The last five entries
    // have no menu row, so they are reachable only from the pop-ups or the search bar.
    static const QVector<MainCommand> commands{
        {"Menu_system_likai", nullptr, &TfrmMain::Menu_system_likaiClick},
        {"Menu_system_relogin", nullptr, &TfrmMain::Menu_system_reloginClick},
        {"Menu_system_passedit", "xtgl_modi_pass", &TfrmMain::Menu_system_passeditClick},
        {"Menu_system_czy_add_edit", "xtgl_add_edit_user", &TfrmMain::Menu_system_czy_add_editClick},
        {"Menu_system_czy_quanxian", "xtgl_setquanxian", &TfrmMain::Menu_system_czy_quanxianClick},
        {"Menu_system_xtcs_set", "xtgl_xtcs", &TfrmMain::Menu_system_xtcs_setClick},
        {"Menu_system_tongzhi", "xtgl_tongzhi", &TfrmMain::Menu_system_tongzhiClick},
        {"Menu_system_exit", nullptr, &TfrmMain::Menu_system_exitClick},

        {"Menu_base_dwzl", "base_wldwzl", &TfrmMain::Menu_base_dwzlClick},
        {"Menu_base_dwfl", "base_wldwfl", &TfrmMain::Menu_base_dwflClick},
        {"Menu_base_htfl", "base_htfl", &TfrmMain::Menu_base_htflClick},
        {"Menu_base_xmgl", "base_xmgl", &TfrmMain::Menu_base_xmglClick},
        {"Menu_base_htzxqkset", "base_htzt_set", &TfrmMain::Menu_base_htzxqksetClick},
        {"Menu_base_htxs", "base_htxs_set", &TfrmMain::Menu_base_htxsClick},
        {"Menu_base_zxfsset", "base_zxfs_set", &TfrmMain::Menu_base_zxfssetClick},
        {"Menu_base_jsfsset", "base_jsfs_set", &TfrmMain::Menu_base_jsfssetClick},
        {"Menu_base_moneyset", "base_moneytype_set", &TfrmMain::Menu_base_moneysetClick},
        {"Menu_base_departset", "base_zrbm_set", &TfrmMain::Menu_base_departsetClick},
        {"Menu_base_zrrset", "base_zrr_set", &TfrmMain::Menu_base_zrrsetClick},
        {"Menu_base_ywyset", "base_ywy_set", &TfrmMain::Menu_base_ywysetClick},
        {"Menu_base_gsxxedit", "base_gsxx_set", &TfrmMain::Menu_base_gsxxeditClick},
        {"Menu_base_zdy", "base_zdy_set", &TfrmMain::Menu_base_zdyClick},

        {"Menu_htgl_add", "htgl_addht", &TfrmMain::Menu_htgl_addClick},
        {"Menu_htgl_copy", "htgl_copyaddht", &TfrmMain::Menu_htgl_copyClick},
        {"Menu_htgl_modify", "htgl_editht", &TfrmMain::Menu_htgl_modifyClick},
        {"Menu_htgl_delete", "htgl_deleteht", &TfrmMain::Menu_htgl_deleteClick},
        {"Menu_htgl_view", "htgl_viewht", &TfrmMain::Menu_htgl_viewClick},
        {"Menu_htgl_edithtfl", "htgl_batchedithtfl", &TfrmMain::Menu_htgl_edithtflClick},
        {"Menu_htgl_editzrbm", "htgl_batcheditzrbm", &TfrmMain::Menu_htgl_editzrbmClick},

        {"Menu_Print_CurrentHtinfo", "htprint_dqht", &TfrmMain::Menu_Print_CurrentHtinfoClick},
        {"Menu_Print_HtAndSfkinfo", "htprint_dqht_sfkjl", &TfrmMain::Menu_Print_HtAndSfkinfoClick},
        {"Menu_Print_HtAndZxqkinfo", "htprint_dqht_zxqk", &TfrmMain::Menu_Print_HtAndZxqkinfoClick},
        {"Menu_Print_HtAndBginfo", "htprint_dqht_bgqk", &TfrmMain::Menu_Print_HtAndBginfoClick},
        {"Menu_Print_HtAndWyinfo", "htprint_dqht_wyqk", &TfrmMain::Menu_Print_HtAndWyinfoClick},
        {"Menu_Print_HtAndSpinfo", "htprint_dqht_spqk", &TfrmMain::Menu_Print_HtAndSpinfoClick},
        {"Menu_Print_HtAll", "htprint_htzlinfo", &TfrmMain::Menu_Print_HtAllClick},
        {"Menu_Print_HtInfo_One", "htprint_htys1", &TfrmMain::Menu_Print_HtInfo_OneClick},
        {"Menu_Print_HtInfo_Two", "htprint_htys2", &TfrmMain::Menu_Print_HtInfo_TwoClick},
        {"Menu_Print_ModifyPrintPage", "htprint_report_set", &TfrmMain::Menu_Print_ModifyPrintPageClick},
        {"Menu_Print_HtInfoExport", "htprint_export", &TfrmMain::Menu_Print_HtInfoExportClick},

        {"Menu_Httj_htsl", "tj_htsl", &TfrmMain::Menu_Httj_htslClick},
        {"Menu_Httj_htsfkmx", "tj_htsfkmx", &TfrmMain::Menu_Httj_htsfkmxClick},
        {"Menu_Httj_htsfkhz", "tj_htsfkhz", &TfrmMain::Menu_Httj_htsfkhzClick},
        {"Menu_Httj_wldwhz", "tj_wldwsfkhz", &TfrmMain::Menu_Httj_wldwhzClick},
        {"Menu_Httj_ywyhz", "tj_ywysfkhz", &TfrmMain::Menu_Httj_ywyhzClick},
        {"Menu_Httj_htzxqk", "tj_htzxqk", &TfrmMain::Menu_Httj_htzxqkClick},
        {"Menu_Httj_htbgqk", "tj_htbgqk", &TfrmMain::Menu_Httj_htbgqkClick},
        {"Menu_Httj_htwyqk", "tj_htwyqk", &TfrmMain::Menu_Httj_htwyqkClick},
        {"Menu_Httj_htspqk", "tj_htspqk", &TfrmMain::Menu_Httj_htspqkClick},
        {"Menu_Httj_httx", "tj_ht_tongzhi", &TfrmMain::Menu_Httj_httxClick},

        {"Menu_data_backup", "sjwh_sjbf", &TfrmMain::Menu_data_backupClick},
        {"Menu_data_restore", "sjwh_sjhf", &TfrmMain::Menu_data_restoreClick},
        {"Menu_data_compress", "sjwh_sjys", &TfrmMain::Menu_data_compressClick},
        {"Menu_data_clearall", "sjwh_sjcsh", &TfrmMain::Menu_data_clearallClick},

        {"Menu_tools_jsq", nullptr, &TfrmMain::Menu_tools_jsqClick},
        {"Menu_tools_jsb", nullptr, &TfrmMain::Menu_tools_jsbClick},
        {"Menu_tools_wnl", nullptr, &TfrmMain::Menu_tools_wnlClick},
        {"Menu_tools_ybqh", nullptr, &TfrmMain::Menu_tools_ybqhClick},
        {"Menu_tools_shengfenid", nullptr, &TfrmMain::Menu_tools_shengfenidClick},

        {"Menu_help_shuming", nullptr, &TfrmMain::Menu_help_shumingClick},
        {"Menu_help_vistweb", nullptr, &TfrmMain::Menu_help_vistwebClick},
        {"Menu_help_about", nullptr, &TfrmMain::Menu_help_aboutClick},

        // commands of the pop-up menus and the search bar alone
        {"pop_Refresh", nullptr, &TfrmMain::pop_RefreshClick},
        {"pop_GridViewSet", "xtgl_gridset", &TfrmMain::pop_GridViewSetClick},
        {"pop_GridViewSave", "xtgl_gridsave", &TfrmMain::pop_GridViewSaveClick},
        {"pop_savetreeviewwidth", nullptr, &TfrmMain::pop_savetreeviewwidthClick},
        {"BtnHt_In_Excel", "htgl_ht_inexcel", &TfrmMain::BtnHt_In_ExcelClick},
    };
    // The static's address is fixed, so findMainCommand can hand out pointers into it.
    return commands;
}

const MainCommand *findMainCommand(const QString &component)
{
    // This is a linear scan over about seventy entries on every call. The names are ASCII, so
    // comparing against QLatin1String is exact.
    for (const MainCommand &command : mainCommands()) {
        if (component == QLatin1String(command.component))
            return &command;
    }
    // runCommand treats nullptr as "nothing to run", while buildCommands treats it as "this row is
    // a submenu heading".
    return nullptr;
}

const QVector<MenuRow> &mainMenuRows()
{
    // Row order is menu order. The first field is the depth; "-" rows become separators. Captions
    // are UTF-8 and end in an "(&X)" access key, except the F1 help row, which is also the only
    // row with a shortcut.
    static const QVector<MenuRow> rows{
        {0, "Menu_system", "系统管理(&S)", {}},
        {1, "Menu_system_likai", "暂时离开(&L)", {}},
        {1, "Menu_system_relogin", "更换操作员(&R)", {}},
        {1, "-", "", {}},
        {1, "Menu_system_passedit", "修改口令(&P)", {}},
        {1, "Menu_system_czy", "操作员管理(&M)", {}},
        {2, "Menu_system_czy_add_edit", "添加或删除操作员(&A)", {}},
        {2, "Menu_system_czy_quanxian", "设置操作员权限(&Q)", {}},
        {1, "Menu_system_xtcs_set", "系统参数(&C)", {}},
        {1, "-", "", {}},
        {1, "Menu_system_tongzhi", "通知管理(&T)", {}},
        {1, "-", "", {}},
        {1, "Menu_system_exit", "退出系统(&X)", {}},

        {0, "Menu_base", "基础数据(&B)", {}},
        {1, "Menu_base_dwzl", "往来单位资料管理(&S)", {}},
        {1, "-", "", {}},
        {1, "Menu_base_dwfl", "往来单位分类(&F)", {}},
        {1, "Menu_base_htfl", "合同分类设置(&L)", {}},
        {1, "Menu_base_xmgl", "项目管理(&X)", {}},
        {1, "-", "", {}},
        {1, "Menu_base_htzxqkset", "合同状态设置(&K)", {}},
        {1, "Menu_base_htxs", "合同形式设置(&Z)", {}},
        {1, "Menu_base_zxfsset", "执行方式设置(&J)", {}},
        {1, "Menu_base_jsfsset", "结算方式设置(&G)", {}},
        {1, "Menu_base_moneyset", "货币类型设置(&M)", {}},
        {1, "Menu_base_departset", "责任部门设置(&D)", {}},
        {1, "Menu_base_zrrset", "责任人设置(&R)", {}},
        {1, "Menu_base_ywyset", "业务员设置(&Y)", {}},
        {1, "-", "", {}},
        {1, "Menu_base_gsxxedit", "公司信息修改(&E)", {}},
        {1, "Menu_base_zdy", "自定义字段设置(&C)", {}},

        {0, "Menu_htgl", "合同管理(&G)", {}},
        {1, "Menu_htgl_add", "新增合同(&A)", {}},
        {1, "Menu_htgl_copy", "复制新增(&C)", {}},
        {1, "Menu_htgl_modify", "修改合同(&M)", {}},
        {1, "Menu_htgl_delete", "删除合同(&D)", {}},
        {1, "Menu_htgl_view", "查看合同(&V)", {}},
        {1, "-", "", {}},
        {1, "Menu_htgl_edithtfl", "批量修改合同分类(&F)", {}},
        {1, "Menu_htgl_editzrbm", "批量修改责任部门(&B)", {}},

        {0, "Menu_Print", "打印合同(&P)", {}},
        {1, "Menu_Print_CurrentHtinfo", "当前合同详单(&C)", {}},
        {1, "Menu_Print_HtAndSfkinfo", "当前合同及收付款记录(&K)", {}},
        {1, "Menu_Print_HtAndZxqkinfo", "当前合同及执行情况(&X)", {}},
        {1, "Menu_Print_HtAndBginfo", "当前合同及变更情况(&B)", {}},
        {1, "Menu_Print_HtAndWyinfo", "当前合同及违约情况(&W)", {}},
        {1, "Menu_Print_HtAndSpinfo", "当前合同及索赔情况(&P)", {}},
        {1, "-", "", {}},
        {1, "Menu_Print_HtAll", "合同资料列表(&A)", {}},
        {1, "Menu_Print_HtInfo_One", "合同样式一(&O)", {}},
        {1, "Menu_Print_HtInfo_Two", "合同样式二(&T)", {}},
        {1, "-", "", {}},
        {1, "Menu_Print_ModifyPrintPage", "打印报表设计(&M)", {}},
        {1, "Menu_Print_HtInfoExport", "导出到Excel(&E)", {}},

        {0, "Menu_Httj", "统计查询(&T)", {}},
        {1, "Menu_Httj_htsl", "合同统数量计分析(&H)", {}},
        {1, "-", "", {}},
        {1, "Menu_Httj_htsfkmx", "合同收付款明细统计(&K)", {}},
        {1, "Menu_Httj_htsfkhz", "合同收付款汇总统计(&B)", {}},
        {1, "Menu_Httj_wldwhz", "往来单位收付款汇总统计(&D)", {}},
        {1, "Menu_Httj_ywyhz", "业务员业绩汇总(&Y)", {}},
        {1, "-", "", {}},
        {1, "Menu_Httj_htzxqk", "合同执行情况查询(&Q)", {}},
        {1, "Menu_Httj_htbgqk", "合同变更情况查询(&G)", {}},
        {1, "Menu_Httj_htwyqk", "合同违约情况查询(&W)", {}},
        {1, "Menu_Httj_htspqk", "合同索赔情况查询(&S)", {}},
        {1, "-", "", {}},
        {1, "Menu_Httj_httx", "合同及通知提醒(&T)", {}},

        {0, "Menu_data", "数据维护(&D)", {}},
        {1, "Menu_data_backup", "数据备份(&B)", {}},
        {1, "Menu_data_restore", "数据恢复(&R)", {}},
        {1, "Menu_data_compress", "数据压缩和修复(&Y)", {}},
        {1, "-", "", {}},
        {1, "Menu_data_clearall", "数据初始化(&C)", {}},

        {0, "Menu_tools", "实用工具(&L)", {}},
        {1, "Menu_tools_jsq", "计算器(&C)", {}},
        {1, "Menu_tools_jsb", "记事本(&S)", {}},
        {1, "Menu_tools_wnl", "万年历(&W)", {}},
        {1, "Menu_tools_ybqh", "邮编区号查询(&P)", {}},
        {1, "Menu_tools_shengfenid", "身份证号查询(&I)", {}},

        {0, "Menu_Help", "帮助(&H)", {}},
        {1, "Menu_help_shuming", "使用说明", QKeySequence(Qt::Key_F1)},
        {1, "-", "", {}},
        {1, "Menu_help_vistweb", "访问我们网站(&V)", {}},
        {1, "Menu_help_about", "关于(&A)", {}},
    };
    // The builder and menuCaptionWithoutAccessKey both read this same instance.
    return rows;
}

const QVector<ShortcutRow> &toolBarRows()
{
    // Missing fields default to nullptr. For example, {"TBtn_xmgl", "Menu_base_xmgl"} gets both
    // caption and tooltip "项目管理" from the menu row "项目管理(&X)". TBtn_wldwzl sets only its caption,
    // so its tooltip becomes "往来单位资料管理". Separator rows have an empty `runs` and are never looked
    // up.
    static const QVector<ShortcutRow> rows{
        {"TBtn_LiKai", "Menu_system_likai", nullptr, "暂时离开系统"},
        {"TBtn_ReLogin", "Menu_system_relogin", "重新登陆", "重新登陆系统"},
        {"-", ""},
        {"TBtn_wldwzl", "Menu_base_dwzl", "往来单位"},
        {"TBtn_htfl", "Menu_base_htfl", "合同分类", "合同分类"},
        {"TBtn_xmgl", "Menu_base_xmgl"},
        {"-", ""},
        {"TBtn_addht", "Menu_htgl_add"},
        {"TBtn_copyadd", "Menu_htgl_copy", nullptr, "复制新增合同"},
        {"TBtn_editht", "Menu_htgl_modify"},
        {"TBtn_deleteht", "Menu_htgl_delete"},
        {"-", ""},
        {"TBtn_printht", "Menu_Print_CurrentHtinfo", "合同打印", "打印当前合同"},
        {"TBtn_httx", "Menu_Httj_httx", "合同提醒"},
        {"-", ""},
        {"TBtn_Buckup", "Menu_data_backup"},
        {"TBtn_Help", "Menu_help_shuming", "使用帮助"},
        {"-", ""},
        {"TBtn_Exit", "Menu_system_exit", "退出"},
    };
    return rows;
}

const QVector<ShortcutRow> &gridPopupRows()
{
    // pop_Refresh, pop_GridViewSet and pop_GridViewSave run themselves and have no menu row. Their
    // captions must therefore be given here, because a lookup would return an empty string.
    static const QVector<ShortcutRow> rows{
        {"pop_AddNewHt", "Menu_htgl_add"},
        {"pop_AddCopyHt", "Menu_htgl_copy"},
        {"pop_EditHt", "Menu_htgl_modify"},
        {"pop_DeleteHt", "Menu_htgl_delete"},
        {"pop_ViewHt", "Menu_htgl_view"},
        {"pop_Refresh", "pop_Refresh", "刷新显示"},
        {"-", ""},
        {"pop_BatchEditHtfl", "Menu_htgl_edithtfl"},
        {"pop_BatchEditZrbm", "Menu_htgl_editzrbm"},
        {"-", ""},
        {"pop_ExportToExcel", "Menu_Print_HtInfoExport", "导出Excel"},
        {"pop_PrintHtinfo", "Menu_Print_CurrentHtinfo", "打印当前合同"},
        {"-", ""},
        {"pop_GridViewSet", "pop_GridViewSet", "设置表格列显示"},
        {"pop_GridViewSave", "pop_GridViewSave", "保存表格的属性"},
    };
    return rows;
}

namespace {
// "新增合同(&A)" -> "新增合同"
QString menuCaptionWithoutAccessKey(const char *component)
{
    // Uses the first menu row with that name. Returns an empty QString when no row matches.
    for (const MenuRow &row : mainMenuRows()) {
        if (qstrcmp(row.component, component) == 0) {
            // Compiled once. It strips only a parenthesised "&" plus one character at the very
            // end: "新增合同(&A)" becomes "新增合同", while "使用说明" is left unchanged.
            static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)$"));
            return QString::fromUtf8(row.caption).remove(accessKey);
        }
    }
    return QString();
}
} // namespace

QString shortcutCaption(const ShortcutRow &row)
{
    // An explicit caption wins; for example, pop_Refresh shows "刷新显示".
    return row.caption ? QString::fromUtf8(row.caption) : menuCaptionWithoutAccessKey(row.runs);
}

QString shortcutHint(const ShortcutRow &row)
{
    // Used as the tool button's tooltip, with the same fallback; for example, TBtn_addht gets
    // "新增合同".
    return row.hint ? QString::fromUtf8(row.hint) : menuCaptionWithoutAccessKey(row.runs);
}

} // namespace polan
