#pragma once
// Projects (table xmgl): the tree window and its add/edit dialog.
#include "refdata/category_node_dialog.h"
#include "refdata/category_tree.h"

namespace polan {

class Tfrmxmgl;

class Tfrmxmgl_add : public CategoryNodeDialog
{
    Q_OBJECT
public:
    Tfrmxmgl_add(Tfrmxmgl &opener, bool addMode);
};

class Tfrmxmgl : public CategoryTreeWindow
{
    Q_OBJECT
public:
    explicit Tfrmxmgl(Pick pick = {}, QWidget *parent = nullptr);

protected:
    CategoryNodeDialog *newNodeDialog(bool addMode) override;
};

} // namespace polan
