/*
 * Turns each designer operation into one whole-layout undo step and answers geometry queries for
 * the canvas. Design space stacks the bands top to bottom, each preceded by a title strip of
 * BandTitleMm, while objects keep geometry relative to their own band's top; bandTop and
 * objectRect convert between the two. Every edit goes through change, which copies the layout,
 * edits the copy and pushes a LayoutCommand; pushing runs its redo, which installs the copy
 * through applyLayout. Selections are (band, index) refs, so any edit that removes or reorders
 * objects must also work out the refs the objects will have afterwards.
 */
#include "platform/report/design_document.h"

#include "platform/report/band_kinds.h"
#include "platform/report/design_commands.h"
#include "platform/report/design_geometry.h"
#include "platform/report/object_kinds.h"
#include "platform/report/report.h"

#include <algorithm>

namespace polan::report {

namespace {
// Merge ids: arrow-key moves and resizes in a row are one undo step each.
constexpr int MergeKeyMove = 1;
constexpr int MergeKeyResize = 2;
constexpr double MinSide = 1.0; // mm, text objects and rectangles

// Returned for refs that point nowhere; callers detect a miss by comparing its address, not its
// contents.
const ReportObject kNoObject;

bool isLine(const ReportObject &o) { return traitsOf(o.kind).segment; }
bool hasText(const ReportObject &o) { return traitsOf(o.kind).hasText; }

// Where a band of this kind goes: after the last band that comes before it or with it.
int insertionIndex(const QVector<Band> &bands, BandKind kind)
{
    // Relies on band kinds being ordered by their enum value, and a new band goes after existing
    // bands of its own kind. Example: kinds with values [0, 2, 2, 5] and a new kind 2 give at = 1,
    // 2, 3 and then stop rising, so it is inserted at 3, before the 5.
    int at = 0;
    for (int i = 0; i < bands.size(); ++i)
        if (static_cast<int>(bands.at(i).kind) <= static_cast<int>(kind))
            at = i + 1;
    return at;
}
} // namespace

DesignDocument::DesignDocument(Report &report, QObject *parent) : QObject(parent), m_report(report)
{
    m_undo.setUndoLimit(500); // each step holds two copies of the layout
}

const ReportTemplate &DesignDocument::layout() const { return m_report.layout(); }

double DesignDocument::bandTop(int band) const
{
    // Sums title plus height for every earlier band, then adds this band's own title. Example:
    // heights 10 and 20 give bandTop(1) = T + 10 + T, where T is BandTitleMm. An index past the
    // end just sums all bands.
    double y = 0;
    const QVector<Band> &bands = layout().bands;
    for (int i = 0; i < band && i < bands.size(); ++i)
        y += BandTitleMm + bands.at(i).height;
    return y + BandTitleMm;
}

// bandTop(size) counts a trailing title strip that belongs to no band, so it is taken off again.
double DesignDocument::designHeight() const { return bandTop(layout().bands.size()) - BandTitleMm; }

int DesignDocument::bandAt(double y) const
{
    const QVector<Band> &bands = layout().bands;
    // A point in a band's title strip lies below the previous band's bottom, so it counts as that
    // band; points above the first band give 0, and points below the last give -1.
    for (int i = 0; i < bands.size(); ++i)
        if (y < bandTop(i) + bands.at(i).height)
            return i;
    return -1;
}

const ReportObject &DesignDocument::object(const ObjectRef &ref) const
{
    const QVector<Band> &bands = layout().bands;
    // Any negative or past-the-end band or index gives the empty object instead of an out-of-range
    // access.
    if (ref.band < 0 || ref.band >= bands.size() || ref.index < 0 || ref.index >= bands.at(ref.band).objects.size())
        return kNoObject;
    return bands.at(ref.band).objects.at(ref.index);
}

QRectF DesignDocument::objectRect(const ObjectRef &ref) const
{
    return object(ref).geometry.translated(0, bandTop(ref.band));
}

ObjectRef DesignDocument::objectAt(const QPointF &point) const
{
    // Returns a default ref when no object is hit.
    const QVector<Band> &bands = layout().bands;
    // Later objects are drawn over earlier ones, so they are hit first.
    for (int b = bands.size() - 1; b >= 0; --b)
        for (int i = bands.at(b).objects.size() - 1; i >= 0; --i) {
            const ObjectRef ref{b, i};
            // Thin objects (lines) get a margin so they can be caught.
            if (objectRect(ref).adjusted(-1, -1, 1, 1).contains(point))
                return ref;
        }
    return {};
}

QVector<ObjectRef> DesignDocument::objectsIn(const QRectF &designRect) const
{
    QVector<ObjectRef> refs;
    // Normalized so a rubber band dragged up or left still selects; the 0.1 mm growth below gives
    // zero-width or zero-height lines an area that can intersect.
    const QRectF area = designRect.normalized();
    const QVector<Band> &bands = layout().bands;
    for (int b = 0; b < bands.size(); ++b)
        for (int i = 0; i < bands.at(b).objects.size(); ++i)
            if (area.intersects(objectRect({b, i}).adjusted(-0.1, -0.1, 0.1, 0.1)))
                refs.append({b, i});
    return refs;
}

bool DesignDocument::isSelected(const ObjectRef &ref) const { return m_selection.contains(ref); }

void DesignDocument::select(const QVector<ObjectRef> &refs)
{
    // Drops refs that point nowhere and duplicates but keeps the caller's order, because the first
    // ref is the anchor for alignment and moves.
    QVector<ObjectRef> valid;
    for (const ObjectRef &ref : refs)
        if (&object(ref) != &kNoObject && !valid.contains(ref))
            valid.append(ref);
    // No signal when nothing changed. An empty selection leaves the current band as it was.
    if (valid == m_selection)
        return;
    m_selection = valid;
    if (!valid.isEmpty())
        m_currentBand = valid.first().band;
    emit selectionChanged();
}

void DesignDocument::toggleSelected(const ObjectRef &ref)
{
    // Goes through select so the result is filtered and signalled the same way as any other
    // selection.
    QVector<ObjectRef> refs = m_selection;
    if (refs.contains(ref))
        refs.removeAll(ref);
    else
        refs.append(ref);
    select(refs);
}

void DesignDocument::setCurrentBand(int band)
{
    // Out-of-range bands become -1 (no band). The selection is always cleared and signalled, even
    // when the band is unchanged.
    if (band < -1 || band >= layout().bands.size())
        band = -1;
    m_currentBand = band;
    m_selection.clear();
    emit selectionChanged();
}

// Called only from undo and redo, so it pushes nothing; both signals go out because any step may
// change both layout and selection.
void DesignDocument::applyLayout(const ReportTemplate &layout, const QVector<ObjectRef> &selection, int currentBand)
{
    m_report.setLayout(layout);
    m_selection = selection;
    m_currentBand = currentBand;
    emit layoutChanged();
    emit selectionChanged();
}

void DesignDocument::change(const QString &text, const std::function<void(ReportTemplate &)> &edit,
                            const QVector<ObjectRef> &selectionAfter, int mergeId)
{
    // The after state starts as a copy of the layout; edit works on that copy, never on the report
    // itself.
    DesignState before{layout(), m_selection, m_currentBand};
    DesignState after{layout(), selectionAfter, m_currentBand};
    edit(after.layout);
    // Keeps the current band inside the edited layout. Example: 3 bands with band 2 current and
    // one band deleted gives current band 1; no bands at all give -1.
    if (after.layout.bands.isEmpty() || after.currentBand >= after.layout.bands.size())
        after.currentBand = after.layout.bands.isEmpty() ? -1 : after.layout.bands.size() - 1;
    // A selection wins: the current band follows its first object.
    if (!after.selection.isEmpty())
        after.currentBand = after.selection.first().band;
    // push runs the command's redo at once, so the report takes the edited copy through
    // applyLayout here.
    m_undo.push(new LayoutCommand(this, std::move(before), std::move(after), text, mergeId));
}

void DesignDocument::changeSelected(const QString &text, const std::function<void(ReportObject &)> &edit, int mergeId)
{
    if (m_selection.isEmpty())
        return;
    // The same refs become the selection after the step, so the edited objects stay selected.
    const QVector<ObjectRef> refs = m_selection;
    change(
        text,
        [&](ReportTemplate &t) {
            for (const ObjectRef &ref : refs)
                edit(t.bands[ref.band].objects[ref.index]);
        },
        refs, mergeId);
}

double DesignDocument::snapped(double v) const { return snapToGrid(v, effectiveStep()); }

// Counts up from 1 until a name is free both in the layout and in alsoTaken. Example: with prefix
// P and P1, P2 taken, the result is P3.
QString DesignDocument::uniqueName(const QString &prefix, const QStringList &alsoTaken) const
{
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!layout().findObject(name) && !alsoTaken.contains(name))
            return name;
    }
}

