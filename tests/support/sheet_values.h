#pragma once
// A read sheet's cells with each formatted number as the value it stands for (a date
// format's day as "yyyy-MM-dd"), so a test compares the values a reader found.
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_reader.h"

inline QVariant plainCell(const polan::sheet::FirstSheet &sheet, const QVariant &cell)
{
    if (cell.metaType() != QMetaType::fromType<polan::sheet::FormattedNumber>())
        return cell;
    const auto number = cell.value<polan::sheet::FormattedNumber>();
    return polan::sheet::plainValue(number.value, sheet.formats.value(number.format), sheet.date1904);
}

inline polan::sheet::SheetRow plainRow(const polan::sheet::FirstSheet &sheet, int row)
{
    polan::sheet::SheetRow plain;
    for (const QVariant &cell : sheet.rows.at(row))
        plain.append(plainCell(sheet, cell));
    return plain;
}
