#pragma once
// The statistics' result window: one design whose members differ only in a table
// (statements, radio pair, red rows, columns, refusals, report, criteria dialog). The
// rows live in the data module's shared result set DM->UniQuery; the radios are the
// only state.
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "stats/store/result_statements.h"

#include <functional>

class QRadioButton;
class QToolBar;
class QToolButton;

namespace polan::report {
class Report;
}

namespace polan::stats {

struct CriteriaDialogDesign;

struct ResultRadio
{
    QString objectName;
    QString caption;
};

// Each member sets the fields by name; a text left out stays empty.
struct ResultWindowMember
{
    QString objectName;
    QString caption;
    // Every row (shown, "全部", "刷新(&R)"), a radio's rows, or a search's.
    std::function<QStringList(ResultLoad load, const QString &condition)> statement;
    QStringList moneyUnitColumns; // the statement's sums, given in ten-thousandths
    ResultRadio radios[2];        // besides "全部"; the first one's rows are drawn red
    QString redColumn;            // a row is red when this column reads redValue
    QString redValue;
    QString redCaption; // what the column is called, though the grid does not show it
    QVector<ui::GridColumn> columns;
    QString exportRefusal;
    QString printRefusal;
    QString reportFile; // the template in the program folder's report/
    const CriteriaDialogDesign *criteria = nullptr;
};

// A column of the result grid; money right-aligned, shown and exported with two
// decimals, with its footer sum when summed.
ui::GridColumn resultColumn(const char *field, const char *title, int width = 90);
ui::GridColumn moneyColumn(const char *field, const char *title, bool summed);
// The footer the family shares: "合计：" under the first column, the row count under
// the second.
QVector<ui::GridColumn> withTotalsFooter(QVector<ui::GridColumn> columns);

class ResultWindow : public ui::Form
{
    Q_OBJECT
public:
    explicit ResultWindow(const ResultWindowMember &member, QWidget *parent = nullptr);

    const ResultWindowMember &member() const { return m_member; }

    // The member's template in the program folder's report/.
    QString reportPath() const;
    // True when the grid's row is one of the member's red rows.
    bool isRedRow(int row) const;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void Rdo_AllClick();
    void radioClick(int radio);
    void TBtnRefreshClick();
    void TBtnSearchClick();
    void TBtnExportClick();
    void TBtnPrintClick();
    void TBtnReportSetClick();
    QWidget *makeRadioPanel();
    // Loads the radio's rows; after 取消 the former rows and their radio stay.
    void showRows(QRadioButton *radio, ResultLoad load);
    void showAllRows();
    // Shows the refusal when the grid has no rows.
    bool refuseWithoutRows(const QString &refusal) const;
    void loadReport(report::Report &report) const;

    QToolBar *ToolBar1;
    QToolButton *TBtnSearch;
    QToolButton *TBtnRefresh;
    QToolButton *TBtnExport;
    QToolButton *TBtnPrint;
    QToolButton *TBtnReportSet;
    QToolButton *TBtnClose;
    QRadioButton *Rdo_All;
    QRadioButton *Rdo_Choice[2]; // named after the member's radios
    ui::DataGrid *DBGridEh1;     // DM->UniQuery
    const ResultWindowMember &m_member;
    QRadioButton *m_shownRadio = nullptr; // whose rows the grid shows
};

} // namespace polan::stats