ObjectRef DesignDocument::addObject(NewObject kind, int band, const QPointF &bandPos, const QString &text)
{
    // No band to put it in: nothing is added and an empty ref comes back.
    if (band < 0 || band >= layout().bands.size())
        return {};
    const ObjectKindTraits &traits = traitsOf(kind.kind);
    ReportObject o;
    o.name = uniqueName(QLatin1String(traits.namePrefix));
    o.kind = kind.kind;
    // The top-left corner goes to the grid; the size is the kind's default.
    o.geometry = QRectF(snapToGrid(bandPos, effectiveStep()), QSizeF(traits.newWidth, traits.newHeight));
    if (kind.field)
        o.text = text;
    else if (traits.hasText)
        o.text = text.isEmpty() ? QStringLiteral("文本") : text;
    const QString caption = kind.field ? QStringLiteral("添加字段") : QString::fromUtf8(traits.toolCaption);
    // Appending puts the new object at the band's current size, which becomes its index and the
    // whole new selection.
    const ObjectRef ref{band, static_cast<int>(layout().bands.at(band).objects.size())};
    change(caption, [&](ReportTemplate &t) { t.bands[band].objects.append(o); }, {ref});
    return ref;
}

void DesignDocument::deleteSelection()
{
    if (m_selection.isEmpty())
        return;
    QVector<ObjectRef> refs = m_selection;
    // Refs are sorted and removed from last to first, so removing one never shifts the index of
    // another still waiting. Example: indices 1 and 3 in one band remove 3 first, then 1.
    std::sort(refs.begin(), refs.end());
    change(QStringLiteral("删除"),
           [&](ReportTemplate &t) {
               for (auto it = refs.crbegin(); it != refs.crend(); ++it)
                   t.bands[it->band].objects.removeAt(it->index);
           },
           {});
}

