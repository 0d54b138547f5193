#include "refdata/htfl.h"

namespace polan {

Tfrmhtfl_add::Tfrmhtfl_add(Tfrmhtfl &opener) : CategoryNodeDialog(opener) {}

Tfrmhtfl::Tfrmhtfl(Pick pick, QWidget *parent)
    : CategoryTreeWindow(ContractCategories(), std::move(pick), parent)
{
}

CategoryNodeDialog *Tfrmhtfl::newNodeDialog()
{
    return new Tfrmhtfl_add(*this);
}

} // namespace polan
