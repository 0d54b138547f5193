#pragma once
// What each field of the main window's search bar searches, and the statement a
// search runs on the contracts.
#include <QDate>
#include <QString>
#include <QStringList>

namespace polan {

enum class SearchKind { Keyword, Amount, DateRange, Archived };

struct SearchField
{
    const char *caption; // as the field drop-down shows it
    const char *column;  // of pactinfo
    SearchKind kind;
};

// The captions of the fields in the order the drop-down offers them.
QStringList searchFieldCaptions();

// The field of a drop-down caption (trimmed); null for the empty item.
const SearchField *findSearchField(const QString &caption);

// The amount comparisons in the order the drop-down offers them.
const QStringList &amountComparisons();

// Plain decimal text within the range of a currency value.
bool isCurrencyNumber(const QString &text);

// What the bar holds when a search starts.
struct SearchCriteria
{
    QString field;
    QString keyword;
    QString comparison; // one of amountComparisons()
    QString amount;     // empty counts as 0
    QDate from;
    QDate to;
    bool archived = true;
};

enum class SearchRefusal { None, NoField, QuoteInKeyword, NotAnAmount };

struct SearchStatement
{
    SearchRefusal refusal = SearchRefusal::None;
    QString sql;
};

// The select on pactinfo for the criteria, or why there is none.
SearchStatement contractSearchStatement(const SearchCriteria &criteria);

} // namespace polan
