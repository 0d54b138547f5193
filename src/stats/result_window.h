#pragma once
// The statistics' result window: one design whose members differ only in a table
// (statements, radio pair, red rows, columns, refusal, criteria dialog). The rows live
// in the data module's shared result set DM->UniQuery; the radios are the only state.
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

#include <functional>

class QRadioButton;
class QToolBar;
class QToolButton;

namespace polan::stats {

struct ResultRadio
{
    QString objectName;
    QString caption;
    QStringList statement;
};

struct ResultWindowMember
{
    QString objectName;
    QString caption;
    QStringList allRows;          // shown, "全部", "刷新(&R)"
    ResultRadio radios[2];        // besides "全部"
    int redRadio;                 // the radio whose rows are drawn red
    QString redColumn;            // a row is red when this column reads redValue
    QString redValue;
    QVector<ui::GridColumn> columns;
    QStringList moneyFields;      // shown as "###0.00" whatever the engine made of them
    QString exportRefusal;
    // Opens the member's criteria dialog, which reloads DM->UniQuery itself.
    std::function<void(QWidget *parent)> search;
};

class ResultWindow : public ui::Form
{
    Q_OBJECT
public:
    explicit ResultWindow(const ResultWindowMember &member, QWidget *parent = nullptr);

    const ResultWindowMember &member() const { return m_member; }

    QToolBar *ToolBar1;
    QToolButton *TBtnSearch;
    QToolButton *TBtnRefresh;
    QToolButton *TBtnExport;
    QToolButton *TBtnPrint;     // printing from report templates is not part of the program yet
    QToolButton *TBtnReportSet; // nor is the report designer
    QToolButton *TBtnClose;
    QRadioButton *Rdo_All;
    QRadioButton *Rdo_Choice[2];
    ui::DataGrid *DBGridEh1; // DM->UniQuery

    void Rdo_AllClick();
    void radioClick(int radio);
    void TBtnRefreshClick();
    void TBtnSearchClick();
    void TBtnExportClick();
    // True when the grid's row is one of the member's red rows.
    bool isRedRow(int row) const;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QWidget *makeRadioPanel();
    void showAllRows();

    const ResultWindowMember &m_member;
};

} // namespace polan::stats
