#pragma once
// Counterparty categories (table dwfl): the tree window and its add/edit dialog.
#include "refdata/category_node_dialog.h"
#include "refdata/category_tree.h"

namespace polan {

class Tfrmdwfl;

class Tfrmdwfl_add : public CategoryNodeDialog
{
    Q_OBJECT
public:
    Tfrmdwfl_add(Tfrmdwfl &opener, bool addMode);
};

class Tfrmdwfl : public CategoryTreeWindow
{
    Q_OBJECT
public:
    explicit Tfrmdwfl(Pick pick = {}, QWidget *parent = nullptr);

protected:
    CategoryNodeDialog *newNodeDialog(bool addMode) override;
};

} // namespace polan
