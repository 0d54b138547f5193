/*
 * Draws a report template's page at a zoom and turns mouse and key input into calls on the
 * DesignDocument, which owns the layout, the selection and every change. Positions pass through
 * toDesign and toPixel: design millimetres start at the content area's top-left corner, pixels at
 * the widget's, with Pad and the page margins between them. A press decides what a drag will be
 * (resize, band height, move or rubber band) and records its start, a move only updates m_current
 * and repaints the feedback, and the release turns the total offset into one document call. The
 * widget resizes itself whenever the layout or the zoom changes.
 */
#include "platform/report/design_canvas.h"

#include "platform/report/band_kinds.h"
#include "platform/report/object_kinds.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace polan::report {

namespace {
constexpr int Pad = 24;          // grey border round the paper, px
constexpr double HandlePx = 3.5; // half a handle's side
constexpr double EdgePx = 3;     // reach of a band's bottom edge

// Corner handles get the diagonal cursors that match their corner, and edge handles get the
// straight ones.
Qt::CursorShape handleCursor(Handle h)
{
    switch (h) {
    case Handle::TopLeft:
    case Handle::BottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft:
        return Qt::SizeBDiagCursor;
    case Handle::Top:
    case Handle::Bottom:
        return Qt::SizeVerCursor;
    case Handle::Left:
    case Handle::Right:
        return Qt::SizeHorCursor;
    case Handle::None:
        break;
    }
    return Qt::ArrowCursor;
}
} // namespace

DesignCanvas::DesignCanvas(DesignDocument *document, QWidget *parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Tracking gives moves without a button, so the cursor follows what lies under the pointer and
    // pointerMoved is sent.
    setMouseTracking(true);
    // A layout change can change the design's height, so the size is recomputed; a selection
    // change only needs a repaint.
    connect(document, &DesignDocument::layoutChanged, this, [this] {
        updateSize();
        update();
    });
    connect(document, &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    updateSize();
}

// 96 pixels per inch over 25.4 mm per inch: at zoom 1, 1 mm is about 3.78 px.
double DesignCanvas::pixelsPerMm() const { return m_zoom * 96.0 / 25.4; }

double DesignCanvas::zoomToFit(int widthPx) const
{
    // The zoom at which the paper and both pads fill widthPx, for example 210 mm paper and 842 px
    // gives (842 - 48) / 793.7, about 1.0; setZoom clamps the result.
    return (widthPx - 2 * Pad) / (m_document->layout().page.pageSizeMm().width() * 96.0 / 25.4);
}

void DesignCanvas::setZoom(double zoom)
{
    // Kept between a quarter and four times natural size.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    updateSize();
    update();
}

void DesignCanvas::armInsertion(NewObject kind)
{
    // The next press inside a band places an object of this kind.
    m_insert = kind;
    setCursor(Qt::CrossCursor);
    setFocus();
}

void DesignCanvas::cancelInsertion()
{
    m_insert.reset();
    unsetCursor();
}

QRectF DesignCanvas::contentRect() const
{
    // The width is the printable width, and the height is the whole design, title strips included.
    return QRectF(0, 0, m_document->layout().page.contentRectMm().width(), m_document->designHeight());
}

QPointF DesignCanvas::toDesign(const QPointF &pixel) const
{
    const QMarginsF m = m_document->layout().page.margins;
    const double s = pixelsPerMm();
    // The inverse of toPixel: at zoom 1 with a 10 mm left margin, pixel x 99.6 gives (99.6 - 24) /
    // 3.78 = 20 mm of paper, so 10 mm of design.
    return {(pixel.x() - Pad) / s - m.left(), (pixel.y() - Pad) / s - m.top()};
}

QPointF DesignCanvas::toPixel(const QPointF &mm) const
{
    const QMarginsF m = m_document->layout().page.margins;
    const double s = pixelsPerMm();
    return {Pad + (mm.x() + m.left()) * s, Pad + (mm.y() + m.top()) * s};
}

QRectF DesignCanvas::toPixel(const QRectF &mm) const
{
    // Mapping the two corners is exact, because the scale is the same everywhere.
    return QRectF(toPixel(mm.topLeft()), toPixel(mm.bottomRight()));
}

void DesignCanvas::updateSize()
{
    const PageSetup &page = m_document->layout().page;
    const double s = pixelsPerMm();
    // At least 20 mm of design is shown, so an empty template still shows a sheet.
    const double height = page.margins.top() + std::max(m_document->designHeight(), 20.0) + page.margins.bottom();
    setFixedSize(int(page.pageSizeMm().width() * s) + 2 * Pad, int(height * s) + 2 * Pad);
}

int DesignCanvas::bandEdgeAt(const QPointF &mm) const
{
    // Three pixels turned into millimetres, so an edge is as easy to catch at every zoom.
    const double reach = EdgePx / pixelsPerMm();
    const QVector<Band> &bands = m_document->layout().bands;
    if (mm.x() < 0 || mm.x() > contentRect().width())
        return -1;
    // The first band whose bottom edge lies within reach wins.
    for (int b = 0; b < bands.size(); ++b)
        if (std::abs(mm.y() - (m_document->bandTop(b) + bands.at(b).height)) <= reach)
            return b;
    return -1;
}

// ---- painting ----

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x86, 0x8c));
    const PageSetup &page = m_document->layout().page;
    const double s = pixelsPerMm();
    // The paper's height follows the widget, not the page size, since the design may run longer
    // than one page.
    const QRectF paper(Pad, Pad, page.pageSizeMm().width() * s, height() - 2 * Pad);
    p.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
    p.fillRect(paper, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);

    // The printable width, dashed.
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DashLine));
    const QRectF content = toPixel(QRectF(0, 0, contentRect().width(), m_document->designHeight()));
    // The side lines are drawn only when the design has some height.
    if (content.height() > 0) {
        p.drawLine(content.topLeft(), content.bottomLeft());
        p.drawLine(content.topRight(), content.bottomRight());
    }

    paintRuler(p, paper);
    if (m_document->layout().bands.isEmpty()) {
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawText(paper, Qt::AlignCenter, QStringLiteral("报表中还没有区域，请用“添加区域”添加。"));
    }
    for (int b = 0; b < m_document->layout().bands.size(); ++b)
        paintBand(p, b);
    paintSelection(p);
    paintDragFeedback(p);
}

