#pragma once
// "合同数量统计分析": counts the contracts signed within a date range by one chosen
// attribute, optionally only those received or paid and only archived or unarchived
// ones, as a pie chart, a bar chart and a table. A chart can be saved as a bitmap and
// the table exported to a workbook. It reads pactinfo through DM->UniQuery.
#include "platform/ui/form.h"

#include <QDate>

QT_BEGIN_NAMESPACE
class QStackedBarSeries;
class QChartView;
class QComboBox;
class QListWidget;
class QPieSeries;
class QPushButton;
class QTabWidget;
QT_END_NAMESPACE

namespace polan {
namespace ui {
class DataGrid;
class DateBox;
} // namespace ui

class Tfrmhttjfx : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmhttjfx(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void ListBoxClick();
    void PageControl1Change();
    void CmdExportClick();
    void ExcelBtnClick();
    // Counts with the statement; false (and the former counts kept) after 取消.
    bool RefreshCharts(const QString &sql);

    // The choices whose counts are shown, put back after 取消.
    struct CountChoice
    {
        int option = -1;
        int receivePay = 0;
        int archived = 0;
        QDate from;
        QDate to;
    };
    CountChoice choiceMade() const;
    void showChoice(const CountChoice &choice);

    QListWidget *ListBox;
    QComboBox *Cmbsflx;
    QComboBox *Cmbsfgd;
    ui::DateBox *DTStartDate;
    ui::DateBox *DTEndDate;
    QPushButton *CmdExport;
    QPushButton *ExcelBtn;
    QPushButton *ExitBtn;
    QTabWidget *PageControl1;
    QChartView *DBChart1;
    QPieSeries *Series1;
    QChartView *DBChart2;
    QStackedBarSeries *Series2;
    ui::DataGrid *ListView1;
    // The statement of the analysis shown; kept when a date is refused.
    QString StatSql;
    CountChoice m_shownChoice;
    bool m_leavingDate = false; // a refusal moving the focus is no leaving of its own
};

} // namespace polan
