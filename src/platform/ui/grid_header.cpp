#include "platform/ui/grid_header.h"

#include <QEvent>

namespace polan::ui {
namespace {
// Row numbers of a long grid change with its length; the titles stay few.
constexpr int MostSizesKept = 4096;
} // namespace

GridHeader::GridHeader(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
    // As the view's own headers start.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel *source = model();
    const Qt::Orientation side = orientation();
    // A size, font or picture of the section's own is measured as the view does.
    if (!source || source->headerData(logicalIndex, side, Qt::SizeHintRole).isValid()
        || source->headerData(logicalIndex, side, Qt::FontRole).isValid()
        || source->headerData(logicalIndex, side, Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const QString text = source->headerData(logicalIndex, side, Qt::DisplayRole).toString()
                         + (isSortIndicatorShown() ? QLatin1Char('\1') : QLatin1Char('\0'));
    const auto found = m_sizes.constFind(text);
    if (found != m_sizes.constEnd())
        return *found;
    if (m_sizes.size() >= MostSizesKept)
        m_sizes.clear();
    return *m_sizes.insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
}

QRegion GridHeader::visualRegionForSelection(const QItemSelection &selection) const
{
    return highlightSections() ? QHeaderView::visualRegionForSelection(selection) : QRegion();
}

void GridHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_sizes.clear();
    QHeaderView::changeEvent(event);
}

} // namespace polan::ui