void DesignDocument::copySelection()
{
    if (m_selection.isEmpty())
        return;
    // The clipboard keeps each object's band and a copy of the object, and it is not cleared by
    // pasting, so repeated pastes work.
    m_clipboard.clear();
    for (const ObjectRef &ref : m_selection)
        m_clipboard.append({ref.band, object(ref)});
}

void DesignDocument::cutSelection()
{
    // The copy touches no undo state; only the delete becomes a step.
    copySelection();
    deleteSelection();
}

void DesignDocument::paste()
{
    const int bandCount = layout().bands.size();
    if (m_clipboard.isEmpty() || bandCount == 0)
        return;
    // Pasted objects are offset one grid step (1 mm with no grid) so they do not cover what they
    // were copied from.
    const double step = m_gridStep > 0 ? m_gridStep : 1;
    // Names are made unique against the layout and against each other.
    QStringList taken;
    auto freshName = [&](const ReportObject &o) {
        // A cut object keeps its name (programs may address it), a copy gets a new one.
        if (!o.name.isEmpty() && !layout().findObject(o.name) && !taken.contains(o.name)) {
            taken.append(o.name);
            return o.name;
        }
        taken.append(uniqueName(QLatin1String(traitsOf(o.kind).namePrefix), taken));
        return taken.last();
    };
    QVector<QPair<int, ReportObject>> copies;
    for (const auto &[band, original] : m_clipboard) {
        ReportObject o = original;
        o.name = freshName(o);
        o.geometry.translate(step, step);
        // With a band current and nothing selected, everything goes there; otherwise each object
        // returns to its own band, clamped to the last one. Example: an object copied from band 4
        // into a layout of 3 bands goes to band 2.
        const int into = m_currentBand >= 0 && m_selection.isEmpty() ? m_currentBand : std::min(band, bandCount - 1);
        copies.append({into, o});
    }
    QVector<ObjectRef> pasted;
    // Per-band counters give consecutive indices when several objects land in one band. Example: a
    // band holding 2 objects receives two pastes at indices 2 and 3.
    QVector<int> sizes;
    for (const Band &b : layout().bands)
        sizes.append(b.objects.size());
    for (const auto &[band, o] : copies)
        pasted.append({band, sizes[band]++});
    change(
        QStringLiteral("粘贴"),
        [&](ReportTemplate &t) {
            for (const auto &[band, o] : copies)
                t.bands[band].objects.append(o);
        },
        pasted);
}

