#include "platform/text/typed_date.h"

#include <QRegularExpression>

namespace polan {

QDate readTypedDate(const QString &text)
{
    // Year, month and day with one separator used twice, or eight digits in a row.
    static const QRegularExpression separated(QStringLiteral(R"(^([0-9]{4})([-/.])([0-9]{1,2})\2([0-9]{1,2})$)"));
    static const QRegularExpression chinese(QStringLiteral(R"(^([0-9]{4})年([0-9]{1,2})月([0-9]{1,2})日$)"));
    static const QRegularExpression compact(QStringLiteral(R"(^([0-9]{4})([0-9]{2})([0-9]{2})$)"));
    // Full-width digits and marks typed through an input method count as plain ones.
    const QString trimmed = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (const auto m = separated.match(trimmed); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    for (const QRegularExpression *form : {&chinese, &compact}) {
        if (const auto m = form->match(trimmed); m.hasMatch())
            return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return QDate();
}

QString storedDateText(const QDate &date) { return date.isValid() ? date.toString(StoredDateFormat) : QString(); }

} // namespace polan
