/*
 * Builds and runs the modal designer around a DesignDocument that edits the report's template in
 * place. The constructor makes the document, canvas and property panel, then creates every named
 * action before the layout, because the menus, the tool bar and the pop-up menu all fetch shared
 * actions by name. Signals from the document, its undo stack and the canvas end in updateActions,
 * which recomputes enabled states, the selection count and the modified star. Saving and
 * previewing first commit pending text and refuse unbound relation keys. Closing asks about
 * unsaved changes and, on No, puts back the template copied at opening or at the last save.
 */
#include "platform/report/report_designer.h"

#include "platform/report/band_kinds.h"
#include "platform/report/design_canvas.h"
#include "platform/report/design_document.h"
#include "platform/report/design_properties.h"
#include "platform/report/object_kinds.h"
#include "platform/report/report.h"
#include "platform/shell/file_errors.h"
#include "platform/ui/message.h"
#include "platform/ui/number_box.h"
#include "platform/ui/screen_fit.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace polan::report {

ReportDesigner::ReportDesigner(Report &report, QWidget *parent, DesignPreview preview)
    : ui::Form(parent), m_report(report), m_preview(std::move(preview)),
      m_loaded(std::make_unique<ReportTemplate>(report.layout()))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计器 - ") + QFileInfo(report.fileName()).fileName());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_document = new DesignDocument(report, this);
    m_canvas = new DesignCanvas(m_document);
    m_properties = new DesignProperties(m_document);
    // The canvas pulls the field name through this callback when it needs it, so it sees whatever
    // the panel has chosen at that moment.
    m_canvas->setFieldSource([this] { return m_properties->chosenField(); });
    // Actions must exist before buildLayout: the menus and tool bar look them up by name, and
    // action() yields null for a name not yet added.
    buildActions();
    buildLayout();

    connect(m_document, &DesignDocument::selectionChanged, this, &ReportDesigner::updateActions);
    connect(m_document->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateActions);
    connect(m_canvas, &DesignCanvas::insertionDone, this, [this] { m_hint->clear(); });
    connect(m_canvas, &DesignCanvas::editTextRequested, m_properties, &DesignProperties::focusText);
    connect(m_canvas, &DesignCanvas::pointerMoved, this, &ReportDesigner::showPointer);
    // Sets the initial enabled states and title once, since no signal has fired yet.
    updateActions();
    ui::sizeLargeWindow(this, QSize(1240, 760));
}

// The pointer's place as objects are placed: within the band under it.
void ReportDesigner::showPointer(const QPointF &mm)
{
    // bandAt gives a negative index where no band lies under the pointer; a y above the found
    // band's top is treated the same, and the coordinates are then cleared.
    const int band = m_document->bandAt(mm.y());
    if (band < 0 || mm.y() < m_document->bandTop(band)) {
        m_position->clear();
        return;
    }
    // Y is shown relative to the band's top: a pointer at 42.5 mm over a band starting at 30 mm
    // reads "Y: 12.5 mm".
    m_position->setText(QStringLiteral("%1  X: %2 mm  Y: %3 mm")
                            .arg(bandKindCaption(m_document->layout().bands.at(band).kind))
                            .arg(mm.x(), 0, 'f', 1)
                            .arg(mm.y() - m_document->bandTop(band), 0, 'f', 1));
}

ReportDesigner::~ReportDesigner()
{
    // The stack signals "clean" while it is destroyed; nobody is left to hear it.
    m_document->undoStack()->disconnect();
}

QAction *ReportDesigner::addAction(const char *name, const QString &text, const QKeySequence &key)
{
    // This hides QWidget::addAction: it creates the action, parented to the designer, and records
    // it by name without adding it to any widget.
    auto *a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    // A repeated name replaces the earlier entry here, so action() then returns the latest action
    // of that name.
    m_actions.insert(QLatin1String(name), a);
    return a;
}

// Returns null for a name never added.
QAction *ReportDesigner::action(const char *name) const { return m_actions.value(QLatin1String(name)); }

