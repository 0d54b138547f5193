/*
 * Runs the postcode and area-code lookup window over the data module's shared query UniQuery8.
 * Showing the window loads every ybqh row and fills the basis combo; the search button reloads the
 * query with the statement for the chosen column and trimmed text. Add and edit open the entry
 * dialog, which works on the same query's current row, and delete removes that row after a yes/no
 * question naming its province and city. Closing the window closes the query, and the next
 * FormShow reopens it.
 */
#include "refdata/ybqhinfo.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/widgets.h"
#include "refdata/store/ybqh_store.h"
#include "refdata/ybqhinfo_add.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace polan {
namespace {
using ui::named;

const QString HintCaption = QStringLiteral("提示");

QVector<ui::GridColumn> ybqhColumns()
{
    // Every column opts out of sorting, so rows stay in the order the query returns them.
    const bool sortable = false;
    return {
        {"province", "省份", 150, Qt::AlignCenter, sortable},
        {"city", "城市", 190, Qt::AlignCenter, sortable},
        {"tel_id", "区号", 90, Qt::AlignCenter, sortable},
        {"post_id", "邮编", 90, Qt::AlignCenter, sortable},
    };
}

// With auto-default off, no button becomes the dialog's default on focus, so Enter in the search
// box reaches only the returnPressed link made in the constructor.
QPushButton *button(const QString &caption, const char *name)
{
    auto *b = named(new QPushButton(caption), name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

Tfrmybqhinfo::Tfrmybqhinfo(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmybqhinfo"));
    setWindowTitle(QStringLiteral("邮编区号查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    CmbTiaoJian = named(new QComboBox, "CmbTiaoJian"); // a choice, no typing
    TxtSearch = named(new QLineEdit, "TxtSearch");
    SearchBtn = button(QStringLiteral("查询(&S)"), "SearchBtn");
    DBGrid1 = named(new ui::DataGrid, "DBGrid1");
    DBGrid1->setDataSet(&DM->UniQuery8);
    DBGrid1->setColumns(ybqhColumns());
    DBGrid1->setToolTip(QStringLiteral("双击鼠标修改选中记录！"));
    AddBtn = button(QStringLiteral("添加(&A)"), "AddBtn");
    EditBtn = button(QStringLiteral("修改(&E)"), "EditBtn");
    DeleteBtn = button(QStringLiteral("删除(&D)"), "DeleteBtn");
    ExitBtn = button(QStringLiteral("退出(&X)"), "ExitBtn");

    auto *group = new QGroupBox;
    auto *search = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("查询条件："));
    label->setBuddy(CmbTiaoJian);
    search->addWidget(label);
    search->addWidget(CmbTiaoJian);
    search->addWidget(TxtSearch, 1);
    search->addWidget(SearchBtn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {AddBtn, EditBtn, DeleteBtn, ExitBtn})
        buttons->addWidget(b);
    auto *inside = new QVBoxLayout(group);
    inside->addLayout(search);
    inside->addWidget(DBGrid1, 1);
    inside->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // A first size for the empty grid; FormShow sizes the window again once rows are loaded.
    fitGrid();

    // Wires a button's click to a member handler wrapped by ui::guardedSlot; Exit is wired apart
    // because it only rejects the dialog.
    auto run = [this](QPushButton *b, void (Tfrmybqhinfo::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guardedSlot(this, handler));
    };
    run(SearchBtn, &Tfrmybqhinfo::SearchBtnClick);
    run(AddBtn, &Tfrmybqhinfo::AddBtnClick);
    run(EditBtn, &Tfrmybqhinfo::EditBtnClick);
    run(DeleteBtn, &Tfrmybqhinfo::DeleteBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the search box clicks the search button, so it goes through the same wrapped
    // handler and text check.
    connect(TxtSearch, &QLineEdit::returnPressed, SearchBtn, &QPushButton::click);
    // The filter goes on the viewport, where the grid's mouse events arrive, not on the grid
    // widget itself.
    DBGrid1->viewport()->installEventFilter(this);
}

void Tfrmybqhinfo::FormShow()
{
    // Basis 0 with empty text gives the unfiltered select of every row.
    showRows(ybqhSearchSql(0, QString()));
    fitGrid(); // the row numbers of the loaded rows widen the grid's left edge
    // Cleared before filling so a second show does not append the four captions again.
    CmbTiaoJian->clear();
    CmbTiaoJian->addItems(ybqhSearchCaptions());
    CmbTiaoJian->setCurrentIndex(0);
}

bool Tfrmybqhinfo::eventFilter(QObject *watched, QEvent *event)
{
    // The whole grid answers a double-click, its empty part too.
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Returning true keeps the grid from handling the double-click itself.
        ui::guarded([this] { EditBtnClick(); });
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// Wide enough for the four columns as the grid's font shows them.
void Tfrmybqhinfo::fitGrid() { setFixedSize(std::max(640, DBGrid1->neededWidth() + 60), 520); }

// Closes before setting the new statement so the query reopens with it; the busy cursor lasts
// until the open returns.
void Tfrmybqhinfo::showRows(const QString &sql)
{
    ui::BusyCursor busy;
    db::Query &list = DM->UniQuery8;
    list.close();
    list.setSql(sql);
    list.open();
}

void Tfrmybqhinfo::SearchBtnClick()
{
    // The window's texts must pass ui::checkTextsIn before any statement is built from them.
    if (!ui::checkTextsIn(this))
        return;
    // currentIndex is -1 while the combo is empty, and max clamps that to basis 0 (province); e.g.
    // choosing "邮编" gives index 3, which filters on post_id.
    showRows(ybqhSearchSql(std::max(0, CmbTiaoJian->currentIndex()), trimmedEntry(TxtSearch->text())));
}

void Tfrmybqhinfo::AddBtnClick()
{
    // Add mode never reads the current row, so it opens even on an empty or closed list.
    Tfrmybqhinfo_add dialog(Tfrmybqhinfo_add::Mode::Add, this);
    ui::showModal(&dialog);
}

void Tfrmybqhinfo::EditBtnClick()
{
    const db::Query &list = DM->UniQuery8;
    // Edit mode fills its boxes from the current row, so a closed or empty list is refused first;
    // a double-click on the grid's empty part lands here too.
    if (!list.isOpen() || list.recordCount() == 0) {
        ui::messageBox(QStringLiteral("表格内没有要修改的邮编区号数据！"), HintCaption, ui::Icon::Information);
        return;
    }
    Tfrmybqhinfo_add dialog(Tfrmybqhinfo_add::Mode::Edit, this);
    ui::showModal(&dialog);
}

void Tfrmybqhinfo::DeleteBtnClick()
{
    db::Query &list = DM->UniQuery8;
    if (!list.isOpen() || list.recordCount() == 0) {
        ui::messageBox(QStringLiteral("没有要删除的邮编区号数据！"), HintCaption, ui::Icon::Information);
        return;
    }
    // Names the current row's province and city so the user sees which row will go.
    const QString question = QStringLiteral("确实要删除【") + list.field(QStringLiteral("province")).asString()
                             + QStringLiteral("】省，城市为〖") + list.field(QStringLiteral("city")).asString()
                             + QStringLiteral("〗的记录吗？？");
    // Any answer but Yes leaves the row in place.
    if (ui::messageBox(question, HintCaption, ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
        list.remove();
}

void Tfrmybqhinfo::FormClose()
{
    // Releases the shared query's rows; the next FormShow reopens it.
    if (DM->UniQuery8.isOpen())
        DM->UniQuery8.close();
}

} // namespace polan
