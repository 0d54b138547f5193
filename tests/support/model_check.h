#pragma once
// Qt's model tester over a view's model for the life of the check: every rule the model
// breaks while the test reloads, filters, sorts, inserts or deletes (row counts that
// disagree with the signals, stale indexes, wrong parents) fails the running test.
#include <QAbstractItemModelTester>
#include <QStringList>
#include <memory>

namespace polan::test {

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

} // namespace polan::test