// Millimetres along the top of the paper, numbered every centimetre.
void DesignCanvas::paintRuler(QPainter &p, const QRectF &paper)
{
    const double s = pixelsPerMm();
    // The ruler sits in the grey pad just above the paper.
    const QRectF ruler(paper.left(), paper.top() - Pad + 4, paper.width(), Pad - 6);
    p.fillRect(ruler, QColor(0xf4, 0xf4, 0xf0));
    p.setPen(QColor(0x60, 0x60, 0x60));
    QFont font = this->font();
    font.setPixelSize(9);
    p.setFont(font);
    const int widthMm = int(paper.width() / s);
    for (int mm = 0; mm <= widthMm; ++mm) {
        const double x = paper.left() + mm * s;
        // Ticks are 8 px at each centimetre, 5 px at each half, and 2.5 px otherwise; mm 15, for
        // example, gives 5.
        const double tick = mm % 10 == 0 ? 8 : mm % 5 == 0 ? 5 : 2.5;
        // Below 2.5 px per mm (a zoom under about 0.66), only the centimetre ticks are drawn.
        if (mm % 10 != 0 && s < 2.5)
            continue; // too dense to read
        p.drawLine(QPointF(x, ruler.bottom()), QPointF(x, ruler.bottom() - tick));
        // Labels count centimetres, and zero is left bare.
        if (mm % 10 == 0 && mm > 0)
            p.drawText(QRectF(x + 2, ruler.top(), 30, ruler.height() - 6), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(mm / 10));
    }
}