void ReportDesigner::buildActions()
{
    // The three builders only create actions; the menus and tool bar that show them are built
    // afterwards in buildLayout.
    buildEditActions();
    buildInsertActions();
    buildAlignActions();
}

void ReportDesigner::buildEditActions()
{
    QUndoStack *undo = m_document->undoStack();
    connect(addAction("ActSave", QStringLiteral("保存(&S)"), QKeySequence::Save), &QAction::triggered, this,
            [this] { saveTemplate(); });
    connect(addAction("ActPreview", QStringLiteral("预览(&V)"), Qt::Key_F5), &QAction::triggered, this,
            &ReportDesigner::previewReport);
    connect(addAction("ActPageSetup", QStringLiteral("页面设置(&G)")), &QAction::triggered, this, &ReportDesigner::pageSetup);
    // Exit goes through reject, and so through done(), which asks about unsaved changes.
    connect(addAction("ActExit", QStringLiteral("退出(&X)")), &QAction::triggered, this, &QDialog::reject);
    connect(addAction("ActUndo", QStringLiteral("撤销(&U)"), QKeySequence::Undo), &QAction::triggered, undo,
            &QUndoStack::undo);
    connect(addAction("ActRedo", QStringLiteral("重做(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Y)), &QAction::triggered,
            undo, &QUndoStack::redo);
    // The menu says what would be undone or redone: "撤销 移动".
    connect(undo, &QUndoStack::undoTextChanged, this, [this](const QString &text) {
        action("ActUndo")->setText(text.isEmpty() ? QStringLiteral("撤销(&U)") : QStringLiteral("撤销(&U) ") + text);
    });
    connect(undo, &QUndoStack::redoTextChanged, this, [this](const QString &text) {
        action("ActRedo")->setText(text.isEmpty() ? QStringLiteral("重做(&R)") : QStringLiteral("重做(&R) ") + text);
    });
    // These keep the enabled states current between updateActions calls; updateActions also sets
    // them directly.
    connect(undo, &QUndoStack::canUndoChanged, action("ActUndo"), &QAction::setEnabled);
    connect(undo, &QUndoStack::canRedoChanged, action("ActRedo"), &QAction::setEnabled);
    connect(addAction("ActDelete", QStringLiteral("删除(&D)")), &QAction::triggered, m_document,
            &DesignDocument::deleteSelection);
    connect(addAction("ActCut", QStringLiteral("剪切(&T)")), &QAction::triggered, this, [this] {
        // Copying leaves the selection unchanged, so no selectionChanged would refresh Paste; cut
        // and copy both call updateActions directly.
        m_document->cutSelection();
        updateActions();
    });
    connect(addAction("ActCopy", QStringLiteral("复制(&C)")), &QAction::triggered, this, [this] {
        m_document->copySelection();
        updateActions();
    });
    connect(addAction("ActPaste", QStringLiteral("粘贴(&P)")), &QAction::triggered, m_document, &DesignDocument::paste);
    connect(addAction("ActSelectAll", QStringLiteral("全选(&A)")), &QAction::triggered, m_document,
            &DesignDocument::selectAll);
}

void ReportDesigner::buildInsertActions()
{
    for (const ObjectKindTraits &k : objectKinds()) {
        // One placing action per object kind, in the order objectKinds() lists them; triggering it
        // arms the canvas and shows the click hint.
        QAction *place = addAction(k.toolAction, QString::fromUtf8(k.toolCaption));
        // The kind is captured by value so each action arms its own kind after the loop ends.
        const NewObject kind{k.kind};
        connect(place, &QAction::triggered, this, [this, kind] {
            m_canvas->armInsertion(kind);
            m_hint->setText(QStringLiteral("在报表区域内单击放置对象（Esc 取消）"));
        });
        m_insertActions.append(place);
        if (k.hasText) { // a field is a text holding a field reference
            // The field action follows the text kind's own action in m_insertActions, so menus and
            // tool bar show them side by side; armField arms it only once a field is chosen.
            QAction *field = addAction("ActAddField", QStringLiteral("添加字段"));
            connect(field, &QAction::triggered, this, &ReportDesigner::armField);
            m_insertActions.append(field);
        }
    }

    auto *bandMenu = new QMenu(QStringLiteral("添加区域"), this);
    bandMenu->setObjectName(QStringLiteral("MenuAddBand"));
    // One menu entry per band kind; choosing it adds the band to the document at once, with no
    // arming step.
    for (const BandKindTraits &traits : bandKinds()) {
        const BandKind kind = traits.kind;
        connect(bandMenu->addAction(QString::fromUtf8(traits.caption)), &QAction::triggered, this,
                [this, kind] { m_document->addBand(kind); });
    }
    // The add-band action carries the menu, so its tool button and the Insert menu offer the same
    // entries.
    QAction *addBand = addAction("ActAddBand", QStringLiteral("添加区域"));
    addBand->setMenu(bandMenu);
    // Deletes the band currently chosen in the document; updateActions disables this while there
    // is none (index below zero).
    connect(addAction("ActDeleteBand", QStringLiteral("删除区域")), &QAction::triggered, this,
            [this] { m_document->deleteBand(m_document->currentBand()); });
}

void ReportDesigner::buildAlignActions()
{
    using Edge = DesignDocument::Edge;
    // The six alignment actions as data: object name, caption as UTF-8 text, and the edge the
    // selection is aligned to.
    const struct
    {
        const char *name;
        const char *text;
        Edge edge;
    } aligns[] = {{"ActAlignLeft", "左对齐", Edge::Left},         {"ActAlignHCenter", "水平居中", Edge::HCenter},
                  {"ActAlignRight", "右对齐", Edge::Right},       {"ActAlignTop", "顶端对齐", Edge::Top},
                  {"ActAlignVCenter", "垂直居中", Edge::VCenter}, {"ActAlignBottom", "底端对齐", Edge::Bottom}};
    for (const auto &a : aligns) {
        const Edge edge = a.edge;
        connect(addAction(a.name, QString::fromUtf8(a.text)), &QAction::triggered, this,
                [this, edge] { m_document->alignSelection(edge); });
    }
    QAction *snap = addAction("ActSnap", QStringLiteral("对齐网格"));
    snap->setCheckable(true);
    // Starts from the document's snapping setting; toggling repaints the canvas so it reflects the
    // new setting.
    snap->setChecked(m_document->snapping());
    connect(snap, &QAction::toggled, this, [this](bool on) {
        m_document->setSnapping(on);
        m_canvas->update();
    });
}

void ReportDesigner::buildLayout()
{
    // The menu bar goes into the layout as its menu bar, above the tool bar, the panes (which
    // alone take extra height, stretch 1) and the status line.
    auto *menuBar = new QMenuBar(this);
    // buildMenus must run before buildToolBar, which puts the returned align menu on its 对齐
    // button.
    QMenu *align = buildMenus(menuBar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(buildToolBar(align));
    layout->addWidget(buildPanes(), 1);
    layout->addWidget(buildStatusLine());
}

// The menus, and the canvas's pop-up menu; returns the align menu the tool bar offers too.
QMenu *ReportDesigner::buildMenus(QMenuBar *menuBar)
{
    QMenu *file = menuBar->addMenu(QStringLiteral("文件(&F)"));
    file->addActions({action("ActSave"), action("ActPreview"), action("ActPageSetup")});
    file->addSeparator();
    file->addAction(action("ActExit"));
    QMenu *edit = menuBar->addMenu(QStringLiteral("编辑(&E)"));
    edit->addActions({action("ActUndo"), action("ActRedo")});
    edit->addSeparator();
    edit->addActions({action("ActCut"), action("ActCopy"), action("ActPaste"), action("ActDelete"), action("ActSelectAll")});
    QMenu *insert = menuBar->addMenu(QStringLiteral("插入(&I)"));
    insert->addActions(m_insertActions);
    insert->addSeparator();
    // The band menu owned by the add-band action appears here as a submenu.
    insert->addMenu(action("ActAddBand")->menu());
    insert->addAction(action("ActDeleteBand"));
    QMenu *align = menuBar->addMenu(QStringLiteral("对齐(&A)"));
    align->addActions({action("ActAlignLeft"), action("ActAlignHCenter"), action("ActAlignRight")});
    align->addActions({action("ActAlignTop"), action("ActAlignVCenter"), action("ActAlignBottom")});
    align->addSeparator();
    align->addAction(action("ActSnap"));

    // The canvas's pop-up menu offers what the menus do for the selection.
    connect(m_canvas, &DesignCanvas::contextMenuRequested, this, [this, align](const QPoint &at) {
        // Built anew on the stack for each request and run with exec, so it blocks until closed;
        // the actions are shared, so their enabled states match the menus'.
        QMenu menu(this);
        menu.addActions(
            {action("ActCut"), action("ActCopy"), action("ActPaste"), action("ActDelete"), action("ActSelectAll")});
        menu.addSeparator();
        menu.addActions(m_insertActions);
        menu.addSeparator();
        menu.addMenu(align);
        menu.addAction(action("ActDeleteBand"));
        menu.exec(at);
    });
    return align;
}

QToolBar *ReportDesigner::buildToolBar(QMenu *align)
{
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("DesignerToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({action("ActSave"), action("ActPreview"), action("ActPageSetup")});
    tools->addSeparator();
    tools->addActions({action("ActUndo"), action("ActRedo")});
    tools->addSeparator();
    tools->addActions(m_insertActions);
    tools->addAction(action("ActDelete"));
    tools->addSeparator();
    tools->addAction(action("ActAddBand"));
    // Instant popup makes a click on the add-band button open the band menu instead of triggering
    // the action.
    if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(action("ActAddBand"))))
        button->setPopupMode(QToolButton::InstantPopup);
    tools->addAction(action("ActDeleteBand"));
    tools->addSeparator();
    auto *alignButton = new QToolButton(tools);
    alignButton->setObjectName(QStringLiteral("BtnAlign"));
    alignButton->setText(QStringLiteral("对齐"));
    alignButton->setMenu(align);
    alignButton->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(alignButton);
    tools->addAction(action("ActSnap"));
    m_gridBox = new ui::MeasureBox(tools);
    m_gridBox->setObjectName(QStringLiteral("SpnGrid"));
    // Grid steps from 0.5 to 20 mm in half-millimetre steps.
    m_gridBox->setRange(0.5, 20);
    m_gridBox->setSingleStep(0.5);
    m_gridBox->setDecimals(1);
    m_gridBox->setSuffix(QStringLiteral(" mm"));
    // Set before the connection below, so showing the document's current step does not call
    // setGridStep again.
    m_gridBox->setValue(m_document->gridStep());
    m_gridBox->setToolTip(QStringLiteral("网格间距"));
    connect(m_gridBox, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        m_document->setGridStep(mm);
        m_canvas->update();
    });
    tools->addWidget(new QLabel(QStringLiteral(" 网格 "), tools));
    tools->addWidget(m_gridBox);
    m_zoomBox = new QComboBox(tools);
    m_zoomBox->setObjectName(QStringLiteral("CmbZoom"));
    m_zoomBox->addItems({QStringLiteral("页宽"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                         QStringLiteral("125%"), QStringLiteral("150%"), QStringLiteral("200%")});
    // addItems already made 页宽 current; both changes happen before the connection, so neither
    // reaches setZoomText and the canvas keeps its own starting zoom.
    m_zoomBox->setCurrentText(QStringLiteral("100%"));
    connect(m_zoomBox, &QComboBox::currentTextChanged, this, &ReportDesigner::setZoomText);
    tools->addWidget(new QLabel(QStringLiteral(" 缩放 "), tools));
    tools->addWidget(m_zoomBox);
    return tools;
}

// The canvas beside the property panel.
QWidget *ReportDesigner::buildPanes()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CanvasScroll"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *panelScroll = new QScrollArea(this);
    panelScroll->setWidget(m_properties);
    panelScroll->setWidgetResizable(true);
    // The panel is as wide as its rows need in this font, so nothing of it is cut off.
    const int panelWidth = m_properties->minimumSizeHint().width()
                           + panelScroll->verticalScrollBar()->sizeHint().width() + 2 * panelScroll->frameWidth();
    // The panel never gets narrower than 330 px: a 300 px content hint plus a 16 px scroll bar and
    // two 1 px frames gives 318, so 330 holds.
    panelScroll->setMinimumWidth(std::max(330, panelWidth));
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *split = new QSplitter(this);
    split->addWidget(m_scroll);
    split->addWidget(panelScroll);
    split->setStretchFactor(0, 1);
    // The canvas starts at 880 px and the panel at least 340; only the canvas pane has a stretch
    // factor, so it takes extra width.
    split->setSizes({880, std::max(340, panelWidth)});
    return split;
}

QStatusBar *ReportDesigner::buildStatusLine()
{
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("DesignerStatus"));
    m_position = new QLabel(status);
    m_hint = new QLabel(status);
    m_selected = new QLabel(status);
    m_selected->setObjectName(QStringLiteral("LblSelected"));
    // The hint takes the free width on the left; the selection count and pointer place stay at the
    // right edge.
    status->addWidget(m_hint, 1);
    status->addPermanentWidget(m_selected);
    status->addPermanentWidget(m_position);
    return status;
}

