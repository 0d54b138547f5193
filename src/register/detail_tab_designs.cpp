#include "register/detail_tab_designs.h"

#include "app/vmdata.h"
#include "followup/htbg_add.h"
#include "followup/htsp_add.h"
#include "followup/htwy_add.h"
#include "followup/htzxqk_add.h"
#include "followup/sfkjl_add.h"

namespace polan {
namespace {
template <typename Editor> std::unique_ptr<RecordEditor> editorOf(bool addMode, QWidget *parent)
{
    return std::make_unique<Editor>(addMode, parent);
}
} // namespace

const QVector<DetailTabDesign> &detailTabDesigns()
{
    // field, title, width, alignment, sortable, visible, footer, footer text
    static const QVector<DetailTabDesign> designs{
        {QStringLiteral("  收付款记录  "), QStringLiteral("sfkjl"), QStringLiteral("DBGridEh_Sfkjl"), QStringLiteral("sfkjl"),
         [] () -> db::DataSet & { return DM->Uni_Sfkjl; },
         {QStringLiteral("htgl_sfkjl_add"), QStringLiteral("htgl_sfkjl_edit"), QStringLiteral("htgl_sfkjl_delete")},
         {{QStringLiteral("htbh"), QStringLiteral("合同编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Text, QStringLiteral("合计：")},
             {QStringLiteral("sfbh"), QStringLiteral("收付编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Count, QString()},
             {QStringLiteral("jsfs"), QStringLiteral("结算方式"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("fpje"), QStringLiteral("发票金额"), 90, Qt::AlignLeft, true, true, ui::Footer::Sum, QString()},
             {QStringLiteral("sjje"), QStringLiteral("实际金额"), 90, Qt::AlignLeft, true, true, ui::Footer::Sum, QString()},
             {QStringLiteral("sfrq"), QStringLiteral("收付日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrr"), QStringLiteral("录入人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrrq"), QStringLiteral("录入日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgr"), QStringLiteral("修改人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgrq"), QStringLiteral("修改日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("bz"), QStringLiteral("备注"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()}},
         QStringLiteral("表格内没有要添加收付款记录的合同！"), QStringLiteral("表格内没有要修改的收付款记录！"),
         QStringLiteral("表格内没有要删除的收付款记录！"), QStringLiteral("确实要删除该收付款记录(收付编号：%1)吗？"),
         QStringLiteral("sfbh"), QStringLiteral("表格内没有要导出的收付款记录！"),
         QStringLiteral("确实要导出收付款数据到EXCEL文件吗？"), editorOf<Tfrmsfkjl_add>},
        {QStringLiteral("  执行情况  "), QStringLiteral("zxqk"), QStringLiteral("DBGridEh_Zxqk"), QStringLiteral("htzxqk"),
         [] () -> db::DataSet & { return DM->Uni_Zxqk; },
         {QStringLiteral("htgl_zxqk_add"), QStringLiteral("htgl_zxqk_edit"), QStringLiteral("htgl_zxqk_delete")},
         {{QStringLiteral("rq"), QStringLiteral("执行日期"), 90, Qt::AlignLeft, true, true, ui::Footer::Text, QStringLiteral("合计：")},
             {QStringLiteral("htzxqksm"), QStringLiteral("合同执行情况说明"), 90, Qt::AlignLeft, true, true, ui::Footer::Count, QString()},
             {QStringLiteral("zxjd"), QStringLiteral("执行进度"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("zrr"), QStringLiteral("执行责任人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrr"), QStringLiteral("录入人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrrq"), QStringLiteral("录入日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgr"), QStringLiteral("修改人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgrq"), QStringLiteral("修改日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()}},
         QStringLiteral("表格内没有要添加执行情况的合同！"), QStringLiteral("表格内没有要修改的合同执行情况记录！"),
         QStringLiteral("表格内没有要删除的合同执行情况记录！"), QStringLiteral("确实要删除该合同执行情况记录吗？"), QString(),
         QStringLiteral("表格内没有要导出的合同执行情况记录！"), QStringLiteral("确实要导出合同执行情况数据到EXCEL文件吗？"), editorOf<Tfrmhtzxqk_add>},
        {QStringLiteral("  合同变更  "), QStringLiteral("htbg"), QStringLiteral("DBGridEh_Htbg"), QStringLiteral("htbgqk"),
         [] () -> db::DataSet & { return DM->Uni_Htbg; },
         {QStringLiteral("htgl_htbg_add"), QStringLiteral("htgl_htbg_edit"), QStringLiteral("htgl_htbg_delete")},
         {{QStringLiteral("htbh"), QStringLiteral("合同编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Text, QStringLiteral("合计：")},
             {QStringLiteral("bgbh"), QStringLiteral("变更编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Count, QString()},
             {QStringLiteral("bgxm"), QStringLiteral("变更项目"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("bgq"), QStringLiteral("变更前"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("bgh"), QStringLiteral("变更后"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("sqrq"), QStringLiteral("申请日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("sqr"), QStringLiteral("申请人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("bgsm"), QStringLiteral("变更说明"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("bgrq"), QStringLiteral("变更日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("pzr"), QStringLiteral("批准人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("pzrq"), QStringLiteral("批准日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("bz"), QStringLiteral("备注"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrr"), QStringLiteral("录入人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrrq"), QStringLiteral("录入日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgr"), QStringLiteral("修改人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgrq"), QStringLiteral("修改日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()}},
         QStringLiteral("表格内没有要准备变更的合同！"), QStringLiteral("表格内没有要修改的合同变更记录！"),
         QStringLiteral("表格内没有要删除的合同变更记录！"), QStringLiteral("确实要删除该合同变更记录吗？"), QString(),
         QStringLiteral("表格内没有要导出的合同变更记录！"), QStringLiteral("确实要导出合同变更数据到EXCEL文件吗？"), editorOf<Tfrmhtbg_add>},
        {QStringLiteral("  合同违约  "), QStringLiteral("htwy"), QStringLiteral("DBGridEh_Htwy"), QStringLiteral("htwyqk"),
         [] () -> db::DataSet & { return DM->Uni_Htwy; },
         {QStringLiteral("htgl_htwy_add"), QStringLiteral("htgl_htwy_edit"), QStringLiteral("htgl_htwy_delete")},
         {{QStringLiteral("htbh"), QStringLiteral("合同编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Text, QStringLiteral("合计：")},
             {QStringLiteral("wybh"), QStringLiteral("违约编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Count, QString()},
             {QStringLiteral("dfdsr"), QStringLiteral("对方当事人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("htjd"), QStringLiteral("合同阶段"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("wyje"), QStringLiteral("违约金额"), 90, Qt::AlignLeft, true, true, ui::Footer::Sum, QString()},
             {QStringLiteral("wyyy"), QStringLiteral("违约原因"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("clcx"), QStringLiteral("处理程序"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("cljg"), QStringLiteral("处理结果"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("wyksrq"), QStringLiteral("违约开始日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("wyjsrq"), QStringLiteral("违约结束日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("bz"), QStringLiteral("备注"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrr"), QStringLiteral("录入人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrrq"), QStringLiteral("录入日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgr"), QStringLiteral("修改人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgrq"), QStringLiteral("修改日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()}},
         QStringLiteral("表格内没有要准备违约登记的合同！"), QStringLiteral("表格内没有要修改的合同违约记录！"),
         QStringLiteral("表格内没有要删除的合同违约记录！"), QStringLiteral("确实要删除该合同违约记录吗？"), QString(),
         QStringLiteral("表格内没有要导出的合同违约记录！"), QStringLiteral("确实要导出合同违约数据到EXCEL文件吗？"), editorOf<Tfrmhtwy_add>},
        {QStringLiteral("  合同索赔  "), QStringLiteral("htsp"), QStringLiteral("DBGridEh_Htsp"), QStringLiteral("htspqk"),
         [] () -> db::DataSet & { return DM->Uni_Htsp; },
         {QStringLiteral("htgl_htsp_add"), QStringLiteral("htgl_htsp_edit"), QStringLiteral("htgl_htsp_delete")},
         {{QStringLiteral("htbh"), QStringLiteral("合同编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Text, QStringLiteral("商品合计：")},
             {QStringLiteral("spbh"), QStringLiteral("索赔编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Count, QString()},
             {QStringLiteral("sprq"), QStringLiteral("索赔日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("spyj"), QStringLiteral("索赔依据"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("spyy"), QStringLiteral("索赔原因"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("spfs"), QStringLiteral("索赔方式"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("spje"), QStringLiteral("索赔金额"), 90, Qt::AlignLeft, true, true, ui::Footer::Sum, QString()},
             {QStringLiteral("bz"), QStringLiteral("备注"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrr"), QStringLiteral("录入人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("lrrq"), QStringLiteral("录入日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgr"), QStringLiteral("修改人"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()},
             {QStringLiteral("xgrq"), QStringLiteral("修改日期"), 90, Qt::AlignLeft, true, true, ui::Footer::None, QString()}},
         QStringLiteral("表格内没有要准备索赔登记的合同！"), QStringLiteral("表格内没有要修改的合同索赔记录！"),
         QStringLiteral("表格内没有要删除的合同索赔记录！"), QStringLiteral("确实要删除该合同索赔记录吗？"), QString(),
         QStringLiteral("表格内没有要导出的合同索赔记录！"), QStringLiteral("确实要导出合同索赔数据到EXCEL文件吗？"), editorOf<Tfrmhtsp_add>},
    };
    return designs;
}

} // namespace polan
