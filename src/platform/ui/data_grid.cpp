#include "platform/ui/data_grid.h"

#include "platform/db/dataset.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/find_dialog.h"
#include "platform/ui/grid_cells.h"
#include "platform/ui/grid_footer.h"
#include "platform/ui/grid_header.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/message.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>

namespace polan::ui {
namespace {
constexpr int RowHeight = 22;

int cellMargins(const QWidget *grid)
{
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
}

// The room a value needs in a cell: its exact width, the item's text margins and the
// grid line, which the cell gives up on its right.
int cellWidth(const QWidget *grid, const QString &value)
{
    return int(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(value))) + cellMargins(grid) + 1;
}

// Column widths are given in the pixels of the small Windows font the layouts were
// drawn for, where these values just filled these widths. Shown in the grid's own font
// every width grows by the most any of them needs to fit again, and never shrinks;
// an amount column also keeps room for the largest amount the editors take
// (999,999,999.99) and for a sum of ten such.
// Measured once per font and margins: shaping these texts on every reset of a grid
// cost more than the reset itself.
struct WidthMeasures
{
    double scale = 1.0;
    int money = 0;
};

WidthMeasures measure(const QWidget *grid)
{
    static const struct
    {
        const char16_t *value;
        int width;
    } fitted[] = {{u"2026-12-31", 66}, {u"系统管理员", 66}, {u"HT-20261212-001", 90}};
    WidthMeasures m;
    for (const auto &f : fitted)
        m.scale = std::max(m.scale, double(cellWidth(grid, QString::fromUtf16(f.value))) / f.width);
    m.money = cellWidth(grid, QStringLiteral("9999999999.99"));
    return m;
}

const WidthMeasures &measuresByFont(const QWidget *grid)
{
    static QHash<QString, WidthMeasures> measured;
    const QString key = grid->font().key() + QLatin1Char('/') + QString::number(cellMargins(grid));
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    return *measured.insert(key, measure(grid));
}
} // namespace

class DataGrid::Private
{
public:
    explicit Private(DataGrid *grid) : q(grid), footer(new GridFooter(grid->horizontalHeader(), grid)) {}

    void connectDataSet();
    void captureLayout();
    void applyLayout();
    void afterReset();
    void showMarker();
    void followDataSetRow(int row);
    void moveDataSetRow(const QModelIndex &current);
    void trackSelection(const QItemSelection &added, const QItemSelection &removed);
    void renumberSelection(int first, int last, bool removed);
    void forgetSelection();
    int firstVisibleSection() const;
    int shownWidth(const GridColumn &column) const;
    void fitColumns();
    int contentWidth(int section) const;
    void widenForFooter(int section, int width);
    // The grid's width measures, looked up once until its font or style changes.
    const WidthMeasures &measures() const;
    int sectionOf(const QString &field) const { return dataSet ? dataSet->fieldIndex(field) : -1; }
    bool isOpen() const { return dataSet && dataSet->isOpen(); }

    DataGrid *q;
    GridFooter *footer;
    QPointer<db::DataSet> dataSet;
    GridModel *model = nullptr;
    FindDialog *findDialog = nullptr;
    QVector<GridColumn> layout; // display order; may name fields the data set lacks now
    bool configured = false;    // setColumns was called: only its fields are shown
    QString sortField;          // empty when no marker is shown
    bool markerDown = false;
    bool sorting = false;          // our own sort is resetting the rows
    bool followingDataSet = false; // the data set moved: do not move it back
    bool movingDataSet = false;    // we moved the data set: do not follow it
    QList<int> selectionOrder;
    QSet<int> selected; // the same rows, for lookups
    mutable std::optional<WidthMeasures> widths;
    mutable QHash<QString, int> wholeWidths; // the columns' widest values, in the grid's font
    QStringList fitFirst;                    // fitColumnsToContents: the fields given room first
    bool fitting = false;                    // columns are sized to their contents
    bool sizingColumns = false;              // the program, not the user, is sizing columns
    bool userSized = false;                  // the user sized a column since the last load
    mutable QHash<int, int> contentWidths;   // by section, until the rows change
};

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), d(nullptr)
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    d = new Private(this);
    setItemDelegate(new GridCells(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    QHeaderView *header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        guarded([&] { clickTitle(d->model ? d->model->fieldName(section) : QString()); });
        d->showMarker(); // the header turns its marker on any click; ours is the one that counts
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, d->footer, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!d->sizingColumns)
            d->userSized = true;
    });
    // Sized after the paint that found the sum too wide, not inside it.
    connect(
        d->footer, &GridFooter::cellTooNarrow, this,
        [this](int section, int width) { d->widenForFooter(section, width); }, Qt::QueuedConnection);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
    d->footer->hide();
}

