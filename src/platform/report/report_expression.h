#pragma once
// The expressions of text objects: literal text with bracketed parts.
//   [RMDBDataSet1."htbh"]        a column of a data link's current row (quotes optional)
//   [SUM(RMDBDataSet2."sjje")]   the sum of a column over all rows of the link (in the
//                                footer of a detail band bound to its master: over
//                                that master row's rows)
//   [COUNT(RMDBDataSet2)]        the number of rows of the link (likewise)
//   [Page#] [TotalPages] [Date] [Time] [Line#]   page number, page count, today's
//                                date and time, the row's number within its data band
// A bracketed part that is none of these prints as written.
#include <QString>
#include <QVariant>
#include <QVector>

namespace polan::report {

struct ExpressionPart
{
    enum Kind { Literal, Field, Sum, Count, PageNumber, PageCount, Date, Time, LineNumber };
    Kind kind = Literal;
    QString text;   // Literal: the text; Field, Sum, Count: the link's name
    QString column; // Field, Sum: the column's name
};

QVector<ExpressionPart> parseExpression(const QString &text);
// The reference a field chooser inserts: [link."column"].
QString fieldReference(const QString &link, const QString &column);

// A value as the object's format shows it (see ReportObject::format; also "是;否",
// the texts for a true and a false value). Money shows
// two decimals and booleans "是"/"否" when no format is given.
QString formatValue(const QVariant &value, const QString &format);

} // namespace polan::report