void ReportDesigner::setZoomText(const QString &text)
{
    // 页宽 fits the page to the scroll area's visible width as measured when it is chosen.
    if (text == QStringLiteral("页宽")) {
        m_canvas->setZoom(m_canvas->zoomToFit(m_scroll->viewport()->width()));
        return;
    }
    // Other entries are percentages: "125%" becomes 125 and zoom 1.25; text that is not a positive
    // whole number leaves the zoom unchanged.
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    const int percent = digits.trimmed().toInt(&ok);
    if (ok && percent > 0)
        m_canvas->setZoom(percent / 100.0);
}

void ReportDesigner::armField()
{
    // A field can be placed only after one is chosen in the property panel, so with none the user
    // is told to choose first and nothing is armed.
    if (m_properties->chosenField().isEmpty()) {
        ui::messageBox(QStringLiteral("请先在右侧的字段列表中选择要添加的字段！"), QStringLiteral("提示"),
                       ui::Icon::Information);
        return;
    }
    // Armed as a text object with the flag set; the canvas fetches the field name through the
    // callback given in the constructor.
    m_canvas->armInsertion(NewObject{ObjectKind::Text, true});
    m_hint->setText(QStringLiteral("在报表区域内单击放置字段 ") + m_properties->chosenField()
                    + QStringLiteral("（Esc 取消）"));
}

