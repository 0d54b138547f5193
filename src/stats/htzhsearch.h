#pragma once
// The combined contract search "合同组合查找": the criteria dialog over the register.
// Its condition becomes ContractSearchFilter and the register lists the contracts
// that meet it until the main window's refresh clears it.
#include "stats/criteria_dialog.h"
#include "stats/store/combined_search.h"

namespace polan::stats {

class Tfrmhtzhsearch : public CriteriaDialog
{
public:
    // reloadContracts reloads the register's contract query with a statement.
    explicit Tfrmhtzhsearch(std::function<void(const QString &sql)> reloadContracts, QWidget *parent = nullptr);
};

} // namespace polan::stats
