#pragma once
// The globals of an .xls workbook: what its sheets' cells refer to and where its
// first worksheet starts.
#include "platform/sheet/biff_records.h"
#include "platform/sheet/number_formats.h"

#include <QStringList>

namespace polan::sheet {

struct XlsGlobals
{
    biff::TextEncoding encoding;
    bool date1904 = false;
    QStringList strings; // the shared texts (BIFF8)
    StyleFormats styles; // the number format of each cell style
    QString sheetName;   // the first worksheet
    quint32 sheetStart = 0;
    bool hasSheet = false;
};

class MemoryBudget;

// Reads from the workbook stream's start to the end of the globals, the shared texts
// taken from budget. Raises polan::Error for a workbook older than BIFF5 or one with a
// password.
XlsGlobals readXlsGlobals(biff::RecordStream &stream, MemoryBudget &budget);

} // namespace polan::sheet