DataGrid::~DataGrid()
{
    if (d->dataSet)
        disconnect(d->dataSet, nullptr, this, nullptr);
    if (selectionModel())
        disconnect(selectionModel(), nullptr, this, nullptr);
    delete d;
}

void DataGrid::setDataSet(db::DataSet *dataSet)
{
    if (dataSet && dataSet == d->dataSet)
        return;
    if (d->dataSet)
        disconnect(d->dataSet, nullptr, this, nullptr);
    GridModel *oldModel = d->model;
    QItemSelectionModel *oldSelection = selectionModel();
    d->dataSet = dataSet;
    d->model = dataSet ? new GridModel(dataSet, this) : nullptr;
    d->forgetSelection();
    d->sortField.clear();
    d->contentWidths.clear();
    if (!d->configured)
        d->layout.clear();
    if (d->model)
        d->model->setColumns(d->configured ? d->layout : QVector<GridColumn>());
    setModel(d->model);
    delete oldSelection;
    delete oldModel;
    d->footer->setModel(d->model);
    if (d->model) {
        d->connectDataSet();
        d->applyLayout();
        d->fitColumns();
        d->followDataSetRow(dataSet->currentRow());
    }
    d->showMarker();
    updateGeometries();
}

db::DataSet *DataGrid::dataSet() const { return d->dataSet; }

void DataGrid::setColumns(const QVector<GridColumn> &columns)
{
    d->layout = columns;
    d->configured = true;
    if (d->model) {
        d->model->setColumns(columns);
        d->applyLayout();
        d->fitColumns();
    }
    d->footer->invalidate();
    updateGeometries();
}

QVector<GridColumn> DataGrid::columns() const
{
    QVector<GridColumn> result;
    if (!d->model)
        return result;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        const GridColumn *given = d->model->column(section);
        if (d->configured && !given)
            continue;
        const QString field = d->model->fieldName(section);
        GridColumn column = given ? *given : GridColumn{field, field};
        column.visible = !header->isSectionHidden(section);
        // A width the user did not change reads back exactly as it was given.
        if (column.visible && header->sectionSize(section) != d->shownWidth(column))
            column.width = qRound(header->sectionSize(section) / d->measures().scale);
        result.append(column);
    }
    return result;
}

int DataGrid::neededWidth() const
{
    int width = verticalHeader()->sizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (const GridColumn &c : std::as_const(d->layout)) {
        const int section = d->sectionOf(c.field);
        if (c.visible)
            width += std::max(d->shownWidth(c), section >= 0 ? d->footer->neededWidth(section) : 0);
    }
    return width;
}

void DataGrid::fitColumnsToContents(const QStringList &firstFields)
{
    d->fitFirst = firstFields;
    d->fitting = true;
    d->userSized = false;
    d->fitColumns();
}

QList<int> DataGrid::selectedRows() const { return d->selectionOrder; }

void DataGrid::clearRowSelection()
{
    if (selectionModel())
        selectionModel()->clearSelection();
    d->forgetSelection();
}

QString DataGrid::footerText(const QString &field) const
{
    const int section = d->sectionOf(field);
    return section < 0 ? QString() : d->footer->text(section);
}

Qt::Alignment DataGrid::footerAlignment(const QString &field) const
{
    const int section = d->sectionOf(field);
    return section < 0 ? Qt::AlignLeft : d->footer->alignment(section);
}

QRect DataGrid::footerCellRect(const QString &field) const
{
    const int section = d->sectionOf(field);
    if (section < 0 || d->footer->isHidden() || horizontalHeader()->isSectionHidden(section))
        return QRect();
    return d->footer->cellRect(section).translated(d->footer->pos());
}

int DataGrid::sortMarker(const QString &field) const
{
    const int section = d->sectionOf(field);
    const QHeaderView *header = horizontalHeader();
    if (section < 0 || header->sortIndicatorSection() != section)
        return 0;
    return header->sortIndicatorOrder() == Qt::AscendingOrder ? 1 : -1;
}

void DataGrid::showFindDialog()
{
    if (!d->findDialog) {
        d->findDialog = new FindDialog(this);
        connect(d->findDialog, &FindDialog::findRequested, this, [this](const QString &text, const QString &field) {
            if (!text.isEmpty() && !findNext(text, field))
                messageBox(QStringLiteral("没有找到“%1”。").arg(text), QStringLiteral("提示"), Icon::Information);
        });
    }
    QVector<QPair<QString, QString>> shown;
    for (const GridColumn &c : columns()) {
        if (c.visible)
            shown.append({c.title, c.field});
    }
    d->findDialog->setColumns(shown);
    d->findDialog->show();
    d->findDialog->raise();
    d->findDialog->activateWindow();
}

