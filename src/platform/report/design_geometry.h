#pragma once
// Geometry of the report designer, free of widgets: snapping to the grid, the eight
// sizing handles of a selected object and what dragging one of them does.
#include <QPointF>
#include <QRectF>

namespace polan::report {

// The nearest multiple of the grid step; a step of 0 or less leaves the value alone.
double snapToGrid(double value, double step);
QPointF snapToGrid(const QPointF &point, double step);

// The handles around a selected object, clockwise from the top-left corner.
enum class Handle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// The handle under a point, or None; `reach` is half the handle's side.
Handle handleAt(const QRectF &rect, const QPointF &point, double reach);
QPointF handlePoint(const QRectF &rect, Handle handle);

// The rectangle after its handle was dragged by `delta`; sides never cross, and a side
// keeps at least `minSide` (a line may be 0 high or wide on its thin axis).
QRectF resizedByHandle(const QRectF &rect, Handle handle, const QPointF &delta, double minSide);

} // namespace polan::report
