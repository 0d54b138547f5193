/*
 * Ties the category tree window to ProjectCategories; each node-dialog request gets a new
 * Tfrmxmgl_add bound to this window in the requested mode.
 */
#include "refdata/xmgl.h"

namespace polan {

Tfrmxmgl_add::Tfrmxmgl_add(Tfrmxmgl &opener, bool addMode) : CategoryNodeDialog(opener, addMode) {}

Tfrmxmgl::Tfrmxmgl(Pick pick, QWidget *parent) : CategoryTreeWindow(ProjectCategories(), std::move(pick), parent) {}

CategoryNodeDialog *Tfrmxmgl::newNodeDialog(bool addMode) { return new Tfrmxmgl_add(*this, addMode); }

} // namespace polan
