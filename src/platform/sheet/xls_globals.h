#pragma once
// The globals of an .xls workbook: what its sheets' cells refer to and where its
// first worksheet starts.
#include "platform/sheet/biff_records.h"

#include <QHash>
#include <QStringList>

namespace polan::sheet {

struct XlsGlobals
{
    biff::TextEncoding encoding;
    bool date1904 = false;
    QStringList strings;             // the shared texts (BIFF8)
    QHash<int, QString> formatCodes; // by format number: the workbook's own and the built-in ones used
    QVector<int> styleFormats;       // per cell style: its format number
    QString sheetName;               // the first worksheet
    quint32 sheetStart = 0;
    bool hasSheet = false;

    // The code of the number format of a cell's style: "General" for a style that is not
    // there, empty for a built-in format without a code.
    QString formatOf(int style) const;
};

// Reads from the workbook stream's start to the end of the globals. Raises
// polan::Error for a workbook older than BIFF5 or one with a password.
XlsGlobals readXlsGlobals(biff::RecordStream &stream);

} // namespace polan::sheet
