#include "platform/ui/grid_export.h"

#include "platform/db/dataset.h"
#include "platform/error.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/shell/desktop.h"
#include "platform/shell/file_errors.h"
#include "platform/shell/staged_copy.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message.h"
#include "platform/ui/progress_window.h"
#include "platform/ui/save_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

namespace polan::ui {
namespace {

// Kept after we return: the spreadsheet program reads the file from it.
QString newExportFolder()
{
    // tempPath() is empty when TMPDIR names a folder that is not there: say which.
    const QString temp = QDir::tempPath().isEmpty() ? qEnvironmentVariable("TMPDIR") : QDir::tempPath();
    QByteArray name = QFile::encodeName(temp + QStringLiteral("/polan-export-XXXXXX"));
    if (!::mkdtemp(name.data()))
        throw Error(QStringLiteral("无法在临时文件夹“%1”中建立导出文件：").arg(QDir::toNativeSeparators(temp))
                    + fileErrorReason(errno));
    return QFile::decodeName(name);
}

// Where no program shows the export, the file moves out of the temporary folder into the
// user's documents, where it can be found again later, under a name no other file has,
// and only once that name would outlast a power cut; the temporary one stays when that
// fails. Returns where the file is.
QString keptExport(const QString &path)
{
    const QString stem = documentsFolder() + QStringLiteral("/导出数据");
    const QString first = stem + QStringLiteral(".xlsx");
    try {
        StagedCopy copy(path, first);
        QString kept = first;
        for (int n = 2; !copy.putInPlaceUnlessTaken(kept); ++n)
            kept = stem + QStringLiteral("(%1).xlsx").arg(n);
        QFileInfo(path).dir().removeRecursively();
        return kept;
    } catch (const Error &) {
        return path;
    }
}

// A date column's value as a date; invalid for any other text, which stays text.
// Read by hand: the general date parser would cost more than writing the cell.
QDate dateOf(const QString &text)
{
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return QDate();
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        const char16_t digit = text.at(i).unicode();
        if (digit < u'0' || digit > u'9')
            return QDate();
        parts[part] = parts[part] * 10 + (digit - u'0');
    }
    return QDate(parts[0], parts[1], parts[2]); // invalid for 2026-02-30 and the like
}

void writeCell(sheet::XlsxWriter &out, int row, int column, const QVariant &value, const db::FieldInfo &field)
{
    if (value.isNull())
        return;
    switch (field.kind) {
    case db::FieldKind::Money:
    case db::FieldKind::Integer:
    case db::FieldKind::Float: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok) {
            out.writeNumber(row, column, number, field.kind == db::FieldKind::Money ? QStringLiteral("0.00") : QString());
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
        if (field.dates) {
            const QString text = value.toString();
            if (text.isEmpty())
                return;
            const QDate date = dateOf(text);
            if (date.isValid())
                out.writeDate(row, column, date);
            else
                out.writeText(row, column, text);
            return;
        }
        break;
    }
    out.writeText(row, column, value.toString());
}

} // namespace

QString writeGridWorkbook(const DataGrid &grid, EmptyGrid empty, const ExportProgress &progress)
{
    const db::DataSet *set = grid.dataSet();
    if (!set)
        return QString();
    const int rows = set->isOpen() ? set->recordCount() : 0;
    if (rows == 0 && empty == EmptyGrid::NoFile)
        return QString();
    QStringList titles;
    QVector<int> fields;
    QVector<db::FieldInfo> infos;
    for (const GridColumn &c : grid.columns()) {
        if (c.visible) {
            titles.append(c.title);
            // An empty grid may stand on a closed data set: only its titles are written.
            const int field = rows > 0 ? set->fieldIndex(c.field) : -1;
            fields.append(field);
            db::FieldInfo info = field >= 0 ? set->fieldInfo(field) : db::FieldInfo();
            if (c.money)
                info.kind = db::FieldKind::Money;
            infos.append(info);
        }
    }
    if (titles.isEmpty())
        return QString();

    BusyCursor busy;
    const auto goOn = [&progress, rows](int done) { return !progress || progress(done, rows); };
    if (!goOn(0))
        return QString();
    const QString folder = newExportFolder();
    const QString path = folder + QStringLiteral("/导出数据.xlsx");
    bool whole = false;
    try {
        sheet::XlsxWriter out(path, sheet::XlsxWriter::Memory::RowByRow);
        out.writeTitleRow(titles);
        int row = 0;
        for (; row < rows && goOn(row); ++row) {
            const QVector<QVariant> values = set->rowValues(row);
            for (int c = 0; c < fields.size(); ++c)
                writeCell(out, row + 1, c, fields[c] >= 0 ? values.at(fields[c]) : QVariant(), infos[c]);
        }
        // Stopped among the rows, the part written is packed too, with the window kept
        // painted meanwhile, and then removed.
        whole = progress ? out.close([&goOn, row, rows] { return goOn(row) && row == rows; }) : out.close();
    } catch (...) {
        QDir(folder).removeRecursively();
        throw;
    }
    if (!whole) {
        QDir(folder).removeRecursively();
        return QString();
    }
    return path;
}

void exportGridToExcel(DataGrid *grid, EmptyGrid empty)
{
    if (!grid)
        return;
    guarded([grid, empty] {
        QString path;
        bool opened = true;
        {
            // Busy until the spreadsheet program has the file, but not under the message.
            BusyCursor busy;
            {
                ProgressWindow progress(QStringLiteral("正在导出数据到Excel文件……"), grid->window());
                // Once every row is written the file is packed, for a time nothing tells.
                path = writeGridWorkbook(*grid, empty, [&progress](qint64 done, qint64 total) {
                    return done < total ? progress.step(done, total) : progress.pulse();
                });
            }
            opened = path.isEmpty() || shell::openWithDesktop(path);
        }
        if (!opened)
            messageBox(QStringLiteral("已导出到文件：") + QDir::toNativeSeparators(keptExport(path))
                           + QStringLiteral("\n没有能打开它的电子表格程序，请用EXCEL或WPS表格等程序打开这个文件。"),
                       QStringLiteral("提示"), Icon::Information);
    });
}

} // namespace polan::ui
