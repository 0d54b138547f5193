#pragma once
// The rights of one operator as a check tree under six groups, loaded for whichever
// operator the list marks and written back as a whole by the grant.
#include "app/operator_window.h"

#include <QVector>

class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace polan {
class Tfrmsetquanxian : public OperatorWindow
{
    Q_OBJECT
public:
    explicit Tfrmsetquanxian(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // Shows the rights of the listed operator; the ticks count as granted.
    void LoadOperatorRights();
    void BitBtn1Click();
    void buildRightsTree();
    void listedOperatorChanged();
    static QString listedOperator();

    QGroupBox *GroupBox1;
    ui::DataGrid *DBGrid1; // DM->UniTable1 on table "operator"
    QGroupBox *GroupBox2;
    // Group nodes are tristate and carry no column; each right item stands for the
    // right of the same position in allRights().
    QTreeWidget *RzCheckTree;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QVector<QTreeWidgetItem *> m_rightItems;
    int m_shownRow = -1;      // the list's row whose rights the ticks show
    bool m_returning = false; // the list is being put back on that row
};

} // namespace polan
