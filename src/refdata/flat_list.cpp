/*
 * Shows one flat list in the shared query DM->UniQuery8: FormShow reopens the query with the
 * member's statement and lays the grid out again, and FormClose closes it. New and modify open
 * FlatListDialog modally, and it works on the same query. Delete removes the current row after a
 * question. Row insert and remove signals keep the footer count current. When opened to pick,
 * choosing returns the current value and every listed value, then accepts.
 */
#include "refdata/flat_list.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/message.h"
#include "platform/ui/tool_bar.h"
#include "refdata/flat_list_dialog.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace polan {
namespace {
const QString HintCaption = QStringLiteral("提示");
const QString PyjmColumn = QStringLiteral("pyjm");

// E.g. a list of 12 rows gives "共12条记录".
QString countText(const db::DataSet &list) { return QStringLiteral("共%1条记录").arg(list.recordCount()); }

QVector<ui::GridColumn> listColumns(const FlatListMember &member, const QString &footerText)
{
    // The value column comes first and carries the count in its footer.
    QVector<ui::GridColumn> columns{{member.valueColumn, member.valueTitle, 220, Qt::AlignCenter, true, true,
                                     ui::Footer::Text, footerText, Qt::AlignCenter}};
    // The pinyin initials column is shown only for members that store one.
    if (member.hasPyjm)
        columns.append({PyjmColumn, QStringLiteral("拼音简码"), 140, Qt::AlignCenter});
    return columns;
}
} // namespace

