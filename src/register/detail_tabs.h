#pragma once
// The five tabs under the contract grid: the current contract's payments, execution
// notes, changes, breaches and claims, each with its tool bar and grid. Only the
// active tab is loaded, on every change of the current contract and of the tab.
#include <QTabWidget>
#include <QVector>

class QToolButton;

namespace polan {
namespace ui {
class DataGrid;
}
struct DetailTabDesign;

class DetailTabs : public QTabWidget
{
    Q_OBJECT
public:
    explicit DetailTabs(QWidget *parent = nullptr);

    // Loads the active tab for the register's current contract.
    void loadActiveTab();

private:
    void addRecord(int tab);
    void editRecord(int tab);
    void deleteRecord(int tab);
    void exportRecords(int tab);

    struct Page
    {
        const DetailTabDesign *design;
        ui::DataGrid *grid;
    };
    void load(int tab);

    QVector<Page> m_pages;
};

} // namespace polan
