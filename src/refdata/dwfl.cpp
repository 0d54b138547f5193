/*
 * Ties the counterparty-category member to the shared tree window and dialog; the dialog returned
 * is owned by the caller.
 */
#include "refdata/dwfl.h"

namespace polan {

Tfrmdwfl_add::Tfrmdwfl_add(Tfrmdwfl &opener, bool addMode) : CategoryNodeDialog(opener, addMode) {}

Tfrmdwfl::Tfrmdwfl(Pick pick, QWidget *parent) : CategoryTreeWindow(CounterpartyCategories(), std::move(pick), parent)
{
}

CategoryNodeDialog *Tfrmdwfl::newNodeDialog(bool addMode) { return new Tfrmdwfl_add(*this, addMode); }

} // namespace polan
