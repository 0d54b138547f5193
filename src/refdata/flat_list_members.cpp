/*
 * Builds the one table of the eight flat lists and lets the list window and entry dialog find a
 * list's entry by its FlatList value. flatListMembers fills a function-local static vector on its
 * first call and returns it by reference, so the references kept in m_member by windows and
 * dialogs stay valid. flatListMember searches that vector linearly. Each of the eight enum values
 * is set by exactly one factory, so the search finds exactly one entry.
 */
#include "refdata/flat_list_members.h"

#include <algorithm>

namespace polan {
namespace {
// One function per list, every field set by name: texts that sit side by side cannot
// trade places unnoticed. A text left out stays empty.

FlatListMember contractStatuses()
{
    FlatListMember m;
    m.list = FlatList::Htzt;

    // list window
    m.windowClass = "Tfrmhtztset";
    m.caption = "合同状态设置";
    m.table = "htztset";
    m.valueColumn = "htzt";
    m.valueTitle = "合同状态";
    // No initials, so its dialog has only the name box and no proposal of initials.
    m.hasPyjm = false;
    // Not pickable, matching the static_assert in PickableFlatList, so no emptyChoice text is set
    // and it stays empty.
    m.pickable = false;
    m.deleteHead = "确实要删除合同状态〖";

    // entry dialog
    m.nameLabel = "合同状态：";
    m.nameBox = "Edthtzt";
    m.addCaption = "新增合同状态";
    m.editCaption = "修改合同状态";
    m.emptyName = "请填写合同状态！";
    m.quoteRefusal = "合同状态名称中不能出现引号！";
    m.addDuplicate.text = "合同状态重复，请检查！";
    m.addDuplicate.caption = "提示";
    m.editDuplicate.text = "合同状态重复，请检查！";
    m.editDuplicate.caption = "提示";
    m.savedCaption = "提醒";
    m.changedCaption = "提示";
    // Enter in this dialog presses the save button.
    m.enter = DialogEnter::PressesSave;
    return m;
}

FlatListMember contractForms()
{
    FlatListMember m;
    m.list = FlatList::Htxs;

    // list window
    m.windowClass = "Tfrmhtxs_set";
    m.caption = "合同形式设置";
    m.table = "htxsset";
    m.valueColumn = "xsmc";
    m.valueTitle = "合同形式名称";
    m.hasPyjm = false;
    // Pickable, so the list window can refuse a choice from an empty grid with emptyChoice.
    m.pickable = true;
    m.deleteHead = "确实要删除合同形式〖";
    m.emptyChoice = "表格内没有要选择的合同形式！";

    // entry dialog
    m.nameLabel = "合同形式名称：";
    m.nameBox = "Edthtxsmc";
    m.addCaption = "新增合同形式";
    m.editCaption = "修改合同形式";
    m.emptyName = "请填写合同形式名称！";
    m.quoteRefusal = "合同形式名称中不能出现引号！";
    m.addDuplicate.text = "该合同形式名称重复！请检查。";
    m.addDuplicate.caption = "提示";
    m.editDuplicate.text = "该合同形式名称重复！请检查。";
    m.editDuplicate.caption = "提示";
    m.savedCaption = "提醒";
    m.changedCaption = "提醒";
    // With Nothing, neither button is auto-default either, so Enter has no effect anywhere in the
    // dialog.
    m.enter = DialogEnter::Nothing;
    return m;
}

FlatListMember executionMethods()
{
    FlatListMember m;
    m.list = FlatList::Zxfs;

    // list window
    m.windowClass = "Tfrmzxfs_set";
    m.caption = "执行方式设置";
    m.table = "htzxfsset";
    m.valueColumn = "htzxfs";
    m.valueTitle = "合同执行方式";
    m.hasPyjm = false;
    m.pickable = true;
    m.deleteHead = "确实要删除合同执行方式〖";
    m.emptyChoice = "表格内没有要选择的合同执行方式！";

    // entry dialog
    m.nameLabel = "合同执行方式：";
    m.nameBox = "Edthtzxfs";
    m.addCaption = "新增合同执行方式";
    m.editCaption = "修改合同执行方式";
    m.emptyName = "请填写合同执行方式名称！";
    m.quoteRefusal = "合同执行方式名称中不能出现引号！";
    m.addDuplicate.text = "所填写的这个合同执行方式名称已经存在！";
    // Unlike the contract forms list, the add and change duplicate texts differ here, and both use
    // the caption "提醒".
    m.addDuplicate.caption = "提醒";
    m.editDuplicate.text = "该合同执行方式名称重复，请检查！";
    m.editDuplicate.caption = "提醒";
    m.savedCaption = "提醒";
    m.changedCaption = "提醒";
    m.enter = DialogEnter::Nothing;
    return m;
}

FlatListMember settlementMethods()
{
    FlatListMember m;
    m.list = FlatList::Jsfs;

    // list window
    m.windowClass = "Tfrmjsfs_set";
    m.caption = "结算方式设置";
    m.table = "jsfsset";
    m.valueColumn = "jsfs";
    m.valueTitle = "结算方式";
    m.hasPyjm = false;
    m.pickable = true;
    m.deleteHead = "确实要删除结算方式〖";
    m.emptyChoice = "表格内没有要选择的结算方式！";

    // entry dialog
    m.nameLabel = "结算方式：";
    m.nameBox = "Edtjsfs";
    m.addCaption = "新增结算方式";
    m.editCaption = "修改结算方式";
    m.emptyName = "请填写结算方式名称！";
    m.quoteRefusal = "结算方式名称中不能出现引号！";
    m.addDuplicate.text = "结算方式名称重复！请检查。";
    m.addDuplicate.caption = "提示";
    m.editDuplicate.text = "结算方式名称重复！请检查。";
    m.editDuplicate.caption = "提示";
    m.savedCaption = "提醒";
    m.changedCaption = "提醒";
    // Settlement methods take Enter as save, like statuses and currencies.
    m.enter = DialogEnter::PressesSave;
    return m;
}

FlatListMember currencies()
{
    FlatListMember m;
    m.list = FlatList::Moneytype;

    // list window
    m.windowClass = "Tfrmmoneytype_set";
    m.caption = "货币类型设置";
    m.table = "moneytypeset";
    m.valueColumn = "moneytype";
    m.valueTitle = "货币类型";
    m.hasPyjm = false;
    m.pickable = true;
    m.deleteHead = "确实要删除货币类型〖";
    m.emptyChoice = "表格内没有要选择的货币类型！";

    // entry dialog
    m.nameLabel = "货币类型名称：";
    m.nameBox = "Edtmoneytype";
    m.addCaption = "新增货币类型";
    m.editCaption = "修改货币类型";
    m.emptyName = "请填写货币类型名称！";
    m.quoteRefusal = "货币类型名称中不能出现引号！";
    // The add and change duplicate texts differ, so the dialog picks one by its mode.
    m.addDuplicate.text = "添加的货币类型名称重复！";
    m.addDuplicate.caption = "提醒";
    m.editDuplicate.text = "所修改的货币类型名称重复！";
    m.editDuplicate.caption = "提醒";
    m.savedCaption = "提醒";
    m.changedCaption = "提醒";
    m.enter = DialogEnter::PressesSave;
    return m;
}

FlatListMember departments()
{
    FlatListMember m;
    m.list = FlatList::Depart;

    // list window
    m.windowClass = "Tfrmdepartset";
    m.caption = "责任部门设置";
    m.table = "departset";
    m.valueColumn = "departname";
    m.valueTitle = "部门名称";
    // First of the three lists with initials: its dialog gets the initials box, and each change of
    // the name proposes initials.
    m.hasPyjm = true;
    // listedById is set only here and in the two person lists; the other five lists do not set it.
    m.listedById = true;
    m.pickable = true;
    m.deleteHead = "确实要删除责任部门〖";
    m.emptyChoice = "表格内没有要选择的责任部门！";

    // entry dialog
    m.nameLabel = "责任部门名称：";
    // The box name stands as spelled, and the dialog uses it as its object name without change.
    m.nameBox = "Edtdeprtname";
    m.addCaption = "新增责任部门";
    m.editCaption = "修改责任部门";
    m.emptyName = "请填写责任部门名称！";
    m.quoteRefusal = "责任部门名称中不能出现引号！";
    m.addDuplicate.text = "责任部门名称重复，请检查！";
    m.addDuplicate.caption = "提示";
    m.editDuplicate.text = "责任部门名称重复，请检查！";
    m.editDuplicate.caption = "提示";
    m.savedCaption = "提醒";
    m.changedCaption = "提示";
    // MovesToNext chains the name box, the initials box and save, which needs hasPyjm to be true,
    // as it is here.
    m.enter = DialogEnter::MovesToNext;
    return m;
}

FlatListMember responsiblePersons()
{
    FlatListMember m;
    m.list = FlatList::Zrr;

    // list window
    m.windowClass = "Tfrmzrr_set";
    m.caption = "责任人设置";
    m.table = "zrrset";
    m.valueColumn = "zrr";
    m.valueTitle = "责任人";
    m.hasPyjm = true;
    m.listedById = true;
    m.pickable = true;
    m.deleteHead = "确实要删除责任人〖";
    m.emptyChoice = "表格内没有要选择的责任人！";

    // entry dialog
    m.nameLabel = "责 任 人：";
    m.nameBox = "Edtzrr";
    m.addCaption = "新增责任人";
    m.editCaption = "修改责任人";
    m.emptyName = "请填写责任人！";
    m.quoteRefusal = "责任人姓名中不能出现引号！";
    m.addDuplicate.text = "责任人重复！请检查。";
    m.addDuplicate.caption = "提示";
    m.editDuplicate.text = "责任人重复！请检查。";
    m.editDuplicate.caption = "提示";
    // Both success captions here are "成功", unlike the lists above.
    m.savedCaption = "成功";
    m.changedCaption = "成功";
    m.enter = DialogEnter::MovesToNext;
    return m;
}

FlatListMember salespeople()
{
    FlatListMember m;
    m.list = FlatList::Ywy;

    // list window
    m.windowClass = "Tfrmywy_set";
    m.caption = "业务员设置";
    m.table = "ywyset";
    m.valueColumn = "ywy";
    m.valueTitle = "业务员";
    m.hasPyjm = true;
    m.listedById = true;
    m.pickable = true;
    m.deleteHead = "确实要删除业务员〖";
    m.emptyChoice = "表格内没有要选择的业务员！";

    // entry dialog
    m.nameLabel = "业 务 员：";
    m.nameBox = "Edtywy";
    m.addCaption = "新增业务员";
    m.editCaption = "修改业务员";
    m.emptyName = "请填写业务员姓名！";
    m.quoteRefusal = "业务员姓名中不能出现引号！";
    m.addDuplicate.text = "业务员重复！请检查。";
    m.addDuplicate.caption = "提示";
    m.editDuplicate.text = "业务员重复！请检查。";
    m.editDuplicate.caption = "提示";
    m.savedCaption = "成功";
    m.changedCaption = "成功";
    m.enter = DialogEnter::MovesToNext;
    return m;
}
} // namespace

const QVector<FlatListMember> &flatListMembers()
{
    // The order follows the FlatList enum, though flatListMember finds entries by their list
    // field, not by position.
    static const QVector<FlatListMember> members = {
        contractStatuses(), contractForms(), executionMethods(),   settlementMethods(),
        currencies(),       departments(),   responsiblePersons(), salespeople(),
    };
    return members;
}

const FlatListMember &flatListMember(FlatList list)
{
    const QVector<FlatListMember> &members = flatListMembers();
    // The result is dereferenced directly, since every FlatList value has an entry in the table.
    return *std::find_if(members.begin(), members.end(), [list](const FlatListMember &m) { return m.list == list; });
}

} // namespace polan
