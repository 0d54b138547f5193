/*
 * Builds one result window from a ResultWindowMember table. It holds a tool bar, a radio panel of
 * 全部 plus the member's two radios, and a grid bound to the shared DM->UniQuery. Showing the
 * window, refresh and 全部 all load every row, and each radio loads its own rows. Every such load
 * goes through showRows, which moves m_shownRadio only once the new rows are in. Search hands the
 * member's statement to a CriteriaDialog, while print and design load the member's report template
 * bound to the same query. Closing the window closes the query.
 */
#include "stats/result_window.h"

#include "app/vmdata.h"
#include "platform/report/report.h"
#include "platform/report/report_designer.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/icon_theme.h"
#include "platform/ui/message.h"
#include "platform/ui/tool_bar.h"
#include "stats/criteria_dialog.h"
#include "stats/result_cells.h"
#include "stats/result_query.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace polan::stats {

// The title is read as UTF-8, and the width defaults to 90.
ui::GridColumn resultColumn(const char *field, const char *title, int width)
{
    return {QLatin1String(field), QString::fromUtf8(title), width};
}

ui::GridColumn moneyColumn(const char *field, const char *title, bool summed)
{
    // Money columns are 95 wide and right-aligned, in both the cells and the footer, and get a sum
    // footer only when summed is true.
    ui::GridColumn column{QLatin1String(field),
                          QString::fromUtf8(title),
                          95,
                          Qt::AlignRight,
                          true,
                          true,
                          summed ? ui::Footer::Sum : ui::Footer::None,
                          {},
                          Qt::AlignRight};
    // This flag is what moneyFieldsOf looks for, so ResultCells formats this column's values as
    // money.
    column.money = true;
    return column;
}

QVector<ui::GridColumn> withTotalsFooter(QVector<ui::GridColumn> columns)
{
    // Indexes 0 and 1 are written without a check, so the list must hold at least two columns.
    columns[0].footer = ui::Footer::Text;
    columns[0].footerText = QStringLiteral("合计：");
    columns[1].footer = ui::Footer::Count;
    columns[1].footerAlignment = Qt::AlignRight;
    return columns;
}

namespace {
// The money columns' fields, drawn "###0.00" whatever the engine made of them.
QStringList moneyFieldsOf(const QVector<ui::GridColumn> &columns)
{
    QStringList fields;
    for (const ui::GridColumn &column : columns) {
        if (column.money)
            fields.append(column.field);
    }
    return fields;
}
} // namespace