// Pointer drags snap only when snapping is on, and each one is its own undo step.
void DesignDocument::moveSelection(const QPointF &delta) { moveBy(delta, m_snap, -1); }

// Arrow-key moves never snap, and a run of them merges into one step.
void DesignDocument::nudgeSelection(const QPointF &delta) { moveBy(delta, false, MergeKeyMove); }

void DesignDocument::moveBy(const QPointF &delta, bool snap, int mergeId)
{
    if (m_selection.isEmpty() || layout().bands.isEmpty())
        return;
    const QVector<Band> &bands = layout().bands;
    // The band a design-space top lands in, and the top within it.
    auto place = [&](double y, double height, int *band, double *top) {
        int b = bandAt(y);
        if (b < 0)
            b = bands.size() - 1;
        double within = y - bandTop(b);
        if (b == bands.size() - 1 && y >= bandTop(b))
            within = std::min(within, std::max(0.0, bands.at(b).height - height));
        *band = b;
        *top = std::max(0.0, within);
    };

    // The first selected object lands on the grid; the others follow by the same step.
    const QRectF first = objectRect(m_selection.first());
    int firstBand;
    double firstTop;
    place(first.top() + delta.y(), first.height(), &firstBand, &firstTop);
    const double step = snap ? m_gridStep : 0;
    const double x = std::max(0.0, snapToGrid(first.left() + delta.x(), step));
    const double y = bandTop(firstBand) + snapToGrid(firstTop, step);
    const QPointF shift(x - first.left(), y - first.top());
    // A move that ends where it started pushes no undo step.
    if (shift.isNull())
        return;

    struct Moved
    {
        ObjectRef from;
        int band;
        QPointF topLeft;
    };
    QVector<Moved> moves;
    // Each object is placed on its own, so a selection can spread over several bands, and left
    // edges are clamped at 0.
    for (const ObjectRef &ref : m_selection) {
        const QRectF r = objectRect(ref);
        int band;
        double top;
        place(r.top() + shift.y(), r.height(), &band, &top);
        moves.append({ref, band, QPointF(std::max(0.0, r.left() + shift.x()), top)});
    }

    // Objects that stay in their band keep their place in its order; those that
    // change bands go to the end of their new band.
    ReportTemplate moved = layout();
    QVector<int> crossing;
    for (int i = 0; i < moves.size(); ++i) {
        // Geometry is set first, while every from ref still points at its object.
        moved.bands[moves[i].from.band].objects[moves[i].from.index].geometry.moveTopLeft(moves[i].topLeft);
        if (moves[i].band != moves[i].from.band)
            crossing.append(i);
    }
    // Objects that change band are copied out before any removal shifts indices.
    QVector<ReportObject> taken;
    for (int i : crossing)
        taken.append(moved.bands[moves[i].from.band].objects[moves[i].from.index]);
    QVector<ObjectRef> removed;
    for (int i : crossing)
        removed.append(moves[i].from);
    std::sort(removed.begin(), removed.end());
    // Removal back to front, as in deleteSelection.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        moved.bands[it->band].objects.removeAt(it->index);

    // The new refs follow the order of the selection, so the first object stays the anchor.
    QVector<ObjectRef> after;
    for (int i = 0; i < moves.size(); ++i) {
        const ObjectRef from = moves[i].from;
        if (moves[i].band != from.band) {
            QVector<ReportObject> &objects = moved.bands[moves[i].band].objects;
            objects.append(taken[crossing.indexOf(i)]);
            after.append({moves[i].band, static_cast<int>(objects.size() - 1)});
        } else {
            // An object that stays has its index lowered by the number of earlier objects taken
            // out of its band. Example: in band 0, object 1 leaves and object 3 stays, which makes
            // it object 2.
            const auto before = std::count_if(removed.cbegin(), removed.cend(), [&](const ObjectRef &r) {
                return r.band == from.band && r.index < from.index;
            });
            after.append({from.band, from.index - static_cast<int>(before)});
        }
    }
    change(
        QStringLiteral("移动"), [&](ReportTemplate &t) { t = moved; }, after, mergeId);
}

