#pragma once
// A data grid over a small table of its own, made in a fresh copy of the delivered
// database: a text code and name, money, a date kept as text and a boolean.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "support/model_check.h"
#include "support/program_folder_fixture.h"

#include <QStringList>
#include <QTest>
#include <memory>

namespace polan::test {

struct GridRow
{
    QString code;
    QString name;
    QString amount; // as SQL: a number or null
    QString day;
    int done = 0;
};

class GridTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("create table grid_rows (id INTEGER PRIMARY KEY, code TEXT, name TEXT, "
                            "amount DECIMAL(18,4), day CHAR(10), done BOOLEAN)"));
        query = std::make_unique<db::Query>(DM->UniCon1);
        query->setSql(QStringLiteral("select * from grid_rows order by id"));
        grid = std::make_unique<ui::DataGrid>();
        grid->resize(640, 300);
    }

    void TearDown() override
    {
        modelCheck.reset();
        grid.reset();
        query.reset();
        DatabaseTest::TearDown();
    }

    void addRows(const QVector<GridRow> &rows)
    {
        for (const GridRow &r : rows) {
            exec(QStringLiteral("insert into grid_rows (code, name, amount, day, done) values (%1, %2, %3, %4, %5)")
                     .arg(db::quoted(r.code), db::quoted(r.name), r.amount, db::quoted(r.day))
                     .arg(r.done));
        }
    }

    // Opens (or reopens) the query and shows it in the grid.
    void open()
    {
        query->close();
        query->open();
        grid->setDataSet(query.get());
        modelCheck = std::make_unique<ModelCheck>(grid->model());
    }

    void show()
    {
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    static QVector<ui::GridColumn> standardColumns()
    {
        return {
            {QStringLiteral("code"), QStringLiteral("编号"), 70, Qt::AlignLeft, true, true, ui::Footer::Count},
            {QStringLiteral("name"), QStringLiteral("名称"), 90, Qt::AlignLeft, true, true, ui::Footer::Text,
             QStringLiteral("合计"), Qt::AlignRight},
            {QStringLiteral("amount"), QStringLiteral("金额"), 90, Qt::AlignRight, true, true, ui::Footer::Sum},
            {QStringLiteral("day"), QStringLiteral("日期"), 90, Qt::AlignHCenter, false},
            {QStringLiteral("done"), QStringLiteral("完成"), 50},
        };
    }

    // C1 b 1234.5 2024-01-05 done; C2 c 0.005 2023-12-31; C3 a (no amount) 2024-03-01 done.
    static QVector<GridRow> sampleRows()
    {
        return {
            {QStringLiteral("C1"), QStringLiteral("b"), QStringLiteral("1234.5"), QStringLiteral("2024-01-05"), 1},
            {QStringLiteral("C2"), QStringLiteral("c"), QStringLiteral("0.005"), QStringLiteral("2023-12-31"), 0},
            {QStringLiteral("C3"), QStringLiteral("a"), QStringLiteral("null"), QStringLiteral("2024-03-01"), 1},
        };
    }

    // R0, R1, ... with amounts 0, 1, ...
    static QVector<GridRow> numberedRows(int count)
    {
        QVector<GridRow> rows;
        for (int i = 0; i < count; ++i)
            rows.append({QStringLiteral("R%1").arg(i), QString(), QString::number(i), QString(), 0});
        return rows;
    }

    // The codes of the loaded rows in the data set's order.
    QStringList codes() const
    {
        QStringList list;
        const int field = query->fieldIndex(QStringLiteral("code"));
        for (int row = 0; row < query->recordCount(); ++row)
            list.append(query->value(row, field).toString());
        return list;
    }

    int section(const QString &field) const { return query->fieldIndex(field); }

    std::unique_ptr<db::Query> query;
    std::unique_ptr<ui::DataGrid> grid;
    std::unique_ptr<ModelCheck> modelCheck; // set once the grid shows the query
};

} // namespace polan::test
