/*
 * The report design window lists each contract report by caption, in the order of
 * contractReports(), so a list row is also an index into that vector. Designing loads the report
 * with column-only links and passes the designer a callback that previews the edited layout
 * through previewContractReport. Previewing calls previewContractReport directly with the
 * designer's texts and the template file. Both actions act only on a row the user selected.
 */
#include "register/contract_report_list.h"

#include "platform/report/report.h"
#include "platform/report/report_designer.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"
#include "register/contract_print.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {

Tfrmreportdesigner::Tfrmreportdesigner(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmreportdesigner"));
    setWindowTitle(QStringLiteral("报表设计"));

    Label1 = ui::named(new QLabel(QStringLiteral("可设计的报表："), this), "Label1");
    ListBox1 = ui::named(new QListWidget(this), "ListBox1");
    // Rows are added in vector order and never re-sorted; chosenRow() depends on row n being
    // contractReports()[n].
    for (const ContractReportDef &def : contractReports())
        ListBox1->addItem(QString::fromUtf8(def.caption));
    Label1->setBuddy(ListBox1);
    BtnDesigner = ui::named(new QPushButton(QStringLiteral("设计报表(&D)"), this), "BtnDesigner");
    BtnPreview = ui::named(new QPushButton(QStringLiteral("报表预览(&P)"), this), "BtnPreview");
    BtnExit = ui::named(new QPushButton(QStringLiteral("退出(&X)"), this), "BtnExit");

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BtnDesigner);
    buttons->addWidget(BtnPreview);
    buttons->addStretch();
    buttons->addWidget(BtnExit);
    auto *list = new QVBoxLayout;
    list->addWidget(Label1);
    list->addWidget(ListBox1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(BtnDesigner, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnDesignerClick(); }); });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnPreviewClick(); }); });
    // A double-click on a row designs that report, the same as the design button.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { BtnDesignerClick(); }); });
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject); // Esc closes as well
}

// The list makes its first row current when it takes the focus, without the user
// choosing it; only a row the user selected counts.
int Tfrmreportdesigner::chosenRow() const
{
    // selectedRows() is empty until the user picks a row, even when the list already shows a
    // current row; with one column, each selected item gives one row.
    const QModelIndexList rows = ListBox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Tfrmreportdesigner::BtnDesignerClick()
{
    const int row = chosenRow();
    if (row < 0) {
        ui::messageBox(QStringLiteral("请在列表内选择要设计的报表！"), QStringLiteral("提醒"), ui::Icon::Information);
        return;
    }
    // A missing template opens empty and is saved under its name.
    const ContractReportDef &def = contractReports().at(row);
    std::unique_ptr<report::Report> report = loadContractReportForDesign(def);
    // The design's links hold no rows: its 预览 shows the design over the rows 报表预览 prints.
    report::designReport(*report, this, [&def](const report::ReportTemplate &design, QWidget *parent) {
        // def refers into the static vector of contractReports(), so the reference captured by the
        // callback stays valid for every preview the designer asks for.
        previewContractReport(def.report, PrintFrom::Designer, parent, &design);
    });
}

void Tfrmreportdesigner::BtnPreviewClick()
{
    const int row = chosenRow();
    if (row < 0) {
        ui::messageBox(QStringLiteral("请在列表内选择要预览的报表！"), QStringLiteral("提醒"), ui::Icon::Information);
        return;
    }
    // No design is passed, so the saved template file is previewed, exactly as its print command
    // would show it.
    previewContractReport(contractReports().at(row).report, PrintFrom::Designer, this);
}

} // namespace polan
