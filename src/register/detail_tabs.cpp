#include "register/detail_tabs.h"

#include "app/vmdata.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/tool_bar.h"

#include <QToolBar>
#include <QVBoxLayout>

namespace polan {

DetailTabs::DetailTabs(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));
    struct TabDesign
    {
        const char *caption;
        const char *prefix;
        const char *grid;
        db::DataSet *dataSet;
        const char *add, *edit, *remove;
    };
    const TabDesign designs[] = {
        {"  收付款记录  ", "sfkjl", "DBGridEh_Sfkjl", &DM->Uni_Sfkjl, "htgl_sfkjl_add", "htgl_sfkjl_edit", "htgl_sfkjl_delete"},
        {"  执行情况  ", "zxqk", "DBGridEh_Zxqk", &DM->Uni_Zxqk, "htgl_zxqk_add", "htgl_zxqk_edit", "htgl_zxqk_delete"},
        {"  合同变更  ", "htbg", "DBGridEh_Htbg", &DM->Uni_Htbg, "htgl_htbg_add", "htgl_htbg_edit", "htgl_htbg_delete"},
        {"  合同违约  ", "htwy", "DBGridEh_Htwy", &DM->Uni_Htwy, "htgl_htwy_add", "htgl_htwy_edit", "htgl_htwy_delete"},
        {"  合同索赔  ", "htsp", "DBGridEh_Htsp", &DM->Uni_Htsp, "htgl_htsp_add", "htgl_htsp_edit", "htgl_htsp_delete"},
    };
    int index = 1;
    for (const TabDesign &design : designs) {
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(index++));
        QToolBar *bar = ui::makeToolBar(page);
        DetailTab tab{QString::fromLatin1(design.prefix), QString::fromLatin1(design.grid), design.dataSet,
                      {design.add, design.edit, design.remove}};
        auto button = [&](const char *suffix, const QString &caption, QStyle::StandardPixmap icon) {
            const QString name = QStringLiteral("TBtn%1_%2").arg(tab.prefix, QLatin1String(suffix));
            return ui::addToolButton(bar, name, caption, icon);
        };
        tab.add = button("Add", QStringLiteral(" 新增  "), QStyle::SP_FileIcon);
        tab.edit = button("Edit", QStringLiteral(" 修改  "), QStyle::SP_FileDialogDetailedView);
        tab.remove = button("Delete", QStringLiteral(" 删除  "), QStyle::SP_TrashIcon);
        tab.exportButton = button("Export", QStringLiteral(" 导出  "), QStyle::SP_DialogSaveButton);
        tab.grid = new ui::DataGrid(page);
        tab.grid->setObjectName(tab.gridName);
        tab.grid->setDataSet(design.dataSet);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(bar);
        layout->addWidget(tab.grid);
        addTab(page, QString::fromUtf8(design.caption));
        tabs.append(tab);
    }
}

} // namespace polan
