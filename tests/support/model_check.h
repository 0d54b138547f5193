#pragma once
// Qt's model tester over a view's model: every rule the model breaks while the test
// reloads, filters, sorts, inserts or deletes (row counts that disagree with the
// signals, stale indexes, wrong parents) fails the running test.
#include <QAbstractItemModelTester>
#include <QStringList>
#include <memory>

namespace polan::test {

// Checks one model for the life of the check.
class ModelCheck
{
public:
    explicit ModelCheck(QAbstractItemModel *model);
    ~ModelCheck();
    ModelCheck(const ModelCheck &) = delete;
    ModelCheck &operator=(const ModelCheck &) = delete;

private:
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// From here on the model of every grid of the program's windows (ui::DataGrid) is
// checked from the grid's first showing for the life of the model, in whatever test
// shows it: the register, the detail tabs, result and list grids alike.
void checkEveryGridModel();

} // namespace polan::test
