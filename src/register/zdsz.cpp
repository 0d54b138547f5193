/*
 * Builds the custom field window over DM->UniQuery8: a toolbar with rename, restore and close, and
 * a grid of each field's default and current caption. FormShow opens the list and FormClose closes
 * it. Renaming goes through a Tfrmzdsz_edit dialog that works on the list's current row. Restoring
 * goes through restoreDefaultCaptions. Clicks on these buttons run inside ui::guarded.
 */
#include "register/zdsz.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message.h"
#include "register/store/custom_captions.h"
#include "register/zdsz_edit.h"

#include <QGroupBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace polan {

Tfrmzdsz::Tfrmzdsz(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmzdsz"));
    setWindowTitle(QStringLiteral("自定义字段设置"));

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Every toolbar button is built the same way, with its object name, its text and a standard
    // icon from the style.
    const auto button = [this, bar](const QString &caption, const char *name, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
        return b;
    };
    ModifyBtn = button(QStringLiteral("修改(&E)"), "ModifyBtn", QStyle::SP_FileDialogDetailedView);
    MorenBtn = button(QStringLiteral(" 恢复默认值 "), "MorenBtn", QStyle::SP_BrowserReload);
    CancelBtn = button(QStringLiteral("  关闭(&X)  "), "CancelBtn", QStyle::SP_DialogCloseButton);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(&DM->UniQuery8);
    DBGrid1->setColumns({{QStringLiteral("old_name"), QStringLiteral("原字段名称"), 170, Qt::AlignHCenter},
                         {QStringLiteral("new_name"), QStringLiteral("现字段名称"), 170, Qt::AlignHCenter}});
    DBGrid1->setToolTip(QStringLiteral("双击表格内的项目，进行修改！"));
    auto *group = new QGroupBox(QStringLiteral("自定义字段名称"), this);
    auto *inGroup = new QVBoxLayout(group);
    inGroup->addWidget(DBGrid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(group, 1);
    resize(460, 330);

    connect(ModifyBtn, &QToolButton::clicked, this, [this] { ui::guarded([this] { ModifyBtnClick(); }); });
    // A double-click on a row does the same as the modify button.
    connect(DBGrid1, &ui::DataGrid::rowDoubleClicked, this, [this] { ui::guarded([this] { ModifyBtnClick(); }); });
    connect(MorenBtn, &QToolButton::clicked, this, [this] { ui::guarded([this] { MorenBtnClick(); }); });
    connect(CancelBtn, &QToolButton::clicked, this, &QDialog::reject);
}

void Tfrmzdsz::FormShow() { openCustomFieldList(DM->UniQuery8); }

void Tfrmzdsz::ModifyBtnClick()
{
    const db::Query &list = DM->UniQuery8;
    // The rename dialog reads the list's current row, so a closed or empty list gets a message
    // instead.
    if (!list.isOpen() || list.recordCount() == 0) {
        ui::messageBox(QStringLiteral("表格内没有要修改的数据！"), QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    Tfrmzdsz_edit rename(this);
    ui::showModal(&rename);
}

void Tfrmzdsz::MorenBtnClick()
{
    // If the restore throws, the message below is skipped and the error reaches ui::guarded.
    restoreDefaultCaptions(DM->UniCon1, DM->UniQuery8);
    ui::messageBox(QStringLiteral("所有的字段名称已恢复为默认值！"), QStringLiteral("提示"), ui::Icon::Information);
}

// Closes the list that FormShow opened, so the next show reads zdsz again.
void Tfrmzdsz::FormClose() { DM->UniQuery8.close(); }

} // namespace polan