void DesignDocument::selectAll()
{
    // Refs in band order, then object order, which is also the order selectNext walks.
    QVector<ObjectRef> all;
    const QVector<Band> &bands = layout().bands;
    for (int b = 0; b < bands.size(); ++b)
        for (int i = 0; i < bands.at(b).objects.size(); ++i)
            all.append({b, i});
    select(all);
}

bool DesignDocument::selectNext(bool forward)
{
    QVector<ObjectRef> all;
    const QVector<Band> &bands = layout().bands;
    for (int b = 0; b < bands.size(); ++b)
        for (int i = 0; i < bands.at(b).objects.size(); ++i)
            all.append({b, i});
    if (all.isEmpty())
        return false;
    const int at = m_selection.isEmpty() ? -1 : all.indexOf(m_selection.first());
    // Wraps both ways; backward adds size − 1 instead of subtracting. Example: 5 objects, at 0,
    // backward gives (0 + 4) % 5 = 4. A first selected object not found starts from the start or
    // the end. Returns false only when there are no objects.
    const int next = at < 0 ? (forward ? 0 : all.size() - 1) : (at + (forward ? 1 : all.size() - 1)) % all.size();
    select({all.at(next)});
    return true;
}

void DesignDocument::alignSelection(Edge edge)
{
    if (m_selection.size() < 2)
        return;
    // The anchor is the first selected object in band coordinates, so objects in other bands are
    // aligned to the same band-relative values, not design-space ones.
    const QRectF anchor = object(m_selection.first()).geometry;
    changeSelected(QStringLiteral("对齐"), [&](ReportObject &o) {
        QRectF &g = o.geometry;
        switch (edge) {
        case Edge::Left:
            g.moveLeft(anchor.left());
            break;
        case Edge::HCenter:
            g.moveLeft(anchor.center().x() - g.width() / 2);
            break;
        case Edge::Right:
            g.moveRight(anchor.right());
            break;
        case Edge::Top:
            g.moveTop(anchor.top());
            break;
        case Edge::VCenter:
            g.moveTop(anchor.center().y() - g.height() / 2);
            break;
        case Edge::Bottom:
            g.moveBottom(anchor.bottom());
            break;
        }
        // Alignment may push an object above or left of its band's origin; it is clamped back to
        // 0.
        g.moveTo(std::max(0.0, g.left()), std::max(0.0, g.top()));
    });
}

