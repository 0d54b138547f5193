// The model check the grid tests rely on fails a test whose model breaks Qt's rules.
#include "support/model_check.h"

#include <QAbstractTableModel>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Announces an inserted row its row count never shows.
class BrokenInsertModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole && index.isValid() ? QVariant(index.row()) : QVariant();
    }
    void announceAnInsertThatDoesNotHappen()
    {
        beginInsertRows({}, m_rows, m_rows);
        endInsertRows();
    }

private:
    int m_rows = 2;
};

TEST(ModelCheckTest, AnInsertTheRowCountDoesNotShowFailsTheTest)
{
    BrokenInsertModel model;
    EXPECT_NONFATAL_FAILURE(
        {
            polan::test::ModelCheck check(&model);
            model.announceAnInsertThatDoesNotHappen();
        },
        "model tester");
}

} // namespace
