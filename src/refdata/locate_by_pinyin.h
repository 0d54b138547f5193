#pragma once
// Look-up by pinyin initials: on leaving a look-up box the typed text is matched
// against the `pyjm` and name columns of a reference table and replaced by the
// matching name; the tree windows' search box selects the matching node instead.
#include <QString>
#include <optional>

class QTreeWidget;
class QWidget;

namespace polan {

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

// The row for a typed text: an exact name match, else the first row (in stored
// order) whose initials or name contains it. Nothing for empty text or a quote.
std::optional<LookupMatch> findByPinyin(const LookupSource &source, const QString &typed);

// The exit handler of a look-up box (a line edit or an editable drop-down). A text
// with a single quote is not looked up: with a message the window says so (caption
// "提示", warning icon) and the focus goes back to the box; without one it is silent.
void LocateByPinyin(QWidget *box, const LookupSource &source, const QString &quoteMessage = QString(),
                    QWidget *contactBox = nullptr);

// The search box of a tree window: selects the first node, in display order, whose
// text is the name found for the typed text. An empty text matches every row.
void SearchTreeByPinyin(QTreeWidget *tree, const LookupSource &source, const QString &typed,
                        const QString &quoteMessage, QWidget *searchBox);

} // namespace polan
