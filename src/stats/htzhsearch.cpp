#include "stats/htzhsearch.h"

#include "app/share.h"
#include "stats/criteria_members.h"
#include "stats/store/combined_search.h"

namespace polan::stats {

Tfrmhtzhsearch::Tfrmhtzhsearch(std::function<void(const QString &sql)> reloadContracts, QWidget *parent)
    : CriteriaDialog(
        contractSearchCriteria(),
        [reloadContracts = std::move(reloadContracts)](const QString &condition) {
            // A failed search leaves its condition here until the next one or a refresh.
            ContractSearchFilter = condition;
            reloadContracts(combinedSearchStatement(ContractSearchFilter));
        },
        parent)
{
}

} // namespace polan::stats