void DesignDocument::resizeSelection(const QSizeF &delta)
{
    changeSelected(
        QStringLiteral("改变大小"),
        [&](ReportObject &o) {
            // Lines may shrink to zero in one direction, but not in both at once, or they would
            // vanish; text objects and rectangles keep at least MinSide.
            const double min = isLine(o) ? 0 : MinSide;
            o.geometry.setWidth(std::max(min, o.geometry.width() + delta.width()));
            o.geometry.setHeight(std::max(min, o.geometry.height() + delta.height()));
            if (isLine(o) && o.geometry.width() == 0 && o.geometry.height() == 0)
                o.geometry.setWidth(MinSide);
        },
        MergeKeyResize);
}

void DesignDocument::setObjectGeometry(const ObjectRef &ref, const QRectF &bandRect)
{
    const ReportObject &current = object(ref);
    if (&current == &kNoObject)
        return;
    const QRectF old = current.geometry;
    // Only the edges that moved go to the grid; the others stay where they were.
    auto edge = [&](double now, double was) { return qFuzzyCompare(now + 1, was + 1) ? was : snapped(now); };
    const QPointF topLeft(std::max(0.0, edge(bandRect.left(), old.left())), std::max(0.0, edge(bandRect.top(), old.top())));
    QPointF bottomRight(edge(bandRect.right(), old.right()), edge(bandRect.bottom(), old.bottom()));
    const double min = isLine(current) ? 0 : MinSide;
    // A too-small rectangle grows from the top-left, which stays put.
    bottomRight.setX(std::max(bottomRight.x(), topLeft.x() + min));
    bottomRight.setY(std::max(bottomRight.y(), topLeft.y() + min));
    const QRectF r(topLeft, bottomRight);
    // An unchanged rectangle pushes no undo step.
    if (r == old)
        return;
    change(QStringLiteral("改变大小"), [&](ReportTemplate &t) { t.bands[ref.band].objects[ref.index].geometry = r; }, {ref});
}

void DesignDocument::setText(const QString &text)
{
    // Only objects that carry text are changed; others in the selection are left as they are,
    // though the step is still pushed.
    changeSelected(QStringLiteral("修改文本"), [&](ReportObject &o) {
        if (hasText(o))
            o.text = text;
    });
}

void DesignDocument::setFormat(const QString &format)
{
    changeSelected(QStringLiteral("修改格式"), [&](ReportObject &o) {
        if (hasText(o))
            o.format = format;
    });
}

void DesignDocument::setStyle(const std::function<void(TextStyle &)> &change, const QString &what)
{
    // Here change is the parameter, applied to the style of each object that carries text.
    changeSelected(what, [&](ReportObject &o) {
        if (hasText(o))
            change(o.style);
    });
}

void DesignDocument::setStretch(bool on)
{
    changeSelected(QStringLiteral("修改自动伸展"), [&](ReportObject &o) {
        if (hasText(o))
            o.stretch = on;
    });
}

void DesignDocument::setLineWidth(double mm)
{
    changeSelected(QStringLiteral("修改线宽"), [&](ReportObject &o) {
        // Objects that carry text take the width as their frame width; the others take it as their
        // own line width.
        if (hasText(o))
            o.style.frame.width = mm;
        else
            o.lineWidth = mm;
    });
}

void DesignDocument::setObjectName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // Only a single selection can be renamed, and only to a non-empty name that no object already
    // has, including the selected object itself.
    if (m_selection.size() != 1 || trimmed.isEmpty() || layout().findObject(trimmed))
        return;
    changeSelected(QStringLiteral("修改名称"), [&](ReportObject &o) { o.name = trimmed; });
}

