/*
 * Ties contract categories to the shared tree window: Tfrmhtfl passes ContractCategories() to it,
 * and its dialog factory builds a Tfrmhtfl_add bound to that window.
 */
#include "refdata/htfl.h"

namespace polan {

Tfrmhtfl_add::Tfrmhtfl_add(Tfrmhtfl &opener, bool addMode) : CategoryNodeDialog(opener, addMode) {}

Tfrmhtfl::Tfrmhtfl(Pick pick, QWidget *parent) : CategoryTreeWindow(ContractCategories(), std::move(pick), parent) {}

CategoryNodeDialog *Tfrmhtfl::newNodeDialog(bool addMode) { return new Tfrmhtfl_add(*this, addMode); }

} // namespace polan