void DesignCanvas::paintBand(QPainter &p, int b)
{
    const Band &band = m_document->layout().bands.at(b);
    const double width = contentRect().width();
    const double top = m_document->bandTop(b);
    // The title strip lies above the band's top, which bandTop gives as the start of the body.
    const QRectF strip = toPixel(QRectF(0, top - BandTitleMm, width, BandTitleMm));
    const QRectF body = toPixel(QRectF(0, top, width, band.height));

    // A band is shaded as current only while no object is selected.
    const bool current = b == m_document->currentBand() && m_document->selection().isEmpty();
    const QColor colour(traitsOf(band.kind).stripColour);
    p.fillRect(strip, current ? colour.darker(118) : colour);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawRect(strip);
    QString title = bandKindCaption(band.kind);
    if (!band.name.isEmpty())
        title += QStringLiteral("：") + band.name;
    if (!band.dataLink.isEmpty())
        title += QStringLiteral("    数据连接：") + band.dataLink;
    QFont font = this->font();
    // The title's font is 55% of the strip's height in pixels, and never below 9.
    font.setPixelSize(std::max(9, int(BandTitleMm * pixelsPerMm() * 0.55)));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, title);

    // Grid dots where they are far enough apart to help.
    const double step = m_document->gridStep();
    // Dots are drawn only while snapping and when at least 6 px apart: a 2 mm grid gives 7.6 px at
    // zoom 1 and is drawn, but gives 3.8 px at zoom 0.5 and is not.
    if (m_document->snapping() && step * pixelsPerMm() >= 6) {
        p.setPen(QColor(0xc8, 0xc8, 0xc8));
        // The tiny tolerance keeps the last line at the band's height from being lost to rounding
        // in the sums.
        for (double y = 0; y <= band.height + 1e-9; y += step)
            for (double x = 0; x <= width + 1e-9; x += step)
                p.drawPoint(toPixel(QPointF(x, top + y)));
    }
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DotLine));
    p.drawLine(body.bottomLeft(), body.bottomRight());

    // Objects are drawn where they are, even past their band, so nothing is hidden.
    for (int i = 0; i < band.objects.size(); ++i)
        paintObject(p, band.objects.at(i), toPixel(m_document->objectRect({b, i})));
}

void DesignCanvas::paintObject(QPainter &p, const ReportObject &o, const QRectF &r)
{
    const double s = pixelsPerMm();
    const ObjectKindTraits &traits = traitsOf(o.kind);
    if (!traits.hasText) {
        // Shapes are drawn by their kind's drawShape, with a pen of lineWidth millimetres and
        // never thinner than 1 px.
        p.setPen(QPen(Qt::black, std::max(1.0, o.lineWidth * s), Qt::SolidLine, Qt::FlatCap));
        traits.drawShape(p, r);
        return;
    }
    const TextStyle &style = o.style;
    // Unframed texts get a faint outline, so the user sees where they are.
    p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1, Qt::DotLine));
    // Only a text with no framed side gets the dotted outline.
    if (!style.frame.any())
        p.drawRect(r);
    p.setPen(QPen(Qt::black, std::max(1.0, style.frame.width * s), Qt::SolidLine, Qt::SquareCap));
    drawFrame(p, style.frame, r);

    QFont font = reportFont(style, style.fontSize);
    // Points become pixels as pt / 72 inches × 25.4 mm × px per mm: 10 pt at zoom 1 gives 3.53 mm,
    // so 13 px.
    font.setPixelSize(std::max(1, int(std::lround(style.fontSize / 72.0 * 25.4 * s))));
    p.setFont(font);
    // References to data are drawn blue, so fields stand out from literal text.
    p.setPen(o.text.contains(QLatin1Char('[')) ? QColor(0x00, 0x30, 0xa0) : QColor(Qt::black));
    // The same padding as on the printed page, so what is seen is what prints.
    const double pad = kTextPaddingMm * s;
    int flags = int(style.alignment);
    if (style.wordWrap)
        flags |= Qt::TextWordWrap;
    // Saved and restored, so the clip ends with this object.
    p.save();
    // The extra pixel keeps the right and bottom edges inside the clip; text that overflows is cut
    // at the object.
    p.setClipRect(r.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    p.drawText(r.adjusted(pad, pad, -pad, -pad), flags, o.text);
    p.restore();
}

void DesignCanvas::paintSelection(QPainter &p)
{
    const QVector<ObjectRef> &selection = m_document->selection();
    // Handles are black only when one object is selected, the only case in which a press on them
    // resizes.
    const bool single = selection.size() == 1;
    for (const ObjectRef &ref : selection) {
        const QRectF r = toPixel(m_document->objectRect(ref));
        p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setPen(Qt::black);
        p.setBrush(single ? QColor(Qt::black) : QColor(0x90, 0x90, 0x90));
        for (Handle h : {Handle::TopLeft, Handle::Top, Handle::TopRight, Handle::Right, Handle::BottomRight,
                         Handle::Bottom, Handle::BottomLeft, Handle::Left}) {
            const QPointF c = handlePoint(r, h);
            p.drawRect(QRectF(c.x() - HandlePx, c.y() - HandlePx, 2 * HandlePx, 2 * HandlePx));
        }
    }
    p.setBrush(Qt::NoBrush);
}

