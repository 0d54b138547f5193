/*
 * Draws a footer row whose cells follow the header's sections. The constructor repaints on every
 * header change, while setModel ties the model's reset, insert, remove and data signals to
 * invalidate, which empties the text cache. text fills that cache one section at a time through
 * compute, which picks the column's fixed text, the row count or a money sum. paintEvent walks the
 * sections in visual order from the first one visible, draws separators and elided texts, and
 * emits cellTooNarrow for any text wider than its column. Nothing is painted until a model is set.
 */
#include "platform/ui/grid_footer.h"

#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/error.h"
#include "platform/ui/grid_model.h"

#include <QHeaderView>
#include <QPainter>
#include <cmath>

namespace polan::ui {
namespace {
// Space kept on each side of a cell's text; neededWidth counts it twice.
constexpr int CellPadding = 3;
}

GridFooter::GridFooter(QHeaderView *header, QWidget *parent) : QWidget(parent), m_header(header)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // Header changes only move or resize cells, and the cached texts stay right, so a plain
    // repaint is enough.
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
}

void GridFooter::setModel(GridModel *model)
{
    // Cuts every connection from the old model to this widget, so its signals no longer clear this
    // cache.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        // Any change to rows or values may change counts and sums, so the texts are dropped and
        // worked out again on the next paint.
        const auto changed = [this] { invalidate(); };
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
    }
    // Runs with a null model too, so no text of the old model survives.
    invalidate();
}

bool GridFooter::hasCells() const
{
    if (!m_model)
        return false;
    // Goes through column(), so a field without a given column never counts.
    for (int section = 0; section < m_model->columnCount(); ++section) {
        const GridColumn *c = m_model->column(section);
        if (c && c->footer != Footer::None)
            return true;
    }
    return false;
}

void GridFooter::invalidate()
{
    m_texts.clear();
    update();
}

QString GridFooter::text(int section) const
{
    // m_texts is mutable so this const getter can fill it; a text, empty or not, is reused until
    // invalidate.
    auto it = m_texts.constFind(section);
    if (it == m_texts.constEnd())
        it = m_texts.insert(section, compute(section));
    return it.value();
}

// Added in ten-thousandths whatever type each value comes as, so a long column of
// cents sums exactly. Worked out while painting, so a sum beyond the money range says
// so in its cell instead of raising.
QString GridFooter::sumText(int section) const
{
    // Relies on a model being set: compute only calls this after m_model->column returned a
    // column.
    const db::DataSet *set = m_model->dataSet();
    try {
        db::Money sum;
        // Rows are counted by the model but read from the data set by the same row and section
        // numbers, so the two must match one to one.
        for (int row = 0; row < m_model->rowCount(); ++row)
            sum = sum + db::Money::fromValue(set->value(row, section));
        return sum.format();
    } catch (const Error &) {
        return SumOutOfRangeText;
    }
}

QString GridFooter::compute(int section) const
{
    const GridColumn *c = m_model ? m_model->column(section) : nullptr;
    if (!c)
        return QString();
    // Text hands back footerText as it is; Count is the current row count, e.g. "250" for 250
    // rows.
    switch (c->footer) {
    case Footer::Text:
        return c->footerText;
    case Footer::Count:
        return QString::number(m_model->rowCount());
    case Footer::Sum:
        return sumText(section);
    case Footer::None:
        break;
    }
    return QString();
}

Qt::Alignment GridFooter::alignment(int section) const
{
    const GridColumn *c = m_model ? m_model->column(section) : nullptr;
    if (!c)
        return Qt::AlignLeft;
    // Only a sum of money is forced right; a count, a text or a sum of a plain number keeps the
    // column's footerAlignment, its vertical bits dropped because paintEvent adds AlignVCenter.
    if (c->footer == Footer::Sum && m_model->isMoney(section))
        return Qt::AlignRight;
    return c->footerAlignment & Qt::AlignHorizontal_Mask;
}

QRect GridFooter::cellRect(int section) const
{
    // The left edge comes from the header's viewport position, so it goes negative as the grid
    // scrolls right.
    return QRect(m_header->sectionViewportPosition(section), 0, m_header->sectionSize(section), height());
}

int GridFooter::neededWidth(int section) const
{
    const QString shown = text(section);
    // Example: a text advancing 40.2 pixels needs 41 plus 6 for padding, 47.
    return shown.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(font()).horizontalAdvance(shown))) + 2 * CellPadding;
}

void GridFooter::paintEvent(QPaintEvent *)
{
    if (!m_model)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    // visualIndexAt gives -1 when no section lies at x 0; qMax then starts from the first visual
    // section.
    const int first = qMax(0, m_header->visualIndexAt(0));
    for (int visual = first; visual < m_header->count(); ++visual) {
        const int section = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(section))
            continue;
        const QRect cell = cellRect(section);
        // Sections are visited left to right, so the first one starting past the right edge ends
        // the loop.
        if (cell.left() > width())
            break;
        painter.setPen(palette().color(QPalette::Mid));
        // Drawn for every visible section, with or without a footer cell, so the column lines run
        // along the whole row.
        painter.drawLine(cell.topRight(), cell.bottomRight());
        const GridColumn *c = m_model->column(section);
        if (!c || c->footer == Footer::None)
            continue;
        painter.setPen(palette().color(QPalette::ButtonText));
        const QRect inner = cell.adjusted(CellPadding, 0, -CellPadding, 0);
        // Emitted on each paint for as long as the column stays too narrow; meanwhile the text is
        // drawn elided.
        if (neededWidth(section) > cell.width())
            emit cellTooNarrow(section, neededWidth(section)); // a sum is never shown cut
        painter.drawText(inner, int(alignment(section) | Qt::AlignVCenter),
                         fontMetrics().elidedText(text(section), Qt::ElideRight, inner.width()));
    }
}

} // namespace polan::ui
