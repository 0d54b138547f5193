#pragma once
// The criteria of the statistics' search dialogs and the condition they make: every
// filled criterion adds a piece beginning " and ", the first of which loses that word.
// A fuzzy value is matched literally (its '%' and '_' too); every value reaches the
// SQL text only through db::quoted.
#include "stats/store/reference_names.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace polan {
struct LookupSource;
}

namespace polan::stats {

enum class CriterionKind {
    Text,             // a text box, fuzzy or exact
    List,             // a drop-down filled from a reference table, fuzzy or exact
    Lookup,           // as List, and the typed initials are looked up on leaving
    FixedList,        // a drop-down with its own items, typing allowed, fuzzy or exact
    ArchiveChoice,    // "全部", "已归档", "未归档"
    ReceivePayChoice, // "全部", "收款", "付款"; always exact
    ExactList,        // a drop-down with its own items, typing allowed, always exact
    ArchiveFlag,      // an empty item, "已归档", "未归档"; does not count against the catch-all
    DateRange,        // a check box, two date pickers
};

struct ReferenceListSource
{
    ReferenceList list;
    const LookupSource *lookup; // the table looked up by initials
};
// Every reference list in reading order.
const QVector<ReferenceListSource> &referenceListSources();

struct Criterion
{
    CriterionKind kind;
    QString label;   // with its full-width colon
    QString control; // the box, or the date range's check box
    QString column;
    ReferenceList list = ReferenceList::None;
    QStringList items;   // a fixed list's items
    QString startPicker; // date ranges
    QString endPicker;
};

// What the user filled in for one criterion.
struct CriterionValue
{
    QString text;
    bool ticked = false; // date ranges
    QDate start;
    QDate end;
};

// The piece the criterion adds (" and ..."), or "" when it is not filled.
QString conditionPiece(const Criterion &criterion, const CriterionValue &value, bool fuzzy);

// The whole condition without its leading " and ". With nothing filled it is the
// catch-all test of catchAllColumn, or "" when there is none.
QString buildCondition(const QVector<Criterion> &criteria, const QVector<CriterionValue> &values, bool fuzzy,
                       const QString &catchAllColumn);

} // namespace polan::stats
