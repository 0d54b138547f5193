// Times the data grid over 100,000 rows: opening the data set, showing it in the grid,
// sorting by a text column, the footer sum, painting while scrolling, and the program
// walking the data set row by row while the grid follows.
//
//   build/bench/grid_bench [rows]
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/data_grid.h"

#include "bench_start.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <cstdio>
#include <functional>

using namespace polan;

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int rows = countArgument(argc, argv);

    db::Connection connection;
    openMemoryDatabase(connection);
    connection.execute(QStringLiteral("CREATE TABLE rows (id INTEGER PRIMARY KEY, code TEXT, name TEXT, "
                                      "amount DECIMAL(18,4), day CHAR(10), done BOOLEAN)"));
    timed("insert rows (one transaction)", [&] {
        db::TransactionGuard transaction(connection);
        // Names follow (i * 7919) % 100003 rather than the id, so sorting by name reorders the
        // rows: i = 13 gives 名称2944, which sorts before 名称7919 from i = 1. Dividing by 100.0 keeps
        // the cents, so i = 12345 gives 23.45, and done alternates between 1 and 0.
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO rows (code, name, amount, day, done) "
                           "SELECT printf('C%06d', i), '名称' || ((i * 7919) % 100003), (i % 10000) / 100.0, "
                           "date('2020-01-01', '+' || (i % 1500) || ' days'), i % 2 FROM n")
                .arg(rows));
        transaction.commit();
    });

    db::Query query(connection);
    query.setSql(QStringLiteral("SELECT * FROM rows"));
    timed("open data set", [&] { query.open(); });

    ui::DataGrid grid;
    // A fixed size keeps the painted area the same on every run.
    grid.resize(1000, 700);
    grid.show();
    timed("set data set and columns, paint", [&] {
        grid.setDataSet(&query);
        grid.setColumns(
            {{QStringLiteral("code"), QStringLiteral("编号"), 90, Qt::AlignLeft, true, true, ui::Footer::Count},
             {QStringLiteral("name"), QStringLiteral("名称"), 160},
             {QStringLiteral("amount"), QStringLiteral("金额"), 100, Qt::AlignRight, true, true, ui::Footer::Sum},
             {QStringLiteral("day"), QStringLiteral("日期"), 90},
             {QStringLiteral("done"), QStringLiteral("完成"), 50}});
        grid.repaint();
    });
    timed("sort by a text column", [&] { grid.clickTitle(QStringLiteral("name")); });
    QString sum;
    timed("footer sum", [&] { sum = grid.footerText(QStringLiteral("amount")); });
    timed("paint at 100 scroll positions", [&] {
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        QScrollBar *bar = grid.verticalScrollBar();
        for (int step = 0; step < 100; ++step) {
            // The step is the integer maximum / 100. With a maximum of 99,980, the positions go 0,
            // 999 and so on up to 98,901, so the bottom position itself is never reached.
            bar->setValue(bar->maximum() / 100 * step);
            // Every step renders into the one image made before the loop.
            grid.render(&image);
        }
    });
    timed("walk the data set through the grid", [&] {
        // The loop body is empty, so only moving the current record, which the grid follows, is
        // timed.
        for (query.first(); !query.eof(); query.next()) {}
    });
    std::printf("%d rows, footer sum %s\n", query.recordCount(), qPrintable(sum));
    return 0;
}