// m_member is kept by reference, so the member table must outlive the window.
ResultWindow::ResultWindow(const ResultWindowMember &member, QWidget *parent) : ui::Form(parent), m_member(member)
{
    setObjectName(member.objectName);
    setWindowTitle(member.caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);

    ToolBar1 = ui::makeToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnSearch = ui::addToolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"), QStyle::SP_FileDialogContentsView);
    TBtnRefresh = ui::addToolButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"), QStyle::SP_BrowserReload);
    ToolBar1->addSeparator();
    TBtnExport = ui::addToolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"), QStyle::SP_DialogSaveButton);
    TBtnPrint = ui::addToolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"), ui::printIcon());
    TBtnReportSet = ui::addToolButton(ToolBar1, "TBtnReportSet", QStringLiteral("设计报表(&T)"),
                                      QStyle::SP_FileDialogListView);
    ToolBar1->addSeparator();
    TBtnClose = ui::addToolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"), QStyle::SP_DialogCloseButton);
    // The expanding spacer pushes the radio panel to the right end of the tool bar.
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(spacer);
    ToolBar1->addWidget(makeRadioPanel());

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    // Rows another window left in the shared result would shape this grid's columns.
    DM->UniQuery.close();
    DBGridEh1->setDataSet(&DM->UniQuery);
    DBGridEh1->setColumns(member.columns);
    // What the rows are about (contracts, parties) is read first.
    DBGridEh1->fitColumnsToContents({QStringLiteral("htmc"), QStringLiteral("htjf"), QStringLiteral("htyf"),
                                     QStringLiteral("dfdsr"), QStringLiteral("ywy")});
    // The delegate reads field names from the shared query and asks isRedRow for each row; the
    // grid, as its parent, owns it.
    DBGridEh1->setItemDelegate(new ResultCells(
        DM->UniQuery, moneyFieldsOf(member.columns), [this](int row) { return isRedRow(row); }, DBGridEh1));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1, 1);
    // Wide enough for every column (the screen still bounds it).
    resize(std::max(960, DBGridEh1->neededWidth()), 560);

    // Each handler is wrapped by ui::guardedSlot before it is connected to its button's click.
    auto run = [this](QToolButton *button, void (ResultWindow::*handler)()) {
        connect(button, &QToolButton::clicked, this, ui::guardedSlot(this, handler));
    };
    run(TBtnSearch, &ResultWindow::TBtnSearchClick);
    run(TBtnRefresh, &ResultWindow::TBtnRefreshClick);
    run(TBtnExport, &ResultWindow::TBtnExportClick);
    run(TBtnPrint, &ResultWindow::TBtnPrintClick);
    run(TBtnReportSet, &ResultWindow::TBtnReportSetClick);
    // Close rejects the dialog directly and is the only button connected without a guard.
    connect(TBtnClose, &QToolButton::clicked, this, &QDialog::reject);
    // Every click loads, also of the chosen radio: the data may have changed since.
    // (Arrow keys among the radios click the one they move to.)
    connect(Rdo_All, &QRadioButton::clicked, this, [this] { ui::guarded([this] { Rdo_AllClick(); }); });
    // Each lambda captures its own radio index, 0 or 1.
    for (int radio = 0; radio < 2; ++radio) {
        connect(Rdo_Choice[radio], &QRadioButton::clicked, this,
                [this, radio] { ui::guarded([this, radio] { radioClick(radio); }); });
    }
}

