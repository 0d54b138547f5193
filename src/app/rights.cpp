/*
 * Lists each operator right once: a column key, its display name and the group it appears under.
 * rightColumns takes the keys in list order.
 */
#include "app/rights.h"

#include <QStringList>

namespace polan {

const QVector<Right> &allRights()
{
    // Built on the first call and kept for the whole program run. C++ makes this first build
    // thread-safe.
    static const QVector<Right> rights{
        {"xtgl_modi_pass", QStringLiteral("修改口令"), QStringLiteral("系统管理")},
        {"xtgl_add_edit_user", QStringLiteral("添加或删除操作员"), QStringLiteral("系统管理")},
        {"xtgl_setquanxian", QStringLiteral("设置操作员权限"), QStringLiteral("系统管理")},
        {"xtgl_xtcs", QStringLiteral("系统参数"), QStringLiteral("系统管理")},
        {"xtgl_tongzhi", QStringLiteral("通知管理"), QStringLiteral("系统管理")},
        {"xtgl_gridset", QStringLiteral("设置表格列属性"), QStringLiteral("系统管理")},
        {"xtgl_gridsave", QStringLiteral("保存表格的属性"), QStringLiteral("系统管理")},
        {"base_wldwzl", QStringLiteral("往来单位资料管理"), QStringLiteral("基础数据")},
        {"base_wldwzl_add", QStringLiteral("往来单位资料管理--新增"), QStringLiteral("基础数据")},
        {"base_wldwzl_edit", QStringLiteral("往来单位资料管理--修改"), QStringLiteral("基础数据")},
        {"base_wldwzl_delete", QStringLiteral("往来单位资料管理--删除"), QStringLiteral("基础数据")},
        {"base_wldwzl_inexcel", QStringLiteral("往来单位资料管理--导入"), QStringLiteral("基础数据")},
        {"base_wldwfl", QStringLiteral("往来单位分类"), QStringLiteral("基础数据")},
        {"base_htfl", QStringLiteral("合同分类设置"), QStringLiteral("基础数据")},
        {"base_xmgl", QStringLiteral("项目管理"), QStringLiteral("基础数据")},
        {"base_htzt_set", QStringLiteral("合同状态设置"), QStringLiteral("基础数据")},
        {"base_htxs_set", QStringLiteral("合同形式设置"), QStringLiteral("基础数据")},
        {"base_zxfs_set", QStringLiteral("执行方式设置"), QStringLiteral("基础数据")},
        {"base_jsfs_set", QStringLiteral("结算方式设置"), QStringLiteral("基础数据")},
        {"base_moneytype_set", QStringLiteral("货币类型设置"), QStringLiteral("基础数据")},
        {"base_zrbm_set", QStringLiteral("责任部门设置"), QStringLiteral("基础数据")},
        {"base_zrr_set", QStringLiteral("责任人设置"), QStringLiteral("基础数据")},
        {"base_ywy_set", QStringLiteral("业务员设置"), QStringLiteral("基础数据")},
        {"base_gsxx_set", QStringLiteral("公司信息修改"), QStringLiteral("基础数据")},
        {"base_zdy_set", QStringLiteral("自定义字段设置"), QStringLiteral("基础数据")},
        {"htgl_addht", QStringLiteral("新增合同"), QStringLiteral("合同管理")},
        {"htgl_copyaddht", QStringLiteral("复制新增"), QStringLiteral("合同管理")},
        {"htgl_editht", QStringLiteral("修改合同"), QStringLiteral("合同管理")},
        {"htgl_deleteht", QStringLiteral("删除合同"), QStringLiteral("合同管理")},
        {"htgl_viewht", QStringLiteral("查看合同"), QStringLiteral("合同管理")},
        {"htgl_batchedithtfl", QStringLiteral("批量修改合同分类"), QStringLiteral("合同管理")},
        {"htgl_batcheditzrbm", QStringLiteral("批量修改责任部门"), QStringLiteral("合同管理")},
        {"htgl_ht_inexcel", QStringLiteral("合同Excel导入"), QStringLiteral("合同管理")},
        {"htgl_sfkjl_add", QStringLiteral("合同收付款记录--新增"), QStringLiteral("合同管理")},
        {"htgl_sfkjl_edit", QStringLiteral("合同收付款记录--修改"), QStringLiteral("合同管理")},
        {"htgl_sfkjl_delete", QStringLiteral("合同收付款记录--删除"), QStringLiteral("合同管理")},
        {"htgl_zxqk_add", QStringLiteral("合同执行情况--新增"), QStringLiteral("合同管理")},
        {"htgl_zxqk_edit", QStringLiteral("合同执行情况--修改"), QStringLiteral("合同管理")},
        {"htgl_zxqk_delete", QStringLiteral("合同执行情况--删除"), QStringLiteral("合同管理")},
        {"htgl_htbg_add", QStringLiteral("合同变更--新增"), QStringLiteral("合同管理")},
        {"htgl_htbg_edit", QStringLiteral("合同变更--修改"), QStringLiteral("合同管理")},
        {"htgl_htbg_delete", QStringLiteral("合同变更--删除"), QStringLiteral("合同管理")},
        {"htgl_htwy_add", QStringLiteral("合同违约--新增"), QStringLiteral("合同管理")},
        {"htgl_htwy_edit", QStringLiteral("合同违约--修改"), QStringLiteral("合同管理")},
        {"htgl_htwy_delete", QStringLiteral("合同违约--删除"), QStringLiteral("合同管理")},
        {"htgl_htsp_add", QStringLiteral("合同索赔--新增"), QStringLiteral("合同管理")},
        {"htgl_htsp_edit", QStringLiteral("合同索赔--修改"), QStringLiteral("合同管理")},
        {"htgl_htsp_delete", QStringLiteral("合同索赔--删除"), QStringLiteral("合同管理")},
        {"htprint_dqht", QStringLiteral("当前合同详单"), QStringLiteral("打印合同")},
        {"htprint_dqht_sfkjl", QStringLiteral("当前合同及收付款记录"), QStringLiteral("打印合同")},
        {"htprint_dqht_zxqk", QStringLiteral("当前合同及执行情况"), QStringLiteral("打印合同")},
        {"htprint_dqht_bgqk", QStringLiteral("当前合同及变更情况"), QStringLiteral("打印合同")},
        {"htprint_dqht_wyqk", QStringLiteral("当前合同及违约情况"), QStringLiteral("打印合同")},
        {"htprint_dqht_spqk", QStringLiteral("当前合同及索赔情况"), QStringLiteral("打印合同")},
        {"htprint_htzlinfo", QStringLiteral("合同资料列表"), QStringLiteral("打印合同")},
        {"htprint_htys1", QStringLiteral("合同样式一"), QStringLiteral("打印合同")},
        {"htprint_htys2", QStringLiteral("合同样式二"), QStringLiteral("打印合同")},
        {"htprint_report_set", QStringLiteral("打印报表设计"), QStringLiteral("打印合同")},
        {"htprint_export", QStringLiteral("导出到Excel"), QStringLiteral("打印合同")},
        {"tj_htsl", QStringLiteral("合同数量统计分析"), QStringLiteral("统计查询")},
        {"tj_htsfkmx", QStringLiteral("合同收付款明细统计"), QStringLiteral("统计查询")},
        {"tj_htsfkhz", QStringLiteral("合同收付款汇总统计"), QStringLiteral("统计查询")},
        {"tj_wldwsfkhz", QStringLiteral("往来单位收付款汇总统计"), QStringLiteral("统计查询")},
        {"tj_ywysfkhz", QStringLiteral("业务员业绩汇总"), QStringLiteral("统计查询")},
        {"tj_htzxqk", QStringLiteral("合同执行情况查询"), QStringLiteral("统计查询")},
        {"tj_htbgqk", QStringLiteral("合同变更情况查询"), QStringLiteral("统计查询")},
        {"tj_htwyqk", QStringLiteral("合同违约情况查询"), QStringLiteral("统计查询")},
        {"tj_htspqk", QStringLiteral("合同索赔情况查询"), QStringLiteral("统计查询")},
        {"tj_ht_tongzhi", QStringLiteral("合同及通知提醒"), QStringLiteral("统计查询")},
        {"sjwh_sjbf", QStringLiteral("数据备份"), QStringLiteral("数据维护")},
        {"sjwh_sjhf", QStringLiteral("数据恢复"), QStringLiteral("数据维护")},
        {"sjwh_sjys", QStringLiteral("数据压缩和修复"), QStringLiteral("数据维护")},
        {"sjwh_sjcsh", QStringLiteral("数据初始化"), QStringLiteral("数据维护")},
    };
    // The reference stays valid for the whole program run, and the order of the list never
    // changes.
    return rights;
}

// One key per right, in the same order as allRights, so index i here matches entry i there.
QStringList rightColumns()
{
    QStringList columns;
    for (const Right &right : allRights())
        columns.append(QLatin1String(right.column));
    return columns;
}

} // namespace polan
