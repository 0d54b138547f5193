/*
 * Holds the three members that set up the shared tree window and dialog, each built once on its
 * accessor's first call and kept for the rest of the program. Contract and project categories
 * offer a choose button and refuse the root when choosing. The counterparty member has no choose
 * button and leaves chooseRoot empty, so its root may be chosen. It also gates new, edit and
 * delete on the operator's right in base_wldwzl and names wldwzl.flmc as a second place its names
 * are stored.
 */
#include "refdata/category_tree_member.h"

namespace polan {

const CategoryTreeMember &ContractCategories()
{
    // A function-local static is initialised once, on first call, and C++ makes that
    // initialisation thread-safe; callers keep the returned reference.
    static const CategoryTreeMember member = [] {
        CategoryTreeMember m;
        // Here unit equals the table name, giving the window "frmhtfl" and its dialog
        // "frmhtfl_add".
        m.unit = QStringLiteral("htfl");
        m.table = QStringLiteral("htfl");
        m.nameColumn = QStringLiteral("htfl_name");
        // This must be exactly the root node's text, because isRoot compares by name only.
        m.rootName = QStringLiteral("合同分类");
        m.caption = QStringLiteral("合同分类设置");
        m.groupCaption = QStringLiteral("合同分类");
        m.searchLabel = QStringLiteral("查找合同分类：");
        m.searchHint = QStringLiteral("输入合同分类名称或名称拼音简码查找");
        m.pickHint = QStringLiteral("(双击选择合同分类)");
        m.chooseButton = true;
        // The edit item is N3 and the delete item N2, so the object names do not follow menu
        // order.
        m.popAdd = {QStringLiteral("N1"), QStringLiteral("新建合同分类")};
        m.popEdit = {QStringLiteral("N3"), QStringLiteral("修改合同分类")};
        m.popDelete = {QStringLiteral("N2"), QStringLiteral("删除合同分类")};
        m.addCaption = QStringLiteral("新增合同分类名称");
        m.editCaption = QStringLiteral("修改合同分类名称");
        m.parentLabel = {QStringLiteral("Lblhtflname"), QStringLiteral("上级合同分类：")};
        m.nameBox = {QStringLiteral("Edthtflmc"), QStringLiteral("合同分类名称：")};
        m.texts.nameEmpty = QStringLiteral("请填写合同分类名称！");
        m.texts.nameQuote = QStringLiteral("合同分类名称中不能出现引号！");
        m.texts.nameExists = QStringLiteral("所填写的合同分类名称已经存在！请检查。");
        m.texts.editEmptyTable = QStringLiteral("没有要修改的合同分类数据！");
        m.texts.editRoot = QStringLiteral("【合同分类】为系统默认，不能被修改！");
        m.texts.deleteEmptyTable = QStringLiteral("没有要删除的合同分类数据！");
        m.texts.deleteRoot = QStringLiteral("【合同分类】为系统默认，不能被删除！");
        m.texts.deleteWithChildren = QStringLiteral("所删除的合同分类下还有子类别，不能被删除！");
        // QString::arg puts the node's name in place of %1, e.g. the node "A" appears inside the
        // brackets.
        m.texts.deleteConfirm = QStringLiteral("确实要删除合同分类【%1】吗？");
        // A non-empty chooseRoot makes BtnSelectClick refuse the root with this text.
        m.texts.chooseRoot = QStringLiteral("【合同分类】为系统默认，不能被选择！");
        m.texts.searchQuote = QStringLiteral("合同分类栏内数值里不能出现引号，否则无法快速查找定位！");
        return m;
    }();
    return member;
}

const CategoryTreeMember &ProjectCategories()
{
    static const CategoryTreeMember member = [] {
        CategoryTreeMember m;
        m.unit = QStringLiteral("xmgl");
        // The project member differs from the contract one in its table xmgl, its name column
        // xm_name and its texts.
        m.table = QStringLiteral("xmgl");
        m.nameColumn = QStringLiteral("xm_name");
        m.rootName = QStringLiteral("项目分类");
        m.caption = QStringLiteral("项目管理");
        m.groupCaption = QStringLiteral("项目列表");
        m.searchLabel = QStringLiteral("查找项目名称：");
        m.searchHint = QStringLiteral("输入项目类别名称或名称拼音简码查找");
        m.pickHint = QStringLiteral("(双击选择项目)");
        m.chooseButton = true;
        m.popAdd = {QStringLiteral("N1"), QStringLiteral("新建项目名称")};
        m.popEdit = {QStringLiteral("N3"), QStringLiteral("修改项目名称")};
        m.popDelete = {QStringLiteral("N2"), QStringLiteral("删除项目名称")};
        m.addCaption = QStringLiteral("新增项目分类名称");
        m.editCaption = QStringLiteral("修改项目分类名称");
        m.parentLabel = {QStringLiteral("Lblxmflname"), QStringLiteral("上级项目名称：")};
        m.nameBox = {QStringLiteral("Edtxmflmc"), QStringLiteral("项目分类名称：")};
        m.texts.nameEmpty = QStringLiteral("请填写项目分类名称！");
        m.texts.nameQuote = QStringLiteral("项目分类名称中不能出现引号！");
        m.texts.nameExists = QStringLiteral("所填写的项目分类名称已经存在！请检查。");
        m.texts.editEmptyTable = QStringLiteral("没有要修改的项目分类数据！");
        m.texts.editRoot = QStringLiteral("【项目分类】为系统默认，不能被修改！");
        m.texts.deleteEmptyTable = QStringLiteral("没有要删除的项目分类数据！");
        m.texts.deleteRoot = QStringLiteral("【项目分类】为系统默认，不能被删除！");
        m.texts.deleteWithChildren = QStringLiteral("所删除的项目分类下还有子类别，不能被删除！");
        m.texts.deleteConfirm = QStringLiteral("确实要删除项目分类【%1】吗？");
        m.texts.chooseRoot = QStringLiteral("【项目分类】为系统默认，不能被选择！");
        m.texts.searchQuote = QStringLiteral("项目名称栏内数值里不能出现引号，否则无法快速查找定位！");
        return m;
    }();
    return member;
}

const CategoryTreeMember &CounterpartyCategories()
{
    static const CategoryTreeMember member = [] {
        CategoryTreeMember m;
        m.unit = QStringLiteral("dwfl");
        m.table = QStringLiteral("dwfl");
        m.nameColumn = QStringLiteral("fl_name");
        m.rootName = QStringLiteral("往来单位分类");
        m.caption = QStringLiteral("往来单位分类");
        m.groupCaption = QStringLiteral("单位分类");
        m.searchLabel = QStringLiteral("查找分类名称：");
        m.searchHint = QStringLiteral("输入往来单位名称或名称拼音简码查找");
        m.pickHint = QStringLiteral("鼠标左键双击选择");
        // With no choose button, a double-click is the only way to choose while picking.
        m.chooseButton = false;
        m.popAdd = {QStringLiteral("pop_addlb"), QStringLiteral("新建分类")};
        m.popEdit = {QStringLiteral("pop_editlb"), QStringLiteral("修改分类")};
        m.popDelete = {QStringLiteral("pop_deletelb"), QStringLiteral("删除分类")};
        // When set, FormShow asks OperatorHasRight about this column and disables new, edit and
        // delete if it is refused.
        m.rightColumn = QStringLiteral("base_wldwfl");
        m.addCaption = QStringLiteral("新增往来单位分类");
        m.editCaption = QStringLiteral("修改往来单位分类");
        m.parentLabel = {QStringLiteral("Lblflname"), QStringLiteral("上级单位分类：")};
        m.nameBox = {QStringLiteral("Edtdwflmc"), QStringLiteral("单位分类名称：")};
        // Counterparties carry their category by name too.
        m.carrierTable = QStringLiteral("wldwzl");
        // The counterparty import fills this same column from its category header.
        m.carrierColumn = QStringLiteral("flmc");
        m.texts.nameEmpty = QStringLiteral("请填写往来单位分类名称！");
        m.texts.nameQuote = QStringLiteral("往来单位分类名称中不能出现引号！");
        m.texts.nameExists = QStringLiteral("所填写的往来单位分类名称已经存在！请检查。");
        m.texts.editEmptyTable = QStringLiteral("没有要修改的往来单位分类数据！");
        m.texts.editRoot = QStringLiteral("【往来单位分类】为系统默认，不能被修改！");
        m.texts.deleteEmptyTable = QStringLiteral("没有要删除的往来单位分类数据！");
        m.texts.deleteRoot = QStringLiteral("【往来单位分类】为系统默认，不能被删除！");
        m.texts.deleteWithChildren = QStringLiteral("所删除的往来单位分类下还有子分类，不能被删除！");
        m.texts.deleteConfirm = QStringLiteral("确实要删除往来单位分类【%1】吗？");
        // chooseRoot is left empty, so the counterparty root may be chosen.
        m.texts.searchQuote = QStringLiteral("往来单位分类栏内数值里不能出现引号，否则无法快速查找定位！");
        return m;
    }();
    return member;
}

} // namespace polan
