/*
 * Shows the counterparty list: a tree of categories from "dwfl" on the left, and on the right a
 * grid bound to the shared query DM->UniQuery7. Picking a node, pressing Refresh or the search
 * dialog reloads that query by closing it, setting new SQL and reopening it, and the grid follows.
 * The editor, search and import dialogs work on the same query, so their changes show here without
 * any copying. When a Pick is active, the Choice button and a double click hand the current row's
 * name and contact person back to the caller.
 */
#include "refdata/wldwzl.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/icon_theme.h"
#include "platform/ui/message.h"
#include "platform/ui/tool_bar.h"
#include "refdata/counterparty_report.h"
#include "refdata/locate_by_pinyin.h"
#include "refdata/store/counterparty_query.h"
#include "refdata/wldw_in_excel.h"
#include "refdata/wldwzl_add.h"
#include "refdata/wldwzl_search.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace polan {
namespace {
// Caption shared by every information and confirmation box in this window.
const QString HintCaption = QStringLiteral("提示");
// The root node is recognised by this caption when a new counterparty's category is prefilled.
const QString RootName = QStringLiteral("往来单位分类");
// Indices into the image list built in FormShow; index 1 is left to BuildTree for the selected
// node.
constexpr int RootImage = 0;
constexpr int NodeImage = 2;

// Grid columns in display order, each with its field name, caption and width.
QVector<ui::GridColumn> counterpartyColumns()
{
    // Only the code and name columns carry footers: a fixed label under the code and a row count
    // under the name.
    return {
        {"dwbh", "单位编号", 90, Qt::AlignLeft, true, true, ui::Footer::Text, "单位合计："},
        {"dwmc", "单位名称", 200, Qt::AlignLeft, true, true, ui::Footer::Count},
        {"flmc", "单位分类", 100},
        {"lxr", "联系人", 70},
        {"lxdh", "联系电话", 110},
        {"lxcz", "传真", 110},
        {"mobile", "手机", 110},
        {"lxdz", "联系地址", 200},
        {"dzyj", "电子邮件", 140},
        {"yzbm", "邮政编码", 70},
        {"khyh", "开户银行", 140},
        {"yhzh", "银行帐号", 160},
        {"sh", "税号", 140},
        {"gsfr", "公司法人", 70},
        {"bz", "备注", 200},
    };
}
} // namespace

// Builds the widgets, binds the grid to UniQuery7 and connects every handler; no data is loaded
// until FormShow.
Tfrmwldwzl::Tfrmwldwzl(Pick pick, QWidget *parent) : ui::Form(parent), m_pick(std::move(pick))
{
    setObjectName(QStringLiteral("frmwldwzl"));
    setWindowTitle(QStringLiteral("往来单位资料管理"));

    Edtsearch = new QLineEdit(this);
    Edtsearch->setObjectName(QStringLiteral("Edtsearch"));
    Edtsearch->setToolTip(QStringLiteral("输入往来单位分类名称或拼音简码查找"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    ToolBar1 = ui::makeToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnAdd = ui::addToolButton(ToolBar1, "TBtnAdd", QStringLiteral("新增(&N)"), QStyle::SP_FileIcon);
    TBtnModify = ui::addToolButton(ToolBar1, "TBtnModify", QStringLiteral("修改(&M)"), QStyle::SP_FileDialogDetailedView);
    TBtnDelete = ui::addToolButton(ToolBar1, "TBtnDelete", QStringLiteral("删除(&D)"), QStyle::SP_TrashIcon);
    ToolBar1->addSeparator();
    TBtnSearch = ui::addToolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"), QStyle::SP_FileDialogContentsView);
    TBtnRefresh = ui::addToolButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"), QStyle::SP_BrowserReload);
    TBtnPrint = ui::addToolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"), ui::printIcon());
    TBtnExcel = ui::addToolButton(ToolBar1, "TBtnExcel", QStringLiteral("导出(&E)"), QStyle::SP_DialogSaveButton);
    TBtnInExcel = ui::addToolButton(ToolBar1, "TBtnInExcel", QStringLiteral("导入(&I)"), QStyle::SP_DialogOpenButton);
    ToolBar1->addSeparator();
    TBtnChoice = ui::addToolButton(ToolBar1, "TBtnChoice", QStringLiteral("选择(&C)"), QStyle::SP_DialogApplyButton);
    ToolBar1->addSeparator();
    TBtnClose = ui::addToolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"), QStyle::SP_DialogCloseButton);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    // The grid is bound to the shared query, so every close, setSql and open on UniQuery7 also
    // redraws it.
    DBGridEh1->setDataSet(&DM->UniQuery7);
    DBGridEh1->setColumns(counterpartyColumns());
    layOut();

    // Connects each toolbar button through ui::guardedSlot, so all buttons share one wrapper
    // around their handlers.
    auto run = [this](QToolButton *button, void (Tfrmwldwzl::*handler)()) {
        connect(button, &QToolButton::clicked, this, ui::guardedSlot(this, handler));
    };
    run(TBtnAdd, &Tfrmwldwzl::TBtnAddClick);
    run(TBtnModify, &Tfrmwldwzl::TBtnModifyClick);
    run(TBtnDelete, &Tfrmwldwzl::TBtnDeleteClick);
    run(TBtnSearch, &Tfrmwldwzl::TBtnSearchClick);
    run(TBtnRefresh, &Tfrmwldwzl::TBtnRefreshClick);
    run(TBtnPrint, &Tfrmwldwzl::TBtnPrintClick);
    run(TBtnExcel, &Tfrmwldwzl::TBtnExcelClick);
    run(TBtnInExcel, &Tfrmwldwzl::TBtnInExcelClick);
    run(TBtnChoice, &Tfrmwldwzl::TBtnChoiceClick);
    run(TBtnClose, &Tfrmwldwzl::TBtnCloseClick);
    // The tree, the search box and the grid's double click are also routed through ui::guarded.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ui::guarded([this] { TreeView1Change(); }); });
    connect(Edtsearch, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { EdtsearchChange(); }); });
    connect(DBGridEh1, &ui::DataGrid::rowDoubleClicked, this, [this] { ui::guarded([this] { DBGridEh1DblClick(); }); });
}

