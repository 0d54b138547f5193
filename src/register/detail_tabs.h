#pragma once
// The five tabs under the contract grid: the current contract's payments, execution
// notes, changes, breaches and claims, each with its tool bar and grid.
#include <QTabWidget>

class QToolButton;

namespace polan {
namespace ui {
class DataGrid;
}
namespace db {
class DataSet;
}

struct DetailTab
{
    QString prefix;      // of the tool buttons: TBtn<prefix>_Add ...
    QString gridName;    // DBGridEh_<...>
    db::DataSet *dataSet;
    const char *rights[3]; // add, edit, delete
    ui::DataGrid *grid = nullptr;
    QToolButton *add = nullptr;
    QToolButton *edit = nullptr;
    QToolButton *remove = nullptr;
    QToolButton *exportButton = nullptr;
};

class DetailTabs : public QTabWidget
{
    Q_OBJECT
public:
    explicit DetailTabs(QWidget *parent = nullptr);

    QVector<DetailTab> tabs;
};

} // namespace polan