bool DataGrid::findNext(const QString &text, const QString &field)
{
    if (!d->isOpen() || text.isEmpty())
        return false;
    QVector<int> sections;
    if (field.isEmpty()) {
        const QHeaderView *header = horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                sections.append(header->logicalIndex(visual));
        }
    } else if (d->sectionOf(field) >= 0) {
        sections.append(d->sectionOf(field));
    }
    // From the row after the current one to the end, then from the top back to it.
    const int rows = d->model->rowCount();
    const int start = d->dataSet->currentRow();
    for (int step = 1; step <= rows; ++step) {
        const int row = (start + step) % rows;
        for (int section : std::as_const(sections)) {
            if (d->model->index(row, section).data().toString().contains(text, Qt::CaseInsensitive)) {
                d->dataSet->setCurrentRow(row);
                return true;
            }
        }
    }
    return false;
}

void SortByTitle(db::DataSet &rows, const QString &field, bool markerDown)
{
    BusyCursor busy;
    rows.sortRows(markerDown ? field : field + QStringLiteral(" DESC"));
}

void DataGrid::clickTitle(const QString &field)
{
    const int section = d->sectionOf(field);
    if (section < 0 || !d->isOpen())
        return;
    const GridColumn *column = d->model->column(section);
    if ((d->configured && !column) || (column && !column->sortable))
        return;
    const QString name = d->dataSet->fieldInfo(section).name;
    const bool down = !(d->markerDown && d->sortField.compare(name, Qt::CaseInsensitive) == 0);
    {
        QScopedValueRollback<bool> sorting(d->sorting, true);
        SortByTitle(*d->dataSet, name, down);
    }
    d->sortField = name;
    d->markerDown = down;
    d->showMarker();
    emit titleClicked(field, down);
}

void DataGrid::changeEvent(QEvent *event)
{
    if (d && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        d->widths.reset();
        d->wholeWidths.clear();
    }
    QTableView::changeEvent(event);
}

void DataGrid::updateGeometries()
{
    // The base class sets the viewport margins for the headers only; the footer row
    // takes a strip at the bottom after it. The margin change resizes the viewport,
    // which runs this again, so the scroll ranges are worked out with the strip taken.
    QTableView::updateGeometries();
    if (!d)
        return; // the headers are being put in place
    const int strip = d->footer->hasCells() ? verticalHeader()->defaultSectionSize() : 0;
    const QMargins margins = viewportMargins();
    if (margins.bottom() != strip)
        setViewportMargins(margins.left(), margins.top(), margins.right(), strip);
    const QRect port = viewport()->geometry();
    d->footer->setGeometry(port.left(), port.bottom() + 1, port.width(), strip);
    d->footer->setVisible(strip > 0);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Find)) {
        showFindDialog();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (!d->userSized)
        d->fitColumns();
}

bool DataGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect cell = visualRect(index);
    const QString text = index.isValid() ? index.data().toString() : QString();
    if (!text.isEmpty() && cellWidth(this, text) > cell.width())
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}

// ---- Private -----------------------------------------------------------------------

