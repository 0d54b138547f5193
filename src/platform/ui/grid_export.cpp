#include "platform/ui/grid_export.h"

#include "platform/db/dataset.h"
#include "platform/error.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/shell/desktop.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message.h"

#include <QDir>
#include <QTemporaryDir>

namespace polan::ui {
namespace {

QString newExportFolder()
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/polan-export-XXXXXX"));
    if (!folder.isValid())
        throw Error(QStringLiteral("无法创建临时文件夹：") + folder.errorString());
    folder.setAutoRemove(false); // the spreadsheet program reads the file after we return
    return folder.path();
}

void writeCell(sheet::XlsxWriter &out, int row, int column, const QVariant &value, db::FieldKind kind)
{
    if (value.isNull())
        return;
    switch (kind) {
    case db::FieldKind::Money:
    case db::FieldKind::Integer:
    case db::FieldKind::Float: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok) {
            out.writeNumber(row, column, number, kind == db::FieldKind::Money ? QStringLiteral("0.00") : QString());
            return;
        }
        break; // not a number after all: kept as the text it is
    }
    case db::FieldKind::Boolean:
        out.writeText(row, column, value.toLongLong() ? QStringLiteral("是") : QStringLiteral("否"));
        return;
    case db::FieldKind::Blob:
        return;
    case db::FieldKind::Text:
        break;
    }
    out.writeText(row, column, value.toString());
}

} // namespace

QString writeGridWorkbook(const DataGrid &grid, EmptyGrid empty)
{
    const db::DataSet *set = grid.dataSet();
    if (!set)
        return QString();
    const int rows = set->isOpen() ? set->recordCount() : 0;
    if (rows == 0 && empty == EmptyGrid::NoFile)
        return QString();
    QVector<GridColumn> shown;
    QVector<int> fields;
    for (const GridColumn &c : grid.columns()) {
        if (c.visible) {
            shown.append(c);
            fields.append(rows > 0 ? set->fieldIndex(c.field) : -1);
        }
    }
    if (shown.isEmpty())
        return QString();

    BusyCursor busy;
    const QString folder = newExportFolder();
    const QString path = folder + QStringLiteral("/导出数据.xlsx");
    try {
        sheet::XlsxWriter out(path);
        for (int c = 0; c < shown.size(); ++c) {
            out.writeText(0, c, shown[c].title);
            out.setColumnWidth(c, shown[c].width);
        }
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < fields.size(); ++c)
                writeCell(out, row + 1, c, set->value(row, fields[c]), set->fieldInfo(fields[c]).kind);
        }
        out.close();
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
    return path;
}

void exportGridToExcel(DataGrid *grid, EmptyGrid empty)
{
    if (!grid)
        return;
    guarded([grid, empty] {
        const QString path = writeGridWorkbook(*grid, empty);
        if (!path.isEmpty() && !shell::openWithDesktop(path))
            messageBox(QStringLiteral("已导出到文件：") + path, QStringLiteral("提示"), Icon::Information);
    });
}

} // namespace polan::ui
