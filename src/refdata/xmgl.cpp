#include "refdata/xmgl.h"

namespace polan {

Tfrmxmgl_add::Tfrmxmgl_add(Tfrmxmgl &opener) : CategoryNodeDialog(opener) {}

Tfrmxmgl::Tfrmxmgl(Pick pick, QWidget *parent)
    : CategoryTreeWindow(ProjectCategories(), std::move(pick), parent)
{
}

CategoryNodeDialog *Tfrmxmgl::newNodeDialog()
{
    return new Tfrmxmgl_add(*this);
}

} // namespace polan