void DataGrid::Private::connectDataSet()
{
    QObject::connect(dataSet, &db::DataSet::aboutToReset, q, [this] { captureLayout(); });
    QObject::connect(dataSet, &db::DataSet::didReset, q, [this] { afterReset(); });
    QObject::connect(dataSet, &db::DataSet::currentRowChanged, q, [this](int row) { followDataSetRow(row); });
    QObject::connect(dataSet, &QObject::destroyed, q, [this] { q->setDataSet(nullptr); });
    // A reset clears the view's selection without a signal.
    QObject::connect(model, &QAbstractItemModel::modelReset, q, [this] { forgetSelection(); });
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model, changed, q, [this] { contentWidths.clear(); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, q, [this] { contentWidths.clear(); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, q,
                     [this](const QModelIndex &, int first, int last) { renumberSelection(first, last, false); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, q,
                     [this](const QModelIndex &, int first, int last) { renumberSelection(first, last, true); });
    QItemSelectionModel *selection = q->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, q,
                     [this](const QItemSelection &added, const QItemSelection &removed) {
                         trackSelection(added, removed);
                     });
    QObject::connect(selection, &QItemSelectionModel::currentRowChanged, q,
                     [this](const QModelIndex &current) { moveDataSetRow(current); });
}

void DataGrid::Private::captureLayout()
{
    if (model->columnCount() == 0)
        return;
    // What the user made of the columns, plus the given ones this result lacks, for
    // a later result that has them again.
    QVector<GridColumn> captured = q->columns();
    if (fitting && !userSized) {
        // Widths fitted to these rows are worked out again for the next ones.
        for (GridColumn &c : captured) {
            const auto given = std::find_if(layout.cbegin(), layout.cend(),
                                            [&](const GridColumn &l) { return l.field == c.field; });
            if (given != layout.cend())
                c.width = given->width;
        }
    }
    for (const GridColumn &c : std::as_const(layout)) {
        if (dataSet->fieldIndex(c.field) < 0)
            captured.append(c);
    }
    layout = captured;
}

void DataGrid::Private::applyLayout()
{
    QScopedValueRollback<bool> sizing(sizingColumns, true);
    QHeaderView *header = q->horizontalHeader();
    QVector<int> sections; // in the layout's order
    QVector<bool> placed(model->columnCount(), false);
    for (const GridColumn &c : std::as_const(layout)) {
        const int section = dataSet->fieldIndex(c.field);
        if (section < 0 || placed[section])
            continue;
        placed[section] = true;
        sections.append(section);
    }
    bool moved = false;
    {
        // The view follows the moves once, below, not after each of forty columns.
        const QSignalBlocker quiet(header);
        for (int position = 0; position < sections.size(); ++position) {
            const int from = header->visualIndex(sections[position]);
            if (from != position) {
                header->moveSection(from, position);
                moved = true;
            }
        }
    }
    if (moved) {
        q->updateGeometries();
        q->viewport()->update();
        footer->update();
    }
    for (const GridColumn &c : std::as_const(layout)) {
        const int section = dataSet->fieldIndex(c.field);
        if (section < 0 || !sections.contains(section))
            continue;
        sections.removeOne(section); // the first column of a field wins, as it was placed
        header->resizeSection(section, shownWidth(c));
        header->setSectionHidden(section, !c.visible);
    }
    for (int section = 0; section < placed.size(); ++section) {
        if (!placed[section])
            header->setSectionHidden(section, configured);
    }
}

int DataGrid::Private::shownWidth(const GridColumn &column) const
{
    int scaled = qRound(column.width * measures().scale);
    if (!column.widest.isEmpty()) {
        auto whole = wholeWidths.constFind(column.widest);
        if (whole == wholeWidths.constEnd())
            whole = wholeWidths.insert(column.widest, cellWidth(q, column.widest));
        scaled = std::max(scaled, *whole);
    }
    const int section = sectionOf(column.field);
    if (column.money || (section >= 0 && isOpen() && model->isMoney(section)))
        return std::max(scaled, measures().money);
    return scaled;
}

void DataGrid::Private::fitColumns()
{
    if (!fitting || !isOpen())
        return;
    QScopedValueRollback<bool> sizing(sizingColumns, true);
    QHeaderView *header = q->horizontalHeader();
    const int room = q->viewport()->width();
    struct Cut
    {
        int section;
        int width;
        int need;
    };
    QVector<Cut> first, others;
    int used = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section))
            continue;
        const GridColumn *c = model->column(section);
        const int given = std::max(c ? shownWidth(*c) : header->sectionSize(section), footer->neededWidth(section));
        used += given;
        const int need = contentWidth(section);
        const bool isFirst = fitFirst.contains(model->fieldName(section), Qt::CaseInsensitive);
        (isFirst ? first : others).append({section, given, std::max(given, need)});
    }
    // The first fields share the width the others leave at their given widths, so every
    // column stays in view; the others then take what is left free.
    int firstGiven = 0;
    for (const Cut &cut : first)
        firstGiven += cut.width;
    const int firstMost = (room - (used - firstGiven)) / std::max<qsizetype>(1, first.size());
    for (Cut &cut : first) {
        const int grown = std::max(cut.width, std::min(cut.need, firstMost));
        used += grown - cut.width;
        cut.width = grown;
    }
    for (Cut &cut : others) {
        const int grown = cut.width + std::clamp(room - used, 0, cut.need - cut.width);
        used += grown - cut.width;
        cut.width = grown;
    }
    for (const QVector<Cut> *cuts : {&first, &others}) {
        for (const Cut &cut : *cuts)
            header->resizeSection(cut.section, cut.width);
    }
}

