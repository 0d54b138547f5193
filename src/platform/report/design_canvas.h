#pragma once
// The designer's drawing surface: the page with its bands as titled strips, the
// objects as they will print (expressions shown as written), the grid, the
// selection with its handles. The mouse and the keys only translate into the
// document's operations; the canvas keeps no layout of its own.
#include "platform/report/design_document.h"
#include "platform/report/design_geometry.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace polan::report {

class DesignCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DesignCanvas(DesignDocument *document, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    double pixelsPerMm() const;
    // The zoom at which the paper and its border fill this many pixels across.
    double zoomToFit(int widthPx) const;

    // The next click on a band places an object of this kind there.
    void armInsertion(NewObject kind);
    void cancelInsertion();
    bool insertionArmed() const { return m_insert.has_value(); }
    // The field a new field object shows (the property panel's chosen column).
    void setFieldSource(std::function<QString()> source) { m_fieldSource = std::move(source); }

    // Between design space (mm) and the widget's pixels.
    QPointF toDesign(const QPointF &pixel) const;
    QPointF toPixel(const QPointF &mm) const;

signals:
    void insertionDone(); // placed or given up with Esc
    void editTextRequested();
    void pointerMoved(const QPointF &mm); // for the status bar
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };

    void updateSize();
    void paintRuler(QPainter &p, const QRectF &paper);
    void paintBand(QPainter &p, int band);
    void paintObject(QPainter &p, const ReportObject &o, const QRectF &pixels);
    void paintSelection(QPainter &p);
    void paintDragFeedback(QPainter &p);
    int bandEdgeAt(const QPointF &mm) const;
    QRectF contentRect() const; // the printable width in design space
    QRectF toPixel(const QRectF &mm) const;
    void updateCursor(const QPointF &mm);

    DesignDocument *m_document;
    double m_zoom = 1.0;
    std::optional<NewObject> m_insert;
    std::function<QString()> m_fieldSource;

    Drag m_drag = Drag::None;
    QPointF m_start;   // mm, where the drag began
    QPointF m_current; // mm, where the pointer is
    Handle m_handle = Handle::None;
    int m_band = -1; // the band whose height is dragged
    bool m_additive = false;
};

} // namespace polan::report