void ReportDesigner::updateActions()
{
    const int count = m_document->selection().size();
    // Delete, cut and copy need a selection; the alignment actions below need at least two
    // objects.
    const bool any = count > 0;
    m_selected->setText(count > 0 ? QStringLiteral("已选择 %1 个对象").arg(count) : QString());
    for (const char *name : {"ActDelete", "ActCut", "ActCopy"})
        action(name)->setEnabled(any);
    // Paste depends on the document's clipboard state, not on the selection.
    action("ActPaste")->setEnabled(m_document->canPaste());
    for (const char *name :
         {"ActAlignLeft", "ActAlignHCenter", "ActAlignRight", "ActAlignTop", "ActAlignVCenter", "ActAlignBottom"})
        action(name)->setEnabled(m_document->selection().size() > 1);
    action("ActDeleteBand")->setEnabled(m_document->currentBand() >= 0);
    action("ActUndo")->setEnabled(m_document->undoStack()->canUndo());
    action("ActRedo")->setEnabled(m_document->undoStack()->canRedo());
    // The title is rebuilt each time, with a trailing * while the document is modified.
    const QString title = QStringLiteral("报表设计器 - ") + QFileInfo(m_report.fileName()).fileName();
    setWindowTitle(m_document->isModified() ? title + QStringLiteral(" *") : title);
}

