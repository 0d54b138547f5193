/*
 * Lets the user split the contract grid's columns between a shown list and a hidden list, then
 * stores that split. FormShow fills both lists from fieldShowRows, and each item shows a caption
 * while carrying its field in Qt::UserRole. BitBtn2 or a double click moves the selected shown
 * items to the hidden list, but never contract number or name. BitBtn1 moves the ticked hidden
 * items back, and the context menu ticks or unticks them all. BtnokClick stores the fields of both
 * lists in their current order, has the main window re-apply the stored columns, and accepts the
 * dialog.
 */
#include "register/fieldviewset.h"

#include "app/vmdata.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"
#include "register/field_show.h"
#include "register/main.h"
#include "register/store/field_layout.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace polan {
namespace {
const QString Hint = QStringLiteral("提示");
const QString NoHiddenText = QStringLiteral("没有待选的不显示字段！");

// Every check and the stored result use this field name, which fill() put on the item, never the
// caption text.
QString fieldOf(const QListWidgetItem *item) { return item->data(Qt::UserRole).toString(); }
} // namespace

Tfrmfieldviewset::Tfrmfieldviewset(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmfieldviewset"));
    setWindowTitle(QStringLiteral("表格显示字段设置"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Extended selection lets BitBtn2 move several columns in one click.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setToolTip(QStringLiteral("双击移除已显示的字段\n可按Shift或Ctrl键配合鼠标进行连续选取"));

    CheckList = new QListWidget(this);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    CheckList->setToolTip(QStringLiteral("鼠标右键，可弹出高级菜单"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    pop_CheckAll = PopupMenu1->addAction(QStringLiteral("全部选中"));
    pop_CheckAll->setObjectName(QStringLiteral("pop_CheckAll"));
    pop_UncheckAll = PopupMenu1->addAction(QStringLiteral("全部取消"));
    pop_UncheckAll->setObjectName(QStringLiteral("pop_UncheckAll"));
    CheckList->setContextMenuPolicy(Qt::CustomContextMenu);
    // For an item view the request position is in viewport coordinates, so it is mapped from the
    // viewport, not from the list itself.
    connect(CheckList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(CheckList->viewport()->mapToGlobal(pos)); });

    const auto button = [this](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // With auto-default off, no button becomes the dialog's Enter target just because it has
        // focus.
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = button(QString(), "BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    BitBtn1->setToolTip(QStringLiteral("移除不显示的字段，移除后该字段将在表格中显示"));
    BitBtn2 = button(QString(), "BitBtn2");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    BitBtn2->setToolTip(QStringLiteral("移除已显示的字段，移除后该字段将在表格中不显示"));
    Btnok = button(QStringLiteral("确定(&O)"), "Btnok");
    Btnclose = button(QStringLiteral("取消(&C)"), "Btnclose");

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(BitBtn1);
    moves->addWidget(BitBtn2);
    moves->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("已显示的字段："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("不显示的字段："), this), 0, 2);
    lists->addWidget(ListBox1, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(CheckList, 1, 2);
    auto *buttons = ui::buttonRow({Btnok, Btnclose});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(460, 480);

    const auto onClick = [this](QPushButton *b, void (Tfrmfieldviewset::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guardedSlot(this, handler));
    };
    onClick(BitBtn1, &Tfrmfieldviewset::BitBtn1Click);
    onClick(BitBtn2, &Tfrmfieldviewset::BitBtn2Click);
    onClick(Btnok, &Tfrmfieldviewset::BtnokClick);
    // Cancel rejects straight away; nothing is stored and the list moves are lost.
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    askBeforeDroppingInput();
    // BitBtn2Click works on the whole selection, so a double click moves every selected item, not
    // only the one clicked.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { BitBtn2Click(); }); });
    connect(pop_CheckAll, &QAction::triggered, this, [this] { ui::guarded([this] { checkEvery(true); }); });
    connect(pop_UncheckAll, &QAction::triggered, this, [this] { ui::guarded([this] { checkEvery(false); }); });
}

void Tfrmfieldviewset::FormShow()
{
    // Each list gets the rows whose shown flag matches, in the order fieldShowRows returns them.
    fill(ListBox1, true);
    fill(CheckList, false);
}

void Tfrmfieldviewset::fill(QListWidget *list, bool shown)
{
    // clear() deletes the old items, so each showing rebuilds both lists from the stored state.
    list->clear();
    for (const FieldShowRow &row : fieldShowRows(DM->UniCon1, shown)) {
        auto *item = new QListWidgetItem(row.caption);
        item->setData(Qt::UserRole, row.field);
        moveItem(item, list);
    }
}

void Tfrmfieldviewset::moveItem(QListWidgetItem *item, QListWidget *to)
{
    // takeItem only detaches the item, so its field data survives the move.
    if (item->listWidget() && item->listWidget() != to)
        item->listWidget()->takeItem(item->listWidget()->row(item));
    // An item that is already in the target list keeps its row; only a detached item is appended.
    if (!item->listWidget())
        to->addItem(item);
    // Each arrival in the hidden list resets the box to unticked, so a column moved back and forth
    // starts unticked.
    if (to == CheckList) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        // Removing the check-state value stops the box from being drawn; removing the flag alone
        // would still show it.
        item->setData(Qt::CheckStateRole, QVariant());
    }
}

void Tfrmfieldviewset::BitBtn2Click()
{
    QList<QListWidgetItem *> chosen = ListBox1->selectedItems();
    // With nothing selected the user is told so and nothing moves.
    if (chosen.isEmpty()) {
        ui::messageBox(QStringLiteral("没有选择已显示的字段！"), Hint, ui::Icon::Information);
        return;
    }
    // The whole selection is checked before anything moves, so a mixed selection moves nothing at
    // all.
    if (std::any_of(chosen.cbegin(), chosen.cend(), [](const QListWidgetItem *i) { return mustShowField(fieldOf(i)); })) {
        ui::messageBox(QStringLiteral("合同编号和合同名称为必须显示项，不能设置成不显示！"), QStringLiteral("提醒"),
                       ui::Icon::Warning);
        return;
    }
    // selectedItems() follows the order of selection, not of rows; sorting keeps the shown order
    // when the items are appended to the hidden list.
    std::sort(chosen.begin(), chosen.end(),
              [this](QListWidgetItem *a, QListWidgetItem *b) { return ListBox1->row(a) < ListBox1->row(b); });
    for (QListWidgetItem *item : std::as_const(chosen))
        moveItem(item, CheckList);
}

void Tfrmfieldviewset::BitBtn1Click()
{
    // This message covers only an empty list; a list with nothing ticked moves nothing silently.
    if (CheckList->count() == 0) {
        ui::messageBox(NoHiddenText, Hint, ui::Icon::Information);
        return;
    }
    // Going from the last row keeps the lower rows' indexes valid while items leave, but it
    // appends them in reverse: ticked rows 1 and 3 arrive as row 3's item, then row 1's.
    for (int row = CheckList->count() - 1; row >= 0; --row) {
        if (CheckList->item(row)->checkState() == Qt::Checked)
            moveItem(CheckList->item(row), ListBox1);
    }
}

void Tfrmfieldviewset::checkEvery(bool checked)
{
    if (CheckList->count() == 0) {
        ui::messageBox(NoHiddenText, Hint, ui::Icon::Information);
        return;
    }
    // Ticks or unticks every hidden item at once; checkEvery shows the same empty-list message as
    // BitBtn1.
    for (int row = 0; row < CheckList->count(); ++row)
        CheckList->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void Tfrmfieldviewset::BtnokClick()
{
    // Collects field names in display order, so the order of the shown list reaches
    // storeFieldVisibility.
    const auto fieldsOf = [](const QListWidget *list) {
        QStringList fields;
        for (int row = 0; row < list->count(); ++row)
            fields.append(fieldOf(list->item(row)));
        return fields;
    };
    storeFieldVisibility(DM->UniCon1, fieldsOf(ListBox1), fieldsOf(CheckList));
    ui::messageBox(QStringLiteral("表格字段显示设置成功！"), Hint, ui::Icon::Information);
    // The main window may not exist; the settings are stored either way.
    if (frmMain)
        frmMain->applyStoredColumns();
    // The dialog closes only after storing and the message.
    accept();
}

} // namespace polan
