// The grid export over 100,000 rows of 38 columns (texts, money, dates, counts,
// booleans, like the main grid), beside a plain libxlsxwriter program that writes the
// same cells in the same row-by-row mode. Prints both times, their ratio, and the
// program's memory before and at its peak during the export.
//
//   build/bench/export_bench [rows]
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_export.h"

#include "bench_start.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <xlsxwriter.h>

using namespace polan;

namespace {

constexpr int TextColumns = 20, MoneyColumns = 6, DateColumns = 8, CountColumns = 2, FlagColumns = 2;

// Reads a "VmRSS:" or "VmHWM:" line of /proc/self/status, in MiB.
double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// From here on VmHWM is the peak since this call.
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

QString tableSql()
{
    QStringList columns{QStringLiteral("id INTEGER PRIMARY KEY")};
    for (int c = 0; c < TextColumns; ++c)
        columns << QStringLiteral("t%1 TEXT").arg(c);
    for (int c = 0; c < MoneyColumns; ++c)
        columns << QStringLiteral("m%1 DECIMAL(18,4)").arg(c);
    for (int c = 0; c < DateColumns; ++c)
        columns << QStringLiteral("d%1 CHAR(10)").arg(c);
    for (int c = 0; c < CountColumns; ++c)
        columns << QStringLiteral("n%1 INTEGER").arg(c);
    for (int c = 0; c < FlagColumns; ++c)
        columns << QStringLiteral("f%1 BOOLEAN").arg(c);
    return QStringLiteral("CREATE TABLE rows (%1)").arg(columns.join(QStringLiteral(", ")));
}

QString fillSql(int rows)
{
    QStringList names, values;
    for (int c = 0; c < TextColumns; ++c) {
        names << QStringLiteral("t%1").arg(c);
        values << (c % 2 ? QStringLiteral("'北京物流有限公司第' || ((i * %1) % 9973) || '分部'").arg(c + 7)
                         : QStringLiteral("printf('HT-%06d-%d', i, %1)").arg(c));
    }
    for (int c = 0; c < MoneyColumns; ++c) {
        names << QStringLiteral("m%1").arg(c);
        values << QStringLiteral("((i * %1) % 1000000) / 100.0").arg(c + 3);
    }
    for (int c = 0; c < DateColumns; ++c) {
        names << QStringLiteral("d%1").arg(c);
        // every ninth day empty, as dates not yet known
        values << QStringLiteral("CASE WHEN (i + %1) % 9 = 0 THEN '' ELSE date('2015-01-01', '+' || ((i * %2) % 4000) || ' days') END")
                      .arg(c)
                      .arg(c + 1);
    }
    for (int c = 0; c < CountColumns; ++c) {
        names << QStringLiteral("n%1").arg(c);
        values << QStringLiteral("i % %1").arg(100 + c);
    }
    for (int c = 0; c < FlagColumns; ++c) {
        names << QStringLiteral("f%1").arg(c);
        values << QStringLiteral("(i + %1) % 2").arg(c);
    }
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO rows (%2) SELECT %3 FROM n")
        .arg(rows)
        .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QVector<ui::GridColumn> gridColumns(const db::DataSet &set)
{
    QVector<ui::GridColumn> columns;
    for (int c = 1; c < set.fieldCount(); ++c) // all but id
        columns.append({set.fieldInfo(c).name, set.fieldInfo(c).name, 90});
    return columns;
}

// The cells as a plain program would hold them: UTF-8 texts, numbers, dates.
struct RawCell
{
    enum Kind { Empty, Text, Number, Money, Date } kind = Empty;
    std::string text;
    double number = 0;
    lxw_datetime date = {};
};

std::vector<std::vector<RawCell>> rawCells(const db::DataSet &set, const QVector<ui::GridColumn> &columns)
{
    std::vector<std::vector<RawCell>> rows(size_t(set.recordCount()));
    for (int row = 0; row < set.recordCount(); ++row) {
        for (const ui::GridColumn &column : columns) {
            const int field = set.fieldIndex(column.field);
            const db::FieldInfo &info = set.fieldInfo(field);
            const QVariant value = set.value(row, field);
            RawCell cell;
            if (info.kind == db::FieldKind::Boolean) {
                cell.kind = RawCell::Text;
                cell.text = value.toLongLong() ? "是" : "否";
            } else if (info.kind == db::FieldKind::Money || info.kind == db::FieldKind::Integer) {
                cell.kind = info.kind == db::FieldKind::Money ? RawCell::Money : RawCell::Number;
                cell.number = value.toDouble();
            } else if (info.dates) {
                const QDate date = QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
                if (date.isValid()) {
                    cell.kind = RawCell::Date;
                    cell.date = {date.year(), date.month(), date.day(), 0, 0, 0};
                }
            } else {
                cell.kind = RawCell::Text;
                cell.text = value.toString().toStdString();
            }
            rows[size_t(row)].push_back(std::move(cell));
        }
    }
    return rows;
}

void writeRaw(const char *path, const QVector<ui::GridColumn> &columns, const std::vector<std::vector<RawCell>> &rows)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(path, &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *money = workbook_add_format(workbook);
    format_set_num_format(money, "0.00");
    lxw_format *day = workbook_add_format(workbook);
    format_set_num_format(day, "yyyy-mm-dd");
    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].title.toUtf8().constData(), nullptr);
        worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), columns[c].width, nullptr);
    }
    lxw_row_t r = 1;
    for (const std::vector<RawCell> &row : rows) {
        lxw_col_t c = 0;
        for (const RawCell &cell : row) {
            switch (cell.kind) {
            case RawCell::Empty:
                break;
            case RawCell::Text:
                worksheet_write_string(sheet, r, c, cell.text.c_str(), nullptr);
                break;
            case RawCell::Number:
                worksheet_write_number(sheet, r, c, cell.number, nullptr);
                break;
            case RawCell::Money:
                worksheet_write_number(sheet, r, c, cell.number, money);
                break;
            case RawCell::Date:
                worksheet_write_datetime(sheet, r, c, const_cast<lxw_datetime *>(&cell.date), day);
                break;
            }
            ++c;
        }
        ++r;
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        std::fprintf(stderr, "raw workbook not written\n");
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int rows = countArgument(argc, argv);

    db::Connection connection;
    openMemoryDatabase(connection);
    connection.execute(tableSql());
    {
        db::TransactionGuard transaction(connection);
        connection.execute(fillSql(rows));
        transaction.commit();
    }
    db::Query query(connection);
    query.setSql(QStringLiteral("SELECT * FROM rows"));
    query.open();
    ui::DataGrid grid;
    grid.setDataSet(&query);
    const QVector<ui::GridColumn> columns = gridColumns(query);
    grid.setColumns(columns);

    // The program's memory, measured before anything of the plain program exists.
    const double before = statusMiB("VmRSS:");
    resetPeakMemory();
    QString path;
    double program = millisecondsOf([&] { path = ui::writeGridWorkbook(grid); });
    const double peak = statusMiB("VmHWM:");
    const qint64 programBytes = QFileInfo(path).size();
    QFileInfo(path).dir().removeRecursively();

    const std::vector<std::vector<RawCell>> cells = rawCells(query, columns);
    QTemporaryDir dir;
    const QByteArray rawPath = QFile::encodeName(dir.filePath(QStringLiteral("raw.xlsx")));
    double raw = millisecondsOf([&] { writeRaw(rawPath.constData(), columns, cells); });
    const qint64 rawBytes = QFileInfo(QString::fromLocal8Bit(rawPath)).size();

    // A second round each, taking the better time, so neither pays for a cold start.
    program = std::min(program, millisecondsOf([&] { path = ui::writeGridWorkbook(grid); }));
    QFileInfo(path).dir().removeRecursively();
    raw = std::min(raw, millisecondsOf([&] { writeRaw(rawPath.constData(), columns, cells); }));

    std::printf("%d rows, %lld columns; files: program %lld bytes, raw %lld bytes\n", rows,
                static_cast<long long>(columns.size()), static_cast<long long>(programBytes),
                static_cast<long long>(rawBytes));
    std::printf("grid export: program %.0f ms, raw %.0f ms, ratio %.2f\n", program, raw, program / raw);
    std::printf("grid export memory: before %.1f MiB, peak %.1f MiB, ratio %.2f (goal: 1.2 x before + a small constant)\n",
                before, peak, peak / before);
    return 0;
}