int DataGrid::Private::contentWidth(int section) const
{
    auto found = contentWidths.constFind(section);
    if (found != contentWidths.constEnd())
        return *found;
    // The first rows tell the width; a longer value further down shows as a tooltip.
    constexpr int Sampled = 1000;
    const QFontMetricsF metrics(q->font());
    qreal widest = 0;
    const int rows = std::min(model->rowCount(), Sampled);
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(model->index(row, section).data().toString()));
    const int width = widest > 0 ? int(std::ceil(widest)) + cellMargins(q) + 1 : 0;
    return *contentWidths.insert(section, width);
}

void DataGrid::Private::widenForFooter(int section, int width)
{
    QHeaderView *header = q->horizontalHeader();
    if (section >= header->count() || header->sectionSize(section) >= width)
        return;
    QScopedValueRollback<bool> sizing(sizingColumns, true);
    header->resizeSection(section, width);
}

const WidthMeasures &DataGrid::Private::measures() const
{
    if (!widths)
        widths = measuresByFont(q);
    return *widths;
}

void DataGrid::Private::afterReset()
{
    contentWidths.clear();
    userSized = false;
    if (!sorting && !dataSet->endingHold())
        sortField.clear(); // reopened: the rows are in the query's order again
    if (configured)
        model->setColumns(layout);
    applyLayout();
    fitColumns();
    showMarker();
}

void DataGrid::Private::showMarker()
{
    const int section = sortField.isEmpty() ? -1 : sectionOf(sortField);
    q->horizontalHeader()->setSortIndicator(section, markerDown ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void DataGrid::Private::followDataSetRow(int row)
{
    if (movingDataSet || !model || row < 0 || row >= model->rowCount())
        return;
    const int column = q->currentIndex().isValid() ? q->currentIndex().column() : firstVisibleSection();
    if (column < 0)
        return;
    QScopedValueRollback<bool> following(followingDataSet, true);
    const QModelIndex index = model->index(row, column);
    // The current row is the selection, unless the user has chosen several rows:
    // those stay chosen while the program walks the data set through them.
    const QItemSelectionModel::SelectionFlags command = selectionOrder.size() > 1 ? QItemSelectionModel::NoUpdate
                                                                                  : QItemSelectionModel::ClearAndSelect
                                                                                        | QItemSelectionModel::Rows;
    q->selectionModel()->setCurrentIndex(index, command);
    q->scrollTo(index);
}

void DataGrid::Private::moveDataSetRow(const QModelIndex &current)
{
    if (followingDataSet || !current.isValid() || !isOpen() || current.row() == dataSet->currentRow())
        return;
    {
        QScopedValueRollback<bool> moving(movingDataSet, true);
        guarded([&] { dataSet->setCurrentRow(current.row()); });
    }
    if (!dataSet || dataSet->currentRow() == current.row())
        return;
    // It could not move (a failed post, a move the window took back): show where it is, now
    // and again once the event that moved the row is done, since a mouse press selects the
    // pressed row after making it current.
    followDataSetRow(dataSet->currentRow());
    QMetaObject::invokeMethod(
        q, [this] { followDataSetRow(dataSet ? dataSet->currentRow() : -1); }, Qt::QueuedConnection);
}

void DataGrid::Private::trackSelection(const QItemSelection &added, const QItemSelection &removed)
{
    QSet<int> gone;
    for (const QItemSelectionRange &range : removed) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            gone.insert(row);
    }
    if (!gone.isEmpty()) {
        selectionOrder.removeIf([&](int row) { return gone.contains(row); });
        selected.subtract(gone);
    }
    // Rows chosen at once (a Shift range) follow top to bottom.
    QList<int> fresh;
    for (const QItemSelectionRange &range : added) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!selected.contains(row)) {
                selected.insert(row);
                fresh.append(row);
            }
        }
    }
    std::sort(fresh.begin(), fresh.end());
    selectionOrder.append(fresh);
}

void DataGrid::Private::renumberSelection(int first, int last, bool removed)
{
    const int count = last - first + 1;
    QList<int> order;
    for (int row : std::as_const(selectionOrder)) {
        if (removed && row >= first && row <= last)
            continue;
        order.append(row < first ? row : row + (removed ? -count : count));
    }
    selectionOrder = order;
    selected = QSet<int>(order.begin(), order.end());
}

void DataGrid::Private::forgetSelection()
{
    selectionOrder.clear();
    selected.clear();
}

int DataGrid::Private::firstVisibleSection() const
{
    const QHeaderView *header = q->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    }
    return -1;
}

} // namespace polan::ui