// Places a fixed-width category panel beside a list panel that takes the extra width.
void Tfrmwldwzl::layOut()
{
    GroupBox1 = new QGroupBox(QStringLiteral("往来单位分类"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedWidth(230);
    auto *searchLabel = new QLabel(QStringLiteral("单位分类："), GroupBox1);
    searchLabel->setBuddy(Edtsearch);
    auto *search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(Edtsearch, 1);
    auto *categories = new QVBoxLayout(GroupBox1);
    categories->addLayout(search);
    categories->addWidget(TreeView1, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("往来单位资料列表"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *counterparties = new QVBoxLayout(GroupBox2);
    counterparties->addWidget(ToolBar1);
    counterparties->addWidget(DBGridEh1, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    resize(1100, 620);
}

// Fills the tree, loads the full list and enables Choice only when a caller is picking.
void Tfrmwldwzl::FormShow()
{
    ui::BusyCursor busy;
    const QStyle *s = style();
    // Image list: the root, the selected node, the other nodes.
    const QVector<QIcon> images{s->standardIcon(QStyle::SP_DirHomeIcon), s->standardIcon(QStyle::SP_DirOpenIcon),
                                s->standardIcon(QStyle::SP_DirClosedIcon)};
    // Node images are indices into the image list, so their order must match RootImage and
    // NodeImage.
    BuildTree(TreeView1, QStringLiteral("dwfl"), QStringLiteral("fl_name"), RootImage, NodeImage, images);
    showCounterparties(counterpartyListSql());
    TBtnChoice->setEnabled(m_pick.active());
}

// Closes, re-queries and reopens UniQuery7; the busy cursor is held until open returns.
void Tfrmwldwzl::showCounterparties(const QString &sql)
{
    ui::BusyCursor busy;
    db::Query &list = DM->UniQuery7;
    list.close();
    list.setSql(sql);
    list.open();
}

// The root node, which has no parent, shows every counterparty; any other node passes the category
// id kept in its UserRole.
void Tfrmwldwzl::TreeView1Change()
{
    const QTreeWidgetItem *node = TreeView1->currentItem();
    // Nothing is current while the tree is being rebuilt or cleared, so the list is left as it is.
    if (!node)
        return;
    // A category lists only the counterparties filed directly under it.
    if (!node->parent())
        showCounterparties(counterpartyListSql());
    else
        showCounterparties(counterpartyListSql(node->data(0, Qt::UserRole).toLongLong()));
}

void Tfrmwldwzl::EdtsearchChange()
{
    // Unlike the tree windows, an empty box looks nothing up and a quote is passed over
    // without a word.
    if (trimmedEntry(Edtsearch->text()).isEmpty())
        return;
    // The lookup searches "fl_name" in "dwfl"; the two flags are passed to SearchTreeByPinyin as
    // they stand.
    const LookupSource categories{QStringLiteral("dwfl"), QStringLiteral("fl_name"), true, false};
    SearchTreeByPinyin(TreeView1, categories, Edtsearch->text(), QString(), Edtsearch);
}

// A closed query counts as empty, the same as an open one with no rows; in either case the refusal
// is shown and true is returned.
bool Tfrmwldwzl::refusedAsEmpty(const QString &refusal) const
{
    const db::Query &list = DM->UniQuery7;
    if (list.isOpen() && list.recordCount() > 0)
        return false;
    ui::messageBox(refusal, HintCaption, ui::Icon::Information);
    return true;
}

// Without the add right nothing happens. The editor lives only until its modal run returns.
void Tfrmwldwzl::TBtnAddClick()
{
    if (!HasRight(QStringLiteral("base_wldwzl_add")))
        return;
    const auto editor = std::make_unique<Tfrmwldwzl_add>(Tfrmwldwzl_add::Mode::Add, this);
    const QTreeWidgetItem *node = TreeView1->currentItem();
    // With no current node or with the root selected, the editor starts with no category.
    if (node && node->text(0) != RootName)
        editor->setCategory(node->text(0));
    ui::showModal(editor.get());
}

// Checks the right before emptiness, so a user without the right never sees the empty-list
// message. The editor is filled from UniQuery7's current row.
void Tfrmwldwzl::TBtnModifyClick()
{
    if (!HasRight(QStringLiteral("base_wldwzl_edit")) || refusedAsEmpty(QStringLiteral("没有要修改的往来单位资料！")))
        return;
    const auto editor = std::make_unique<Tfrmwldwzl_add>(Tfrmwldwzl_add::Mode::Edit, this);
    editor->ShowCurrentRecord();
    ui::showModal(editor.get());
}

// The question names the current row's code and name; only a Yes answer removes that row from
// UniQuery7.
void Tfrmwldwzl::TBtnDeleteClick()
{
    if (!HasRight(QStringLiteral("base_wldwzl_delete")) || refusedAsEmpty(QStringLiteral("没有要删除的往来单位资料！")))
        return;
    db::Query &list = DM->UniQuery7;
    const QString question = QStringLiteral("确实要删除往来单位〖") + list.field(QStringLiteral("dwbh")).asString()
                             + QStringLiteral("〗，《") + list.field(QStringLiteral("dwmc")).asString()
                             + QStringLiteral("》吗？");
    if (ui::messageBox(question, HintCaption, ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
        list.remove();
}

// The search dialog reloads UniQuery7 itself when it accepts.
void Tfrmwldwzl::TBtnSearchClick()
{
    Tfrmwldwzl_search dialog(this);
    ui::showModal(&dialog);
}

// Reloads the unfiltered list but leaves the tree's selection untouched.
void Tfrmwldwzl::TBtnRefreshClick() { showCounterparties(counterpartyListSql()); }

// The busy cursor covers only building the report, so it is gone before the preview opens.
void Tfrmwldwzl::TBtnPrintClick()
{
    if (refusedAsEmpty(QStringLiteral("表格内没有要打印的往来单位数据！")))
        return;
    std::unique_ptr<report::Report> r;
    {
        ui::BusyCursor busy;
        r = counterpartyReport(DM->UniQuery7);
    }
    // No preview opens when refuseUnreadable returns true for the report.
    if (!report::refuseUnreadable(*r))
        r->showPreview(this);
}

// Exports the grid as shown, not a fresh query.
void Tfrmwldwzl::TBtnExcelClick()
{
    if (refusedAsEmpty(QStringLiteral("表格内没有要导出到EXCEL的往来单位数据！")))
        return;
    ui::BusyCursor busy;
    ui::exportGridToExcel(DBGridEh1);
}

// The import dialog loads into UniQuery7, which this grid shows.
void Tfrmwldwzl::TBtnInExcelClick()
{
    if (!HasRight(QStringLiteral("base_wldwzl_inexcel")))
        return;
    Tfrmwldw_in_excel dialog(this);
    ui::showModal(&dialog);
}

// Checks the pick again so the handler does nothing on a window opened to manage the list. The
// result carries the name and the contact person with an empty list, then the window closes as
// accepted.
void Tfrmwldwzl::TBtnChoiceClick()
{
    if (!m_pick.active() || refusedAsEmpty(QStringLiteral("表格内没有要选择的往来单位！")))
        return;
    db::Query &list = DM->UniQuery7;
    m_pick.choose(PickResult{list.field(QStringLiteral("dwmc")).asString(),
                             list.field(QStringLiteral("lxr")).asString(), QStringList()});
    accept();
}

// Choice is enabled only for an active pick, so a double click chooses while picking and otherwise
// opens the editor on the row.
void Tfrmwldwzl::DBGridEh1DblClick()
{
    if (TBtnChoice->isEnabled())
        TBtnChoiceClick();
    else
        TBtnModifyClick();
}

void Tfrmwldwzl::TBtnCloseClick() { reject(); }

// Closes the shared query on leaving, so the next user of UniQuery7 has to reopen it.
void Tfrmwldwzl::FormClose() { DM->UniQuery7.close(); }

} // namespace polan