int DesignDocument::addBand(BandKind kind)
{
    Band band;
    band.kind = kind;
    band.height = 10;
    // A band of a master kind starts with the report's master link.
    if (traitsOf(kind).master)
        band.dataLink = m_report.masterLink();
    const int at = insertionIndex(layout().bands, kind);
    // The number is one more than the bands of this kind already present, so a second band of a
    // kind gets 2.
    int n = 1;
    for (const Band &b : layout().bands)
        if (b.kind == kind)
            ++n;
    band.name = bandKindName(kind) + QString::number(n);
    change(QStringLiteral("添加") + bandKindCaption(kind), [&](ReportTemplate &t) { t.bands.insert(at, band); }, {});
    // Set after the push, so the new band is current but the undo steps still record the previous
    // current band.
    m_currentBand = at;
    emit selectionChanged();
    return at;
}

void DesignDocument::deleteBand(int band)
{
    if (band < 0 || band >= layout().bands.size())
        return;
    change(QStringLiteral("删除区域"), [&](ReportTemplate &t) { t.bands.removeAt(band); }, {});
    // After a band is deleted no band is current and nothing is selected.
    m_currentBand = -1;
    emit selectionChanged();
}

void DesignDocument::setBandHeight(int band, double mm)
{
    if (band < 0 || band >= layout().bands.size())
        return;
    // The height goes to the grid and is never under MinSide; an unchanged height pushes nothing.
    const double height = std::max(MinSide, snapped(mm));
    if (qFuzzyCompare(height, layout().bands.at(band).height))
        return;
    const QVector<ObjectRef> keep = m_selection;
    change(
        QStringLiteral("改变区域高度"), [&](ReportTemplate &t) { t.bands[band].height = height; }, keep);
}

void DesignDocument::setBandLink(int band, const QString &link)
{
    // An unchanged link pushes no step; the selection is kept across the step.
    if (band < 0 || band >= layout().bands.size() || layout().bands.at(band).dataLink == link)
        return;
    change(
        QStringLiteral("修改数据连接"), [&](ReportTemplate &t) { t.bands[band].dataLink = link; }, m_selection);
}

void DesignDocument::setBandKeepWithNext(int band, bool on)
{
    // An unchanged flag pushes no step; the selection is kept.
    if (band < 0 || band >= layout().bands.size() || layout().bands.at(band).keepWithNext == on)
        return;
    change(
        QStringLiteral("与下一区域同页"), [&](ReportTemplate &t) { t.bands[band].keepWithNext = on; }, m_selection);
}

void DesignDocument::setBandRelation(int band, const QString &masterKey, const QString &detailKey)
{
    if (band < 0 || band >= layout().bands.size())
        return;
    const Band &b = layout().bands.at(band);
    // Nothing is pushed when both keys are unchanged.
    if (b.masterKey == masterKey && b.detailKey == detailKey)
        return;
    change(
        QStringLiteral("修改主从关联"),
        [&](ReportTemplate &t) {
            t.bands[band].masterKey = masterKey;
            t.bands[band].detailKey = detailKey;
        },
        m_selection);
}

QString DesignDocument::masterLinkOf(int band) const
{
    // Looks upward for the nearest band of a master kind; an empty link on it falls back to the
    // report's master link, and no such band above gives an empty string.
    for (int i = band - 1; i >= 0; --i)
        if (traitsOf(layout().bands.at(i).kind).master) {
            const QString link = layout().bands.at(i).dataLink;
            return link.isEmpty() ? m_report.masterLink() : link;
        }
    return {};
}

void DesignDocument::setPage(const PageSetup &page)
{
    const QVector<ObjectRef> keep = m_selection;
    // Pushed even when the page is unchanged.
    change(
        QStringLiteral("页面设置"), [&](ReportTemplate &t) { t.page = page; }, keep);
}

bool DesignDocument::save(QString *error)
{
    if (!m_report.save(error))
        return false;
    // Marks the undo stack clean only after the report has saved, so a failed save still counts as
    // unsaved.
    m_undo.setClean();
    return true;
}

} // namespace polan::report