void DesignCanvas::paintDragFeedback(QPainter &p)
{
    // The offset in millimetres since the press.
    const QPointF delta = m_current - m_start;
    p.setPen(QPen(QColor(0xd0, 0x30, 0x30), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    switch (m_drag) {
    case Drag::Move:
        for (const ObjectRef &ref : m_document->selection())
            p.drawRect(toPixel(m_document->objectRect(ref).translated(delta)));
        break;
    case Drag::Resize: {
        const ObjectRef ref = m_document->selection().value(0);
        // The preview makes the same resizedByHandle call as the release, so what is shown is what
        // is applied.
        p.drawRect(toPixel(resizedByHandle(m_document->objectRect(ref), m_handle, delta, 0)));
        break;
    }
    case Drag::BandHeight: {
        // The preview never shows a band under 1 mm high.
        const double y = m_document->bandTop(m_band)
                         + std::max(1.0, m_document->layout().bands.at(m_band).height + delta.y());
        p.drawLine(toPixel(QPointF(0, y)), toPixel(QPointF(contentRect().width(), y)));
        break;
    }
    case Drag::Rubber:
        p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DashLine));
        p.setBrush(QColor(0x20, 0x60, 0xd0, 30));
        // Normalised so that dragging up or to the left still draws the rectangle.
        p.drawRect(toPixel(QRectF(m_start, m_current).normalized()));
        break;
    case Drag::None:
        break;
    }
}

// ---- mouse and keys ----

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    // The checks run in order: insertion, a handle of a single selection, a band edge with no
    // object under it, an object, a title strip, and last a rubber band.
    const QPointF mm = toDesign(event->position());
    m_start = m_current = mm;
    // Ctrl or Shift makes this press add to the selection.
    m_additive = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const int band = m_document->bandAt(mm.y());

    if (m_insert) {
        // A press outside every band keeps the insertion armed.
        if (band >= 0) {
            const NewObject kind = *m_insert;
            cancelInsertion();
            // The position is relative to the band's top and clamped to the band's top-left
            // corner.
            const QPointF at(std::max(0.0, mm.x()), std::max(0.0, mm.y() - m_document->bandTop(band)));
            // Field text is asked from m_fieldSource only for field kinds, and only when a source
            // is set; otherwise it is empty.
            m_document->addObject(kind, band, at, kind.field && m_fieldSource ? m_fieldSource() : QString());
            emit insertionDone();
        }
        return;
    }
    const QVector<ObjectRef> &selection = m_document->selection();
    if (selection.size() == 1) {
        m_handle = handleAt(m_document->objectRect(selection.first()), mm, HandlePx / pixelsPerMm());
        if (m_handle != Handle::None) {
            m_drag = Drag::Resize;
            return;
        }
    }
    const int edge = bandEdgeAt(mm);
    const ObjectRef hit = m_document->objectAt(mm);
    // An object under the pointer wins over a band edge.
    if (edge >= 0 && hit.band < 0) {
        m_band = edge;
        m_drag = Drag::BandHeight;
        return;
    }
    if (hit.band >= 0) {
        if (m_additive) {
            m_document->toggleSelected(hit);
            return;
        }
        // A press on an object already selected keeps the whole selection, so the selection moves
        // together.
        if (!m_document->isSelected(hit))
            m_document->select({hit});
        m_drag = Drag::Move;
        return;
    }
    // Within the band's range but above its top means the title strip.
    if (band >= 0 && mm.y() < m_document->bandTop(band)) {
        m_document->setCurrentBand(band); // the band's title strip
        return;
    }
    // A press on empty space changes the current band unless it adds to the selection; band may be
    // -1 there.
    if (!m_additive)
        m_document->setCurrentBand(band);
    m_drag = Drag::Rubber;
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF mm = toDesign(event->position());
    // Sent on every move, whether a drag is running or not.
    emit pointerMoved(mm);
    if (m_drag == Drag::None) {
        // Without a drag only the cursor changes; nothing is repainted.
        updateCursor(mm);
        return;
    }
    m_current = mm;
    update();
}

