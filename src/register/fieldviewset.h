#pragma once
// The contract grid's column settings: captions move between a shown and a hidden
// list; "确定(&O)" stores the visibility of every column and re-applies it to the main
// window's grid. Each item carries its field, which is what is stored.
#include "platform/ui/form.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace polan {

class Tfrmfieldviewset : public ui::Form
{
    Q_OBJECT
public:
    explicit Tfrmfieldviewset(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void BtnokClick();
    void checkEvery(bool checked);
    void fill(QListWidget *list, bool shown);
    // Moves the item to the end of the list; items of the hidden list get a box, unticked.
    void moveItem(QListWidgetItem *item, QListWidget *to);

    QListWidget *ListBox1;  // shown columns
    QListWidget *CheckList; // hidden columns, ticked to be shown
    QMenu *PopupMenu1;
    QAction *pop_CheckAll;
    QAction *pop_UncheckAll;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *Btnok;
    QPushButton *Btnclose;
};

} // namespace polan
