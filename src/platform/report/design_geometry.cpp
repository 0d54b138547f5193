/*
 * Plain rectangle geometry for the designer: rounding values to a grid, placing the eight sizing
 * handles on a rectangle, finding the handle under a point, and recomputing a rectangle when one
 * handle is dragged. handleAt tests exactly the points handlePoint returns, so a handle is hit
 * where it is placed.
 */
#include "platform/report/design_geometry.h"

#include <cmath>

namespace polan::report {

double snapToGrid(double value, double step)
{
    if (step <= 0)
        return value;
    // Example: 3.8 with step 2.5 gives 3.8 / 2.5 = 1.52, which rounds to 2, so 5.0; std::round
    // takes halves away from zero, so 1.25 becomes 2.5.
    return std::round(value / step) * step;
}

QPointF snapToGrid(const QPointF &point, double step)
{
    return {snapToGrid(point.x(), step), snapToGrid(point.y(), step)};
}

QPointF handlePoint(const QRectF &rect, Handle handle)
{
    const QPointF c = rect.center();
    switch (handle) {
    case Handle::TopLeft:
        return rect.topLeft();
    case Handle::Top:
        return {c.x(), rect.top()};
    case Handle::TopRight:
        return rect.topRight();
    case Handle::Right:
        return {rect.right(), c.y()};
    case Handle::BottomRight:
        return rect.bottomRight();
    case Handle::Bottom:
        return {c.x(), rect.bottom()};
    case Handle::BottomLeft:
        return rect.bottomLeft();
    case Handle::Left:
        return {rect.left(), c.y()};
    case Handle::None:
        break;
    }
    // None, and any value outside the listed handles, gives the centre.
    return c;
}

Handle handleAt(const QRectF &rect, const QPointF &point, double reach)
{
    // Checked in this order and the first match wins, so on a rectangle small next to reach the
    // corners win over the edge midpoints.
    static const Handle all[] = {Handle::TopLeft,     Handle::Top,    Handle::TopRight,   Handle::Right,
                                 Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};
    for (Handle h : all) {
        const QPointF p = handlePoint(rect, h);
        if (std::abs(p.x() - point.x()) <= reach && std::abs(p.y() - point.y()) <= reach)
            return h;
    }
    return Handle::None;
}

QRectF resizedByHandle(const QRectF &rect, Handle handle, const QPointF &delta, double minSide)
{
    double left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    const bool moveLeft = handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
    const bool moveRight = handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
    const bool moveTop = handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
    const bool moveBottom = handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
    // A side already shorter than minSide keeps its own length as the minimum, so a 0-high line
    // stays 0 high instead of being forced to minSide.
    const double minWidth = rect.width() < minSide ? rect.width() : minSide;
    const double minHeight = rect.height() < minSide ? rect.height() : minSide;
    // Each moving side is clamped against the opposite one; example: left 10, right 20, minWidth
    // 2, delta.x 15 gives left = min(25, 18) = 18.
    if (moveLeft)
        left = std::min(left + delta.x(), right - minWidth);
    if (moveRight)
        right = std::max(right + delta.x(), left + minWidth);
    if (moveTop)
        top = std::min(top + delta.y(), bottom - minHeight);
    if (moveBottom)
        bottom = std::max(bottom + delta.y(), top + minHeight);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace polan::report