QWidget *ResultWindow::makeRadioPanel()
{
    // Runs from the constructor after m_member is set, so the captions and object names come from
    // the member. The first member radio is red; 全部 and the second are navy.
    auto *panel = new QWidget;
    auto *line = new QHBoxLayout(panel);
    line->setContentsMargins(8, 0, 8, 0);
    Rdo_All = new QRadioButton(QStringLiteral("全部"));
    Rdo_All->setObjectName(QStringLiteral("Rdo_All"));
    Rdo_All->setStyleSheet(QStringLiteral("color: navy"));
    line->addWidget(Rdo_All);
    for (int radio = 0; radio < 2; ++radio) {
        Rdo_Choice[radio] = new QRadioButton(m_member.radios[radio].caption);
        Rdo_Choice[radio]->setObjectName(m_member.radios[radio].objectName);
        Rdo_Choice[radio]->setStyleSheet(radio == 0 ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
        line->addWidget(Rdo_Choice[radio]);
    }
    return panel;
}

void ResultWindow::showRows(QRadioButton *radio, ResultLoad load)
{
    // Radio loads and full loads pass an empty condition; only search builds a statement with one.
    const bool loaded = loadResultQuery(m_member.statement(load, QString()), m_member.moneyUnitColumns, this);
    // Example: the second radio's rows are shown and the user clicks the first, then cancels.
    // loaded is false, m_shownRadio stays the second radio, and below it is checked again without
    // a reload. Before any successful load m_shownRadio is null, so 全部 is checked.
    if (loaded)
        m_shownRadio = radio;
    // Chosen without its handler; after 取消 the radio of the rows still shown.
    QRadioButton *shown = m_shownRadio ? m_shownRadio : Rdo_All;
    const QSignalBlocker blocker(shown);
    shown->setChecked(true);
}

void ResultWindow::showAllRows() { showRows(Rdo_All, ResultLoad::All); }

void ResultWindow::FormShow()
{
    // Loading first lets neededWidth account for the loaded values.
    showAllRows();
    // Sums wider than their columns widen the window too, within the screen.
    const int wanted = DBGridEh1->neededWidth() + width() - DBGridEh1->width();
    // This is the screen's available width less the frame's borders. Example: screen 1920, frame
    // 976, window 960, so most is 1904, and the resize goes to min(1220, 1904) = 1220.
    const int most = screen()->availableGeometry().width() - (frameGeometry().width() - width());
    // The window only ever grows here, and only while it is narrower than the screen allows.
    if (wanted > width() && most > width())
        resize(std::min(wanted, most), height());
}

// Reloads even when 全部 was already the chosen radio.
void ResultWindow::Rdo_AllClick() { showAllRows(); }

void ResultWindow::radioClick(int radio)
{
    // Index 0 loads the first radio's rows; any other index loads the second's.
    showRows(Rdo_Choice[radio], radio == 0 ? ResultLoad::FirstRadio : ResultLoad::SecondRadio);
}

void ResultWindow::TBtnRefreshClick() { showAllRows(); }

void ResultWindow::TBtnSearchClick()
{
    // The std::function is copied into the search's loader, which calls it with
    // ResultLoad::Condition and the dialog's condition.
    const auto statement = m_member.statement;
    CriteriaDialog dialog(
        *m_member.criteria,
        resultSearch([statement](const QString &condition) { return statement(ResultLoad::Condition, condition); },
                     m_member.moneyUnitColumns),
        this);
    ui::showModal(&dialog);
}

bool ResultWindow::refuseWithoutRows(const QString &refusal) const
{
    const db::Query &rows = DM->UniQuery;
    // The query must be open and hold at least one row; otherwise the message is shown and true
    // tells the caller to stop.
    if (rows.isOpen() && rows.recordCount() > 0)
        return false;
    ui::messageBox(refusal, QStringLiteral("提示"), ui::Icon::Information);
    return true;
}

void ResultWindow::TBtnExportClick()
{
    if (refuseWithoutRows(m_member.exportRefusal))
        return;
    ui::exportGridToExcel(DBGridEh1);
}

// programFolder() is joined without a separator, so it must end with one.
QString ResultWindow::reportPath() const { return programFolder() + QStringLiteral("report/") + m_member.reportFile; }

void ResultWindow::loadReport(report::Report &report) const
{
    // The template sees the grid's rows in their current order under RMDBDataSet1.
    report.loadFromFile(reportPath());
    report.setTitle(m_member.caption); // the window's title is the PDF's too
    report.bind(QStringLiteral("RMDBDataSet1"), DM->UniQuery);
    report.setMasterLink(QStringLiteral("RMDBDataSet1"));
    // The designer's field chooser names the columns the grid does not show too.
    QHash<QString, QString> captions{{m_member.redColumn, m_member.redCaption},
                                     {QStringLiteral("id"), QStringLiteral("记录ID")}};
    for (const ui::GridColumn &c : m_member.columns)
        captions.insert(c.field, c.title);
    report.setColumnCaptions(QStringLiteral("RMDBDataSet1"), captions);
}

void ResultWindow::TBtnPrintClick()
{
    if (refuseWithoutRows(m_member.printRefusal))
        return;
    report::Report report;
    loadReport(report);
    // The preview opens only when refuseUnreadable returns false.
    if (!report::refuseUnreadable(report))
        report.showPreview(this);
}

void ResultWindow::TBtnReportSetClick()
{
    // Whatever the rows: the designer saves the template the next print reads.
    report::Report report;
    // Unlike print, this runs without the row check.
    loadReport(report);
    report::designReport(report, this);
}

bool ResultWindow::isRedRow(int row) const
{
    const db::Query &rows = DM->UniQuery;
    // Returns false for a closed query or a row outside 0..recordCount-1, so painting never reads
    // past the rows.
    if (!rows.isOpen() || row < 0 || row >= rows.recordCount())
        return false;
    const int column = rows.fieldIndex(m_member.redColumn);
    // A result that lacks the red column marks no row red.
    if (column < 0)
        return false;
    // The archive flag may come back as a boolean: compared as 0 or 1.
    const QVariant value = rows.value(row, column);
    // Example: a boolean false becomes "0", so a redValue of "0" matches it just as it matches an
    // integer 0 read as text.
    const QString text = value.typeId() == QMetaType::Bool ? QString::number(value.toInt()) : value.toString();
    return text == m_member.redValue;
}

void ResultWindow::FormClose()
{
    // Leaves the shared query closed for the next window, whose constructor closes it again
    // anyway.
    if (DM->UniQuery.isOpen())
        DM->UniQuery.close();
}

} // namespace polan::stats
