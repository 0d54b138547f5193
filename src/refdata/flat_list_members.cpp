#include "refdata/flat_list_members.h"

#include <algorithm>

namespace polan {

// Field order as in FlatListMember: list window, then entry dialog.
const QVector<FlatListMember> &flatListMembers()
{
    static const QVector<FlatListMember> members = {
        {FlatList::Htzt, "Tfrmhtztset", "合同状态设置", "htztset", "htzt", "合同状态", false,
         "select * from htztset", false, "确实要删除合同状态〖", "",
         "合同状态：", "Edthtzt", "新增合同状态", "修改合同状态", "Zt_Count",
         "请填写合同状态！", "合同状态名称中不能出现引号！",
         {"合同状态重复，请检查！", "提示"}, {"合同状态重复，请检查！", "提示"},
         "提醒", "提示", DialogEnter::PressesSave},
        {FlatList::Htxs, "Tfrmhtxs_set", "合同形式设置", "htxsset", "xsmc", "合同形式名称", false,
         "select * from htxsset", true, "确实要删除合同形式〖", "表格内没有要选择的合同形式！",
         "合同形式名称：", "Edthtxsmc", "新增合同形式", "修改合同形式", "Xs_Count",
         "请填写合同形式名称！", "合同形式名称中不能出现引号！",
         {"该合同形式名称重复！请检查。", "提示"}, {"该合同形式名称重复！请检查。", "提示"},
         "提醒", "提醒", DialogEnter::Nothing},
        {FlatList::Zxfs, "Tfrmzxfs_set", "执行方式设置", "htzxfsset", "htzxfs", "合同执行方式", false,
         "select * from htzxfsset", true, "确实要删除合同执行方式〖", "表格内没有要选择的合同执行方式！",
         "合同执行方式：", "Edthtzxfs", "新增合同执行方式", "修改合同执行方式", "Fs_Sum",
         "请填写合同执行方式名称！", "合同执行方式名称中不能出现引号！",
         {"所填写的这个合同执行方式名称已经存在！", "提醒"}, {"该合同执行方式名称重复，请检查！", "提醒"},
         "提醒", "提醒", DialogEnter::Nothing},
        {FlatList::Jsfs, "Tfrmjsfs_set", "结算方式设置", "jsfsset", "jsfs", "结算方式", false,
         "select * from jsfsset", true, "确实要删除结算方式〖", "表格内没有要选择的结算方式！",
         "结算方式：", "Edtjsfs", "新增结算方式", "修改结算方式", "Fs_Count",
         "请填写结算方式名称！", "结算方式名称中不能出现引号！",
         {"结算方式名称重复！请检查。", "提示"}, {"结算方式名称重复！请检查。", "提示"},
         "提醒", "提醒", DialogEnter::PressesSave},
        {FlatList::Moneytype, "Tfrmmoneytype_set", "货币类型设置", "moneytypeset", "moneytype", "货币类型", false,
         "select * from moneytypeset", true, "确实要删除货币类型〖", "表格内没有要选择的货币类型！",
         "货币类型名称：", "Edtmoneytype", "新增货币类型", "修改货币类型", "dw_sum",
         "请填写货币类型名称！", "货币类型名称中不能出现引号！",
         {"添加的货币类型名称重复！", "提醒"}, {"所修改的货币类型名称重复！", "提醒"},
         "提醒", "提醒", DialogEnter::PressesSave},
        {FlatList::Depart, "Tfrmdepartset", "责任部门设置", "departset", "departname", "部门名称", true,
         "select * from departset order by id", true, "确实要删除责任部门〖", "表格内没有要选择的责任部门！",
         "责任部门名称：", "Edtdeprtname", "新增责任部门", "修改责任部门", "BM_Sum",
         "请填写责任部门名称！", "责任部门名称中不能出现引号！",
         {"责任部门名称重复，请检查！", "提示"}, {"责任部门名称重复，请检查！", "提示"},
         "提醒", "提示", DialogEnter::MovesToNext},
        {FlatList::Zrr, "Tfrmzrr_set", "责任人设置", "zrrset", "zrr", "责任人", true,
         "select * from zrrset order by id", true, "确实要删除责任人〖", "表格内没有要选择的责任人！",
         "责 任 人：", "Edtzrr", "新增责任人", "修改责任人", "Zrr_Count",
         "请填写责任人！", "责任人姓名中不能出现引号！",
         {"责任人重复！请检查。", "提示"}, {"责任人重复！请检查。", "提示"},
         "成功", "成功", DialogEnter::MovesToNext},
        {FlatList::Ywy, "Tfrmywy_set", "业务员设置", "ywyset", "ywy", "业务员", true,
         "select * from ywyset order by id", true, "确实要删除业务员〖", "表格内没有要选择的业务员！",
         "业 务 员：", "Edtywy", "新增业务员", "修改业务员", "Ywy_Count",
         "请填写业务员姓名！", "业务员姓名中不能出现引号！",
         {"业务员重复！请检查。", "提示"}, {"业务员重复！请检查。", "提示"},
         "成功", "成功", DialogEnter::MovesToNext},
    };
    return members;
}

const FlatListMember &flatListMember(FlatList list)
{
    const QVector<FlatListMember> &members = flatListMembers();
    return *std::find_if(members.begin(), members.end(), [list](const FlatListMember &m) { return m.list == list; });
}

} // namespace polan