void DesignCanvas::updateCursor(const QPointF &mm)
{
    // While an insertion is armed, the cross cursor stays.
    if (m_insert)
        return;
    const QVector<ObjectRef> &selection = m_document->selection();
    if (selection.size() == 1) {
        const Handle h = handleAt(m_document->objectRect(selection.first()), mm, HandlePx / pixelsPerMm());
        if (h != Handle::None) {
            setCursor(handleCursor(h));
            return;
        }
    }
    if (m_document->objectAt(mm).band >= 0)
        setCursor(Qt::SizeAllCursor);
    else if (bandEdgeAt(mm) >= 0)
        setCursor(Qt::SplitVCursor);
    else
        unsetCursor();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return;
    const Drag drag = m_drag;
    // Cleared before the change is applied, so the repaint shows no drag feedback.
    m_drag = Drag::None;
    m_current = toDesign(event->position());
    const QPointF delta = m_current - m_start;
    // A click that hardly moved is no drag.
    const bool moved = (event->position() - toPixel(m_start)).manhattanLength() >= 3;
    switch (drag) {
    case Drag::Move:
        if (moved)
            m_document->moveSelection(delta);
        break;
    case Drag::Resize:
        if (moved) {
            const ObjectRef ref = m_document->selection().value(0);
            const QRectF r = m_document->object(ref).geometry;
            m_document->setObjectGeometry(ref, resizedByHandle(r, m_handle, delta, 0));
        }
        break;
    case Drag::BandHeight:
        if (moved)
            m_document->setBandHeight(m_band, m_document->layout().bands.at(m_band).height + delta.y());
        break;
    case Drag::Rubber: {
        // A click without movement selects nothing, and an additive click without movement leaves
        // the selection as it was; an additive drag adds what it encloses.
        QVector<ObjectRef> refs = moved ? m_document->objectsIn(QRectF(m_start, m_current)) : QVector<ObjectRef>();
        if (m_additive)
            refs = m_document->selection() + refs;
        if (moved || !m_additive)
            m_document->select(refs);
        break;
    }
    case Drag::None:
        break;
    }
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const ObjectRef hit = m_document->objectAt(toDesign(event->position()));
    // Only kinds that hold text open the text editor.
    if (hit.band >= 0 && traitsOf(m_document->object(hit).kind).hasText) {
        m_document->select({hit});
        emit editTextRequested();
    }
}

bool DesignCanvas::event(QEvent *event)
{
    // Tab and Shift+Tab walk the objects, so the keyboard alone can choose one;
    // Ctrl+Tab still leaves the canvas.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Tab moves forward and Backtab or Shift+Tab backward; when selectNext returns false the
        // key goes on to QWidget as usual.
        if (tab && !(key->modifiers() & Qt::ControlModifier)
            && m_document->selectNext(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)))
            return true;
    }
    return QWidget::event(event);
}

void DesignCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click on an object that is not selected selects it first, as everywhere.
    const QPointF mm = toDesign(event->pos());
    const ObjectRef hit = m_document->objectAt(mm);
    // A right click on an empty part of a band makes that band current, but only when nothing is
    // selected.
    if (hit.band >= 0 && !m_document->isSelected(hit))
        m_document->select({hit});
    else if (hit.band < 0 && m_document->bandAt(mm.y()) >= 0 && m_document->selection().isEmpty())
        m_document->setCurrentBand(m_document->bandAt(mm.y()));
    // Always sent, with the global position for placing the menu.
    emit contextMenuRequested(event->globalPos());
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    // Arrows move by one grid step while snapping, and by 0.5 mm otherwise.
    const double step = m_document->snapping() ? m_document->gridStep() : 0.5;
    QPointF d;
    switch (event->key()) {
    case Qt::Key_Left:
        d = QPointF(-step, 0);
        break;
    case Qt::Key_Right:
        d = QPointF(step, 0);
        break;
    case Qt::Key_Up:
        d = QPointF(0, -step);
        break;
    case Qt::Key_Down:
        d = QPointF(0, step);
        break;
    case Qt::Key_Delete:
        m_document->deleteSelection();
        return;
    case Qt::Key_Escape:
        // Escape first ends an insertion or a drag, then clears the selection, and only then is
        // passed on.
        if (m_insert || m_drag != Drag::None) {
            if (m_insert)
                emit insertionDone();
            cancelInsertion();
            m_drag = Drag::None;
            update();
            return;
        }
        if (!m_document->selection().isEmpty()) {
            m_document->clearSelection();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        if (event->matches(QKeySequence::SelectAll)) {
            m_document->selectAll();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            m_document->copySelection();
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            m_document->cutSelection();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            m_document->paste();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_document->selection().isEmpty()) {
        QWidget::keyPressEvent(event); // nothing to move: the view scrolls
        return;
    }
    // Shift with an arrow resizes the selection by the step; a plain arrow moves it.
    if (event->modifiers() & Qt::ShiftModifier)
        m_document->resizeSelection(QSizeF(d.x(), d.y()));
    else
        m_document->nudgeSelection(d);
}

} // namespace polan::report
