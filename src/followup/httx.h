#pragma once
// The reminder window "合同及通知提醒": contracts that start or end within the next few
// days, the money still due on those that end, the notices whose reminding starts
// within those days and the notices being reminded of today. It reads the days ahead
// and whether it opens after log-in from the settings row, and writes both back
// whenever it closes.
#include "platform/ui/form.h"

#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace polan {
namespace ui {
class DataGrid;
}

class Tfrmhttx : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmhttx(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EdthttxtsExit();
    // The days the box holds; 0 when it holds no whole number.
    int daysAhead() const;
    void BtnrefreshClick();
    void BtnexportexcelClick();
    void BtnPrintClick();
    // The active page has rows; otherwise says there is nothing to (action) and false.
    bool activePageHasRows(const QString &action) const;
    // Runs the queries of the pages, in their order; a refresh leaves out the page
    // that does not look ahead.
    void runQueries(bool refreshing);

    QTabWidget *PageControl1;
    QVector<ui::DataGrid *> grids; // by page: DBGridEh1, DBGridEh2, DBGridEh5, DBGridEh3, DBGridEh4
    QCheckBox *Chkhttx;
    QLineEdit *Edthttxts;
    QPushButton *Btnrefresh;
    QPushButton *Btnexportexcel;
    QPushButton *BtnPrint;
    QPushButton *Btnexit;
};

// The reminder window being shown, if any.
extern Tfrmhttx *frmhttx;
// Creates a reminder window as frmhttx, shows it modally and frees it.
void showReminderWindow(QWidget *parent);

} // namespace polan
