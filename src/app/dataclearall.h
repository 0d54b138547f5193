#pragma once
// Data initialisation: deletes the chosen kinds of data, the dated ones within their
// own date range, all in one transaction.
#include "app/maintenance_window.h"
#include "app/store/data_clearing.h"

#include <QVector>

class QCheckBox;

namespace polan {
namespace ui {
class DateBox;
}

class Tfrmdataclearall : public MaintenanceWindow
{
    Q_OBJECT
public:
    explicit Tfrmdataclearall(QWidget *parent = nullptr);

signals:
    // After a clearing was committed: the opener refreshes what shows the data.
    void dataCleared();

protected:
    void FormShow() override;

private:
    void BitBtn1Click();
    void BitBtn3Click();
    // Under a progress window with 取消; false when 取消 stopped it.
    bool clearWithProgress(const QVector<ClearRequest> &requests);

    QPushButton *BitBtn1; // clear
    QPushButton *BitBtn3; // invert the ticks
    QPushButton *BitBtn2; // close

    struct KindControls
    {
        QCheckBox *box;
        ui::DateBox *from; // both null for the kinds without a date
        ui::DateBox *to;
    };
    QVector<KindControls> m_kinds; // in the order of clearing
};

} // namespace polan