bool ReportDesigner::saveTemplate()
{
    m_properties->applyText(); // a text still being typed belongs to what is saved
    // A relation that would bind nothing stops the save before anything is written.
    if (refuseUnboundRelation())
        return false;
    // A report folder that went missing is made again rather than losing the design.
    QDir().mkpath(QFileInfo(m_report.fileName()).absolutePath());
    // On a failed write the message names the file in native separators and adds the reason
    // fileWriteReason gives; the design stays unsaved.
    if (!m_document->save()) {
        const QString path = m_report.fileName();
        ui::messageBox(QStringLiteral("报表保存失败：无法写入文件“%1”：").arg(QDir::toNativeSeparators(path))
                           + fileWriteReason(path),
                       QStringLiteral("错误"), ui::Icon::Error);
        return false;
    }
    *m_loaded = m_report.layout();
    // m_loaded now holds the saved layout, so a later No in done() drops only changes made after
    // this save; updateActions then refreshes the title.
    updateActions();
    return true;
}

void ReportDesigner::previewReport()
{
    // Pending text is committed so the preview shows it, and the same relation check as saving
    // applies.
    m_properties->applyText();
    if (refuseUnboundRelation())
        return;
    // A caller-supplied preview gets the template as edited; without one the report previews
    // itself over its bound links.
    if (m_preview)
        m_preview(m_report.layout(), this);
    else
        m_report.showPreview(this);
}