FlatListWindow::FlatListWindow(FlatList list, Pick pick, QWidget *parent)
    : ui::Form(parent), m_member(flatListMember(list)), m_pick(std::move(pick))
{
    // Only pickable members may be opened with an active pick; this is checked only in debug
    // builds.
    Q_ASSERT(m_member.pickable || !m_pick.active());
    setObjectName(m_member.windowObjectName());
    setWindowTitle(m_member.caption);

    ToolBar1 = ui::makeToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnAdd = ui::addToolButton(ToolBar1, "TBtnAdd", QStringLiteral("新增(&N)"), QStyle::SP_FileIcon);
    TBtnModify = ui::addToolButton(ToolBar1, "TBtnModify", QStringLiteral("修改(&M)"), QStyle::SP_FileDialogDetailedView);
    TBtnDelete = ui::addToolButton(ToolBar1, "TBtnDelete", QStringLiteral("删除(&D)"), QStyle::SP_TrashIcon);
    TBtnExport = ui::addToolButton(ToolBar1, "TBtnExport", QStringLiteral("导出(&E)"), QStyle::SP_DialogSaveButton);
    // Only pickable members get the choice button; later uses check it for null.
    if (m_member.pickable)
        TBtnChoice = ui::addToolButton(ToolBar1, "TBtnChoice", QStringLiteral("选择(&C)"), QStyle::SP_DialogApplyButton);
    TBtnClose = ui::addToolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"), QStyle::SP_DialogCloseButton);

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSet(&DM->UniQuery8);
    // The footer stays empty until FormShow has opened the query.
    DBGridEh1->setColumns(listColumns(m_member, QString()));
    // The status list is never picked from, so its double-click always edits.
    DBGridEh1->setToolTip(m_member.pickable ? QStringLiteral("单击列表头进行排序！")
                                            : QStringLiteral("双击进行修改，单击列表头进行排序！"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1, 1);
    resize(520, 440);

    auto run = [this](QToolButton *button, void (FlatListWindow::*handler)()) {
        connect(button, &QToolButton::clicked, this, ui::guardedSlot(this, handler));
    };
    run(TBtnAdd, &FlatListWindow::TBtnAddClick);
    run(TBtnModify, &FlatListWindow::TBtnModifyClick);
    run(TBtnDelete, &FlatListWindow::TBtnDeleteClick);
    run(TBtnExport, &FlatListWindow::TBtnExportClick);
    if (TBtnChoice)
        run(TBtnChoice, &FlatListWindow::TBtnChoiceClick);
    run(TBtnClose, &FlatListWindow::TBtnCloseClick);
    connect(DBGridEh1, &ui::DataGrid::rowDoubleClicked, this, [this] { ui::guarded([this] { DBGridEh1DblClick(); }); });
    // The dialog adds to and deletes from the same query: the count follows it.
    connect(&DM->UniQuery8, &db::DataSet::rowInserted, this, &FlatListWindow::showCount);
    connect(&DM->UniQuery8, &db::DataSet::rowRemoved, this, &FlatListWindow::showCount);
}

void FlatListWindow::FormShow()
{
    {
        ui::BusyCursor busy;
        db::Query &list = DM->UniQuery8;
        // The query is closed before its statement changes, since it may still be open on another
        // list.
        list.close();
        list.setSql(flatListSql(m_member));
        list.open();
    }
    // Laid out afresh for this list: the shared query may have shown another before.
    DBGridEh1->setColumns(listColumns(m_member, countText(DM->UniQuery8)));
    if (TBtnChoice)
        TBtnChoice->setEnabled(m_pick.active());
}

void FlatListWindow::showCount()
{
    const db::Query &list = DM->UniQuery8;
    // The signals may arrive while the query is closed, for instance after FormClose, and then
    // nothing changes.
    if (!list.isOpen())
        return;
    // Keeps the columns as the user arranged them; only the footer text changes.
    QVector<ui::GridColumn> columns = DBGridEh1->columns();
    for (ui::GridColumn &column : columns) {
        if (column.footer == ui::Footer::Text)
            column.footerText = countText(list);
    }
    DBGridEh1->setColumns(columns);
}

bool FlatListWindow::refusedAsEmpty(const QString &refusal) const
{
    const db::Query &list = DM->UniQuery8;
    // Counts as empty when the query is closed or has no rows; the refusal text is shown in an
    // information box.
    if (list.isOpen() && list.recordCount() > 0)
        return false;
    ui::messageBox(refusal, HintCaption, ui::Icon::Information);
    return true;
}

void FlatListWindow::openEntryDialog(bool addMode)
{
    const auto dialog = std::make_unique<FlatListDialog>(m_member.list, addMode, this);
    ui::showModal(dialog.get());
}

void FlatListWindow::TBtnAddClick() { openEntryDialog(true); }

void FlatListWindow::TBtnModifyClick()
{
    if (!refusedAsEmpty(QStringLiteral("表格内没有要修改的数据！")))
        openEntryDialog(false);
}

void FlatListWindow::TBtnDeleteClick()
{
    if (refusedAsEmpty(QStringLiteral("表格内没有要删除的数据！")))
        return;
    db::Query &list = DM->UniQuery8;
    // The question is the member's head text, the current row's value and a closing bracket.
    const QString question = m_member.deleteHead + list.field(m_member.valueColumn).asString() + QStringLiteral("〗吗？");
    if (ui::messageBox(question, HintCaption, ui::Icon::Question, ui::Yes | ui::No) == ui::Yes)
        list.remove();
}

void FlatListWindow::TBtnExportClick()
{
    if (!refusedAsEmpty(QStringLiteral("表格内没有要导出的数据！")))
        ui::exportGridToExcel(DBGridEh1);
}

void FlatListWindow::TBtnChoiceClick()
{
    // With no active pick the click does nothing; an empty list is refused with the member's own
    // text.
    if (!m_pick.active() || refusedAsEmpty(m_member.emptyChoice))
        return;
    db::Query &list = DM->UniQuery8;
    const int column = list.fieldIndex(m_member.valueColumn);
    PickResult result;
    // value is the current row's entry; listValues holds every row's entry in the query's order.
    result.value = list.field(column).asString();
    for (int row = 0; row < list.recordCount(); ++row)
        result.listValues.append(list.value(row, column).toString());
    m_pick.choose(result);
    accept();
}

void FlatListWindow::DBGridEh1DblClick()
{
    // A double-click chooses only while the choice button is enabled, and otherwise opens the edit
    // dialog.
    if (TBtnChoice && TBtnChoice->isEnabled())
        TBtnChoiceClick();
    else
        TBtnModifyClick();
}

void FlatListWindow::TBtnCloseClick() { reject(); }

// Closing the shared query here leaves it free for the next list that opens it.
void FlatListWindow::FormClose() { DM->UniQuery8.close(); }

} // namespace polan
