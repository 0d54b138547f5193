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
    explicit Tfrmdwfl_add(Tfrmdwfl &opener);
};

class Tfrmdwfl : public CategoryTreeWindow
{
    Q_OBJECT
public:
    explicit Tfrmdwfl(Pick pick = {}, QWidget *parent = nullptr);

protected:
    CategoryNodeDialog *newNodeDialog() override;
};

} // namespace polan