// A detail band with one key of its relation would print every detail under every
// master row, one whose key names no field none or all: the user sets them first.
bool ReportDesigner::refuseUnboundRelation()
{
    // A half-set relation is reported first; the unknown-key message, with advice appended, is
    // shown only when no relation is half set.
    QString problem = halfSetRelation(m_report.layout());
    const QString unknown = m_report.unknownRelationKey();
    if (problem.isEmpty() && !unknown.isEmpty())
        problem = unknown + QStringLiteral("。请在该区域重新选择主数据字段和明细关联字段。");
    // True means the caller must stop; false lets save or preview go on.
    if (problem.isEmpty())
        return false;
    ui::messageBox(problem, QStringLiteral("提示"), ui::Icon::Warning);
    return true;
}

void ReportDesigner::pageSetup()
{
    // A printer object carries the current page layout into Qt's page dialog and back.
    QPrinter printer;
    printer.setPageLayout(m_report.layout().page.pageLayout());
    QPageSetupDialog dialog(&printer, this);
    // Cancelling leaves the page as it was.
    if (ui::showModal(&dialog) != QDialog::Accepted)
        return;
    // Only the page layout part of the existing page settings is replaced from the dialog, and the
    // result goes through the document rather than straight into the report.
    PageSetup page = m_report.layout().page;
    page.setFromPageLayout(printer.pageLayout());
    m_document->setPage(page);
}

void ReportDesigner::done(int result)
{
    // Text still being typed is applied first, so it is covered by the modified check and saved on
    // Yes.
    m_properties->applyText();
    if (m_document->isModified()) {
        const ui::Button answer = ui::messageBox(QStringLiteral("报表已修改，是否保存？"), QStringLiteral("提示"),
                                                 ui::Icon::Question, ui::Yes | ui::No | ui::Cancel);
        // Cancel, or a Yes whose save fails or is refused, keeps the designer open.
        if (answer == ui::Cancel)
            return;
        if (answer == ui::Yes && !saveTemplate())
            return;
        // No puts back the template from when the designer opened or last saved, since edits went
        // into the report's template in place.
        if (answer == ui::No)
            m_report.setLayout(*m_loaded);
    }
    ui::Form::done(result);
}

void designReport(Report &report, QWidget *parent, DesignPreview preview)
{
    // Saving the empty design such a file leaves would replace it for good.
    if (!report.loadError().isEmpty() && QFileInfo::exists(report.fileName())) {
        // Asked only when the file exists yet failed to load; a missing file opens a blank design
        // without asking.
        const QString question = report.loadError() + QStringLiteral("\n\n是否打开一个空白的设计？保存后该文件将被替换。");
        if (ui::messageBox(question, QStringLiteral("提示"), ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
            return;
    }
    // The designer edits the report in place; showModal blocks until it closes.
    ReportDesigner designer(report, parent, std::move(preview));
    ui::showModal(&designer);
}

} // namespace polan::report
