#pragma once
// A read sheet's cells with each formatted number as the value it stands for (a date
// format's day as "yyyy-MM-dd"), so a test compares the values a reader found.
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_reader.h"

inline QVariant plainCell(const QVariant &cell)
{
    if (cell.metaType() != QMetaType::fromType<polan::sheet::FormattedNumber>())
        return cell;
    return polan::sheet::plainValue(cell.value<polan::sheet::FormattedNumber>());
}

inline polan::sheet::SheetRow plainRow(const polan::sheet::SheetRow &row)
{
    polan::sheet::SheetRow plain;
    for (const QVariant &cell : row)
        plain.append(plainCell(cell));
    return plain;
}
