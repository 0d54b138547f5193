#include "refdata/dwfl.h"

namespace polan {

Tfrmdwfl_add::Tfrmdwfl_add(Tfrmdwfl &opener) : CategoryNodeDialog(opener) {}

Tfrmdwfl::Tfrmdwfl(Pick pick, QWidget *parent)
    : CategoryTreeWindow(CounterpartyCategories(), std::move(pick), parent)
{
}

CategoryNodeDialog *Tfrmdwfl::newNodeDialog()
{
    return new Tfrmdwfl_add(*this);
}

} // namespace polan
