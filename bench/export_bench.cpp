// The export of the register (the main window's grid after log-in, its visible
// columns over every contract it holds) beside a plain libxlsxwriter program that
// writes the same cells from the same rows of the same data set. Both sides run in
// turns, several times; the medians and their ratio are printed, and the program's
// memory before and at its peak during its exports.
//
// The program side is ui::writeGridWorkbook: it reads each row of the data set, tells
// dates, money, numbers and booleans by the columns' kinds, measures every value for
// the column widths and writes the rows one by one to the file. The plain side reads
// the same rows, converts each value to the same kind of cell (a date by hand from its
// yyyy-mm-dd text), and writes the same bold frozen title row and the same cells in
// the library's row-by-row mode, with fixed column widths.
//
//   build/bench/export_bench [contracts] [runs]
#include "app/login_form.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/grid_export.h"
#include "process_memory.h"
#include "register/main.h"

#include "bench_start.h"
#include "register_file.h"
#include "timing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

using namespace polan;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What the plain program knows of each column it writes.
struct RawColumn
{
    enum Kind { Text, Number, Money, Date, YesNo } kind = Text;
    int field = -1;
};

std::vector<RawColumn> rawColumns(const ui::DataGrid &grid)
{
    const db::DataSet &set = *grid.dataSet();
    std::vector<RawColumn> columns;
    for (const ui::GridColumn &c : grid.columns()) {
        if (!c.visible)
            continue;
        RawColumn column;
        column.field = set.fieldIndex(c.field);
        const db::FieldInfo &info = set.fieldInfo(column.field);
        if (c.money || info.kind == db::FieldKind::Money)
            column.kind = RawColumn::Money;
        else if (info.kind == db::FieldKind::Integer || info.kind == db::FieldKind::Float)
            column.kind = RawColumn::Number;
        else if (info.kind == db::FieldKind::Boolean)
            column.kind = RawColumn::YesNo;
        else if (info.dates)
            column.kind = RawColumn::Date;
        columns.push_back(column);
    }
    return columns;
}

// "2024-03-01" as a day; false for any other text.
bool dayOf(const QString &text, lxw_datetime &day)
{
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return false;
    const QByteArray latin = text.toLatin1();
    day = {};
    day.year = latin.left(4).toInt();
    day.month = latin.mid(5, 2).toInt();
    day.day = latin.mid(8, 2).toInt();
    return day.year >= 1900 && day.month >= 1 && day.day >= 1;
}

void writeCell(lxw_worksheet *sheet, lxw_row_t r, lxw_col_t c, const QVariant &value, RawColumn::Kind kind,
               lxw_format *money, lxw_format *date)
{
    if (value.isNull())
        return;
    lxw_datetime day;
    switch (kind) {
    case RawColumn::Money:
        worksheet_write_number(sheet, r, c, value.toDouble(), money);
        return;
    case RawColumn::Number:
        worksheet_write_number(sheet, r, c, value.toDouble(), nullptr);
        return;
    case RawColumn::YesNo:
        worksheet_write_string(sheet, r, c, value.toLongLong() ? "是" : "否", nullptr);
        return;
    case RawColumn::Date:
        if (value.toString().isEmpty())
            return;
        if (dayOf(value.toString(), day)) {
            worksheet_write_datetime(sheet, r, c, &day, date);
            return;
        }
        break;
    case RawColumn::Text:
        break;
    }
    worksheet_write_string(sheet, r, c, value.toString().toUtf8().constData(), nullptr);
}

void writeRaw(const char *path, const ui::DataGrid &grid)
{
    const db::DataSet &set = *grid.dataSet();
    const std::vector<RawColumn> columns = rawColumns(grid);
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(path, &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *money = workbook_add_format(workbook);
    format_set_num_format(money, "0.00");
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_col_t c = 0;
    for (const ui::GridColumn &column : grid.columns()) {
        if (column.visible) {
            worksheet_write_string(sheet, 0, c, column.title.toUtf8().constData(), bold);
            worksheet_set_column(sheet, c, c, 14, nullptr);
            ++c;
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    for (int row = 0; row < set.recordCount(); ++row) {
        const QVector<QVariant> values = set.rowValues(row);
        for (c = 0; c < columns.size(); ++c)
            writeCell(sheet, lxw_row_t(row + 1), c, values.at(columns[c].field), columns[c].kind, money, date);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        std::fprintf(stderr, "raw workbook not written\n");
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int contracts = countArgument(argc, argv);
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;

    QTemporaryDir folder;
    registerCopy(folder, registerFile(contracts));
    ui::setModalHandler([](QDialog *d) {
        if (auto *login = qobject_cast<LoginForm *>(d)) {
            d->show();
            login->findChild<QLineEdit *>(QStringLiteral("PasswordEdt"))->setText(QStringLiteral("857"));
            login->findChild<QPushButton *>(QStringLiteral("SureBtn"))->click();
        }
        return d->result();
    });
    TDM dm;
    DM = &dm;
    dm.DataModuleCreate();
    TfrmMain window;
    window.show();
    const auto *grid = window.findChild<ui::DataGrid *>(QStringLiteral("DBGridEh1"));
    int shownColumns = 0;
    for (const ui::GridColumn &column : grid->columns())
        shownColumns += column.visible ? 1 : 0;

    const QByteArray rawPath = QFile::encodeName(folder.filePath(QStringLiteral("raw.xlsx")));
    const double before = statusMiB("VmRSS:");
    double peak = 0;
    qint64 programBytes = 0;
    std::vector<double> program, raw;
    for (int run = 0; run < runs; ++run) {
        // The side that goes first alternates, so neither always meets the other's leftovers.
        for (int side = 0; side < 2; ++side) {
            if ((side + run) % 2 == 0) {
                resetPeakMemory();
                QString path;
                program.push_back(elapsedMs([&] { path = ui::writeGridWorkbook(*grid); }));
                peak = std::max(peak, statusMiB("VmHWM:"));
                programBytes = QFileInfo(path).size();
                QFileInfo(path).dir().removeRecursively();
            } else {
                raw.push_back(elapsedMs([&] { writeRaw(rawPath.constData(), *grid); }));
            }
        }
    }
    std::printf("%d contracts in the grid, %d columns; files: program %lld bytes, raw %lld bytes\n",
                dm.UniQry1.recordCount(), shownColumns, static_cast<long long>(programBytes),
                static_cast<long long>(QFileInfo(QString::fromLocal8Bit(rawPath)).size()));
    std::printf("register export (median of %d): program %.0f ms, raw %.0f ms, ratio %.2f\n", runs, median(program),
                median(raw), median(program) / median(raw));
    std::printf("register export memory: before %.1f MiB, peak %.1f MiB, ratio %.2f\n", before, peak, peak / before);
    ui::setModalHandler({});
    DM = nullptr;
    return 0;
}
