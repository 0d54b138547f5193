#pragma once
// The two file formats behind readFirstSheet. Each returns the first worksheet as a
// grid of cells, row by row from the sheet's first row; rows may differ in width.
#include "platform/sheet/workbook_reader.h"

namespace polan::sheet {

struct SheetGrid
{
    QString name; // as the workbook's tab shows it
    QVector<SheetRow> rows;
    QStringList merged; // the merged ranges by reference, "A3:B3"
};

QVector<SheetRow> readXlsGrid(const QString &path);
SheetGrid readXlsxGrid(const QString &path);

// What a user can do about a file that is no workbook that can be read.
extern const QString WorkbookAdvice;
// "文件“…”不是可读取的EXCEL文件：" + reason, then WorkbookAdvice on a line of its own.
QString unreadableText(const QString &path, const QString &reason);

} // namespace polan::sheet
