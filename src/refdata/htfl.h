#pragma once
// Contract categories (table htfl): the tree window and its add/edit dialog.
#include "refdata/category_node_dialog.h"
#include "refdata/category_tree.h"

namespace polan {

class Tfrmhtfl;

class Tfrmhtfl_add : public CategoryNodeDialog
{
    Q_OBJECT
public:
    Tfrmhtfl_add(Tfrmhtfl &opener, bool addMode);
};

class Tfrmhtfl : public CategoryTreeWindow
{
    Q_OBJECT
public:
    explicit Tfrmhtfl(Pick pick = {}, QWidget *parent = nullptr);

protected:
    CategoryNodeDialog *newNodeDialog(bool addMode) override;
};

} // namespace polan
