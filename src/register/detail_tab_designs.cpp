/*
 * Builds the fixed descriptions of the five detail tabs, one function each, and keeps them in a
 * static vector whose order is the tab order: payments, execution, changes, breaches, claims. Each
 * description names its table, a function that returns its DM query, three rights, the grid
 * columns, the message texts DetailTabs shows, and the factory for its record editor. DetailTabs
 * reads them by index and keeps pointers to them.
 */
#include "register/detail_tab_designs.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "followup/htbg_add.h"
#include "followup/htsp_add.h"
#include "followup/htwy_add.h"
#include "followup/htzxqk_add.h"
#include "followup/sfkjl_add.h"

namespace polan {
namespace {
// One instantiation per editor form, stored in the design's std::function; Editor must be
// constructible from (bool addMode, QWidget *parent) and derive from RecordEditor.
template <typename Editor> std::unique_ptr<RecordEditor> editorOf(bool addMode, QWidget *parent)
{
    return std::make_unique<Editor>(addMode, parent);
}

// Every tab's columns are 90 wide, left-aligned, sortable and shown.
ui::GridColumn column(const QString &field, const QString &title, ui::Footer footer = ui::Footer::None,
                      const QString &footerText = QString())
{
    // Footer defaults to none; across the tabs, only the first column (a text label), the second
    // (a count) and money columns (sums) set one.
    return ui::GridColumn(field, title, 90, Qt::AlignLeft, true, true, footer, footerText);
}

// One function per tab, every field set by name: texts that sit side by side cannot
// trade places unnoticed. A text left out stays empty.

DetailTabDesign payments()
{
    // The same layout holds in all five tabs: the first column carries the footer label and the
    // second counts the rows.
    DetailTabDesign d;
    d.caption = QStringLiteral("  收付款记录  ");
    d.prefix = QStringLiteral("sfkjl");
    d.gridName = QStringLiteral("DBGridEh_Sfkjl");
    d.table = QStringLiteral("sfkjl");
    // A lambda without captures converts to the plain function pointer the records field needs; DM
    // is read on every call, not when the design is built.
    d.records = []() -> db::Query & { return DM->Uni_Sfkjl; };
    // Index order add, edit, delete is what DetailTabs reads as rights[0], [1] and [2].
    d.rights[0] = QStringLiteral("htgl_sfkjl_add");
    d.rights[1] = QStringLiteral("htgl_sfkjl_edit");
    d.rights[2] = QStringLiteral("htgl_sfkjl_delete");
    d.columns = {
        numberColumn(column(QStringLiteral("htbh"), QStringLiteral("合同编号"), ui::Footer::Text, QStringLiteral("合计：")),
                     QStringLiteral("HT")),
        numberColumn(column(QStringLiteral("sfbh"), QStringLiteral("收付编号"), ui::Footer::Count),
                     QStringLiteral("SF")),
        column(QStringLiteral("jsfs"), QStringLiteral("结算方式")),
        column(QStringLiteral("fpje"), QStringLiteral("发票金额"), ui::Footer::Sum),
        column(QStringLiteral("sjje"), QStringLiteral("实际金额"), ui::Footer::Sum),
        column(QStringLiteral("sfrq"), QStringLiteral("收付日期")),
        column(QStringLiteral("lrr"), QStringLiteral("录入人")),
        column(QStringLiteral("lrrq"), QStringLiteral("录入日期")),
        column(QStringLiteral("xgr"), QStringLiteral("修改人")),
        column(QStringLiteral("xgrq"), QStringLiteral("修改日期")),
        column(QStringLiteral("bz"), QStringLiteral("备注")),
    };
    d.addEmpty = QStringLiteral("表格内没有要添加收付款记录的合同！");
    d.editEmpty = QStringLiteral("表格内没有要修改的收付款记录！");
    d.deleteEmpty = QStringLiteral("表格内没有要删除的收付款记录！");
    // Only this tab has a %1 in its delete question, filled by deleteRecord with the current
    // record's value of numberColumn.
    d.deleteQuestion = QStringLiteral("确实要删除该收付款记录(收付编号：%1)吗？");
    // Set only in this tab; the other tabs leave it empty, so deleteRecord shows their questions
    // unchanged and they must contain no %1.
    d.numberColumn = QStringLiteral("sfbh");
    d.exportEmpty = QStringLiteral("表格内没有要导出的收付款记录！");
    d.exportQuestion = QStringLiteral("确实要导出收付款数据到EXCEL文件吗？");
    // The editor is built only when a tool button or double-click asks for it.
    d.editor = editorOf<Tfrmsfkjl_add>;
    return d;
}

DetailTabDesign execution()
{
    DetailTabDesign d;
    d.caption = QStringLiteral("  执行情况  ");
    d.prefix = QStringLiteral("zxqk");
    d.gridName = QStringLiteral("DBGridEh_Zxqk");
    // The table is htzxqk while the prefix is zxqk: the table drives the record SQL and the
    // designer's captions, and must equal the print query's table name.
    d.table = QStringLiteral("htzxqk");
    d.records = []() -> db::Query & { return DM->Uni_Zxqk; };
    d.rights[0] = QStringLiteral("htgl_zxqk_add");
    d.rights[1] = QStringLiteral("htgl_zxqk_edit");
    d.rights[2] = QStringLiteral("htgl_zxqk_delete");
    // Unlike the other tabs this grid has no contract or record number column; its footer label
    // and count sit on the date and description.
    d.columns = {
        column(QStringLiteral("rq"), QStringLiteral("执行日期"), ui::Footer::Text, QStringLiteral("合计：")),
        column(QStringLiteral("htzxqksm"), QStringLiteral("合同执行情况说明"), ui::Footer::Count),
        column(QStringLiteral("zxjd"), QStringLiteral("执行进度")),
        column(QStringLiteral("zrr"), QStringLiteral("执行责任人")),
        column(QStringLiteral("lrr"), QStringLiteral("录入人")),
        column(QStringLiteral("lrrq"), QStringLiteral("录入日期")),
        column(QStringLiteral("xgr"), QStringLiteral("修改人")),
        column(QStringLiteral("xgrq"), QStringLiteral("修改日期")),
    };
    d.addEmpty = QStringLiteral("表格内没有要添加执行情况的合同！");
    d.editEmpty = QStringLiteral("表格内没有要修改的合同执行情况记录！");
    d.deleteEmpty = QStringLiteral("表格内没有要删除的合同执行情况记录！");
    // No %1 and no numberColumn, so the question is shown as written.
    d.deleteQuestion = QStringLiteral("确实要删除该合同执行情况记录吗？");
    d.exportEmpty = QStringLiteral("表格内没有要导出的合同执行情况记录！");
    d.exportQuestion = QStringLiteral("确实要导出合同执行情况数据到EXCEL文件吗？");
    d.editor = editorOf<Tfrmhtzxqk_add>;
    return d;
}

DetailTabDesign changes()
{
    DetailTabDesign d;
    d.caption = QStringLiteral("  合同变更  ");
    d.prefix = QStringLiteral("htbg");
    d.gridName = QStringLiteral("DBGridEh_Htbg");
    // htbgqk is also the table of RMDBDataSet4, so these columns caption that link in the
    // designer.
    d.table = QStringLiteral("htbgqk");
    d.records = []() -> db::Query & { return DM->Uni_Htbg; };
    d.rights[0] = QStringLiteral("htgl_htbg_add");
    d.rights[1] = QStringLiteral("htgl_htbg_edit");
    d.rights[2] = QStringLiteral("htgl_htbg_delete");
    d.columns = {
        numberColumn(column(QStringLiteral("htbh"), QStringLiteral("合同编号"), ui::Footer::Text, QStringLiteral("合计：")),
                     QStringLiteral("HT")),
        numberColumn(column(QStringLiteral("bgbh"), QStringLiteral("变更编号"), ui::Footer::Count),
                     QStringLiteral("BG")),
        column(QStringLiteral("bgxm"), QStringLiteral("变更项目")),
        column(QStringLiteral("bgq"), QStringLiteral("变更前")),
        column(QStringLiteral("bgh"), QStringLiteral("变更后")),
        column(QStringLiteral("sqrq"), QStringLiteral("申请日期")),
        column(QStringLiteral("sqr"), QStringLiteral("申请人")),
        column(QStringLiteral("bgsm"), QStringLiteral("变更说明")),
        column(QStringLiteral("bgrq"), QStringLiteral("变更日期")),
        column(QStringLiteral("pzr"), QStringLiteral("批准人")),
        column(QStringLiteral("pzrq"), QStringLiteral("批准日期")),
        column(QStringLiteral("bz"), QStringLiteral("备注")),
        column(QStringLiteral("lrr"), QStringLiteral("录入人")),
        column(QStringLiteral("lrrq"), QStringLiteral("录入日期")),
        column(QStringLiteral("xgr"), QStringLiteral("修改人")),
        column(QStringLiteral("xgrq"), QStringLiteral("修改日期")),
    };
    d.addEmpty = QStringLiteral("表格内没有要准备变更的合同！");
    d.editEmpty = QStringLiteral("表格内没有要修改的合同变更记录！");
    d.deleteEmpty = QStringLiteral("表格内没有要删除的合同变更记录！");
    d.deleteQuestion = QStringLiteral("确实要删除该合同变更记录吗？");
    d.exportEmpty = QStringLiteral("表格内没有要导出的合同变更记录！");
    d.exportQuestion = QStringLiteral("确实要导出合同变更数据到EXCEL文件吗？");
    d.editor = editorOf<Tfrmhtbg_add>;
    return d;
}

DetailTabDesign breaches()
{
    DetailTabDesign d;
    d.caption = QStringLiteral("  合同违约  ");
    d.prefix = QStringLiteral("htwy");
    d.gridName = QStringLiteral("DBGridEh_Htwy");
    // htwyqk matches the RMDBDataSet5 print query's table.
    d.table = QStringLiteral("htwyqk");
    d.records = []() -> db::Query & { return DM->Uni_Htwy; };
    d.rights[0] = QStringLiteral("htgl_htwy_add");
    d.rights[1] = QStringLiteral("htgl_htwy_edit");
    d.rights[2] = QStringLiteral("htgl_htwy_delete");
    d.columns = {
        numberColumn(column(QStringLiteral("htbh"), QStringLiteral("合同编号"), ui::Footer::Text, QStringLiteral("合计：")),
                     QStringLiteral("HT")),
        numberColumn(column(QStringLiteral("wybh"), QStringLiteral("违约编号"), ui::Footer::Count),
                     QStringLiteral("WY")),
        column(QStringLiteral("dfdsr"), QStringLiteral("对方当事人")),
        column(QStringLiteral("htjd"), QStringLiteral("合同阶段")),
        column(QStringLiteral("wyje"), QStringLiteral("违约金额"), ui::Footer::Sum),
        column(QStringLiteral("wyyy"), QStringLiteral("违约原因")),
        column(QStringLiteral("clcx"), QStringLiteral("处理程序")),
        column(QStringLiteral("cljg"), QStringLiteral("处理结果")),
        column(QStringLiteral("wyksrq"), QStringLiteral("违约开始日期")),
        column(QStringLiteral("wyjsrq"), QStringLiteral("违约结束日期")),
        column(QStringLiteral("bz"), QStringLiteral("备注")),
        column(QStringLiteral("lrr"), QStringLiteral("录入人")),
        column(QStringLiteral("lrrq"), QStringLiteral("录入日期")),
        column(QStringLiteral("xgr"), QStringLiteral("修改人")),
        column(QStringLiteral("xgrq"), QStringLiteral("修改日期")),
    };
    d.addEmpty = QStringLiteral("表格内没有要准备违约登记的合同！");
    d.editEmpty = QStringLiteral("表格内没有要修改的合同违约记录！");
    d.deleteEmpty = QStringLiteral("表格内没有要删除的合同违约记录！");
    d.deleteQuestion = QStringLiteral("确实要删除该合同违约记录吗？");
    d.exportEmpty = QStringLiteral("表格内没有要导出的合同违约记录！");
    d.exportQuestion = QStringLiteral("确实要导出合同违约数据到EXCEL文件吗？");
    d.editor = editorOf<Tfrmhtwy_add>;
    return d;
}

DetailTabDesign claims()
{
    DetailTabDesign d;
    d.caption = QStringLiteral("  合同索赔  ");
    d.prefix = QStringLiteral("htsp");
    d.gridName = QStringLiteral("DBGridEh_Htsp");
    // htspqk matches the RMDBDataSet6 print query's table.
    d.table = QStringLiteral("htspqk");
    d.records = []() -> db::Query & { return DM->Uni_Htsp; };
    d.rights[0] = QStringLiteral("htgl_htsp_add");
    d.rights[1] = QStringLiteral("htgl_htsp_edit");
    d.rights[2] = QStringLiteral("htgl_htsp_delete");
    d.columns = {
        numberColumn(column(QStringLiteral("htbh"), QStringLiteral("合同编号"), ui::Footer::Text, QStringLiteral("商品合计：")),
                     QStringLiteral("HT")),
        numberColumn(column(QStringLiteral("spbh"), QStringLiteral("索赔编号"), ui::Footer::Count),
                     QStringLiteral("SP")),
        column(QStringLiteral("sprq"), QStringLiteral("索赔日期")),
        column(QStringLiteral("spyj"), QStringLiteral("索赔依据")),
        column(QStringLiteral("spyy"), QStringLiteral("索赔原因")),
        column(QStringLiteral("spfs"), QStringLiteral("索赔方式")),
        column(QStringLiteral("spje"), QStringLiteral("索赔金额"), ui::Footer::Sum),
        column(QStringLiteral("bz"), QStringLiteral("备注")),
        column(QStringLiteral("lrr"), QStringLiteral("录入人")),
        column(QStringLiteral("lrrq"), QStringLiteral("录入日期")),
        column(QStringLiteral("xgr"), QStringLiteral("修改人")),
        column(QStringLiteral("xgrq"), QStringLiteral("修改日期")),
    };
    d.addEmpty = QStringLiteral("表格内没有要准备索赔登记的合同！");
    d.editEmpty = QStringLiteral("表格内没有要修改的合同索赔记录！");
    d.deleteEmpty = QStringLiteral("表格内没有要删除的合同索赔记录！");
    d.deleteQuestion = QStringLiteral("确实要删除该合同索赔记录吗？");
    d.exportEmpty = QStringLiteral("表格内没有要导出的合同索赔记录！");
    d.exportQuestion = QStringLiteral("确实要导出合同索赔数据到EXCEL文件吗？");
    d.editor = editorOf<Tfrmhtsp_add>;
    return d;
}
} // namespace

const QVector<DetailTabDesign> &detailTabDesigns()
{
    // Built once on first use; DetailTabs stores pointers to these elements and columnCaptions
    // searches them by table, so the vector must not change afterwards.
    static const QVector<DetailTabDesign> designs{
        payments(), execution(), changes(), breaches(), claims(),
    };
    return designs;
}

} // namespace polan
