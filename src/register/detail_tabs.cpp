/*
 * A tab widget with one page per detail tab design, each holding a toolbar with add, edit, delete
 * and export buttons above a grid on the design's query. Every button and grid double-click passes
 * its page index to an action, which looks up the design in m_pages. The visible tab is reloaded
 * when the tab changes and whenever the register's current contract changes, by closing its query
 * and reopening it for that contract's htbh. The actions check the right first, then that there
 * are rows, showing the design's text otherwise.
 */
#include "register/detail_tabs.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "followup/record_editor.h"
#include "followup/store/follow_up_records.h"
#include "platform/db/connection.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/message.h"
#include "platform/ui/tool_bar.h"
#include "register/detail_tab_designs.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace polan {
namespace {

bool registerHasContracts() { return DM->UniQry1.isOpen() && DM->UniQry1.recordCount() > 0; }

bool hasRows(const db::DataSet &records) { return records.isOpen() && records.recordCount() > 0; }

void tell(const QString &text) { ui::messageBox(text, QStringLiteral("提示"), ui::Icon::Information); }

bool confirm(const QString &text)
{
    return ui::messageBox(text, QStringLiteral("提示"), ui::Icon::Question, ui::Yes | ui::No) == ui::Yes;
}

} // namespace

DetailTabs::DetailTabs(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));
    // Each page's index is copied into its lambdas, so a button always acts on its own page
    // whatever tab is current.
    int index = 0;
    for (const DetailTabDesign &design : detailTabDesigns()) {
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
        QToolBar *bar = ui::makeToolBar(page);
        auto button = [&](const char *suffix, const QString &caption, QStyle::StandardPixmap icon,
                          void (DetailTabs::*action)(int)) {
            const QString name = QStringLiteral("TBtn%1_%2").arg(design.prefix, QLatin1String(suffix));
            QToolButton *b = ui::addToolButton(bar, name, caption, icon);
            connect(b, &QToolButton::clicked, this,
                    [this, action, index] { ui::guarded([&] { (this->*action)(index); }); });
        };
        button("Add", QStringLiteral(" 新增  "), QStyle::SP_FileIcon, &DetailTabs::addRecord);
        button("Edit", QStringLiteral(" 修改  "), QStyle::SP_FileDialogDetailedView, &DetailTabs::editRecord);
        button("Delete", QStringLiteral(" 删除  "), QStyle::SP_TrashIcon, &DetailTabs::deleteRecord);
        button("Export", QStringLiteral(" 导出  "), QStyle::SP_DialogSaveButton, &DetailTabs::exportRecords);
        auto *grid = new ui::DataGrid(page);
        grid->setObjectName(design.gridName);
        // The grid stays bound to the same query object, which load() closes and reopens in place.
        grid->setDataSet(&design.records());
        grid->setColumns(design.columns);
        connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this, index] { ui::guarded([&] { editRecord(index); }); });
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(bar);
        layout->addWidget(grid);
        addTab(page, design.caption);
        // The pointer refers into the static vector of detailTabDesigns(), so it stays valid for
        // the widget's life.
        m_pages.append(Page{&design, grid});
        ++index;
    }
    // Only the newly shown tab loads; hidden tabs keep their last contract's rows until shown
    // again.
    connect(this, &QTabWidget::currentChanged, this, [this](int tab) { ui::guarded([&] { load(tab); }); });

    // Every change of the register's current contract reloads the visible tab.
    db::Query &contracts = DM->UniQry1;
    auto reload = [this] {
        ui::BusyCursor busy;
        ui::guarded([this] { loadActiveTab(); });
    };
    // Both a move to another contract and a change of the current contract row reload the visible
    // tab.
    connect(&contracts, &db::DataSet::currentRowChanged, this, reload);
    connect(&contracts, &db::DataSet::rowChanged, this, reload);
}

void DetailTabs::loadActiveTab() { load(currentIndex()); }

void DetailTabs::load(int tab)
{
    // currentIndex() is -1 when there are no tabs, which this guard absorbs.
    if (tab < 0 || tab >= m_pages.size())
        return;
    const DetailTabDesign &design = *m_pages[tab].design;
    db::Query &query = design.records();
    // The tab's grid follows the new rows once, not the closing too.
    const db::RowSignalHold held(query);
    // The query is closed even when the register is empty, so the grid never keeps the previous
    // contract's rows.
    query.close();
    if (!registerHasContracts())
        return;
    query.setSql(contractRecordsSql(design.table));
    // The current contract's number is the statement's only bound value.
    query.setValues({DM->UniQry1.field(QStringLiteral("htbh")).asString()});
    query.open();
}

void DetailTabs::addRecord(int tab)
{
    const DetailTabDesign &design = *m_pages[tab].design;
    // Without the right the action stops before any other check.
    if (!HasRight(design.rights[0]))
        return;
    if (!registerHasContracts())
        return tell(design.addEmpty);
    // An empty factory makes the button do nothing, with no message.
    if (!design.editor)
        return;
    std::unique_ptr<RecordEditor> editor = design.editor(true, window());
    // Only the add editor is given the current contract row to fill its header; the edit editor
    // works on the tab's current record.
    editor->fillHeader(DM->UniQry1);
    // The editor is destroyed when this method returns, after the modal dialog closes.
    ui::showModal(editor.get());
}

void DetailTabs::editRecord(int tab)
{
    const DetailTabDesign &design = *m_pages[tab].design;
    if (!HasRight(design.rights[1]))
        return;
    // Editing is refused when the tab's own query has no rows, even if the register has contracts.
    if (!hasRows(design.records()))
        return tell(design.editEmpty);
    if (!design.editor)
        return;
    std::unique_ptr<RecordEditor> editor = design.editor(false, window());
    ui::showModal(editor.get());
}

void DetailTabs::deleteRecord(int tab)
{
    const DetailTabDesign &design = *m_pages[tab].design;
    if (!HasRight(design.rights[2]))
        return;
    db::DataSet &records = design.records();
    if (!hasRows(records))
        return tell(design.deleteEmpty);
    QString question = design.deleteQuestion;
    if (!design.numberColumn.isEmpty())
        question = question.arg(records.field(design.numberColumn).asString());
    if (confirm(question))
        records.remove();
}

void DetailTabs::exportRecords(int tab)
{
    // A click on the export button of a page that is not shown does nothing.
    if (tab != currentIndex())
        return;
    const DetailTabDesign &design = *m_pages[tab].design;
    if (!hasRows(design.records()))
        return tell(design.exportEmpty);
    if (!confirm(design.exportQuestion))
        return;
    ui::BusyCursor busy;
    ui::exportGridToExcel(m_pages[tab].grid);
}

} // namespace polan
