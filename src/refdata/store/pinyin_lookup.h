#pragma once
// Look-up by pinyin initials: the typed text is matched against the `pyjm` and name
// columns of a reference table, and the matching row's name (and a counterparty's
// contact person) is found.
#include <QString>
#include <optional>

namespace polan {
namespace db {
class Connection;
}

// One kind of look-up box: which table and name column it searches.
struct LookupSource
{
    QString table;
    QString nameColumn;
    bool treeTable = false;   // the root (pid -1) is never a match
    bool withContact = false; // counterparties: the row's contact person too
};

// The look-up boxes' reference tables.
namespace lookup {
inline const LookupSource Departments{QStringLiteral("departset"), QStringLiteral("departname")};
inline const LookupSource ResponsiblePersons{QStringLiteral("zrrset"), QStringLiteral("zrr")};
inline const LookupSource Salespeople{QStringLiteral("ywyset"), QStringLiteral("ywy")};
inline const LookupSource Counterparties{QStringLiteral("wldwzl"), QStringLiteral("dwmc"), false, true};
inline const LookupSource ContractCategories{QStringLiteral("htfl"), QStringLiteral("htfl_name"), true};
inline const LookupSource Projects{QStringLiteral("xmgl"), QStringLiteral("xm_name"), true};
inline const LookupSource CounterpartyCategories{QStringLiteral("dwfl"), QStringLiteral("fl_name"), true};
} // namespace lookup

struct LookupMatch
{
    QString name;
    QString contact;
};

// The row for the text as given (an empty one matches every row): an exact name
// match, else exact initials (any case), else the first row in stored order whose
// initials or name contains it.
std::optional<LookupMatch> lookUpByPinyin(db::Connection &connection, const LookupSource &source, const QString &text);

} // namespace polan
