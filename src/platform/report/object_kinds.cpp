#include "platform/report/object_kinds.h"

#include <QPainter>

namespace polan::report {

namespace {

void noShape(QPainter &, const QRectF &) {}

void drawLine(QPainter &painter, const QRectF &r) { painter.drawLine(r.topLeft(), r.bottomRight()); }

void drawRectangle(QPainter &painter, const QRectF &r)
{
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

const ObjectKindTraits kKinds[] = {
    {ObjectKind::Text, "text", "Memo", true, false, &noShape},
    {ObjectKind::Line, "line", "Line", false, true, &drawLine},
    {ObjectKind::Rectangle, "rectangle", "Shape", false, false, &drawRectangle},
};

} // namespace

const ObjectKindTraits &traitsOf(ObjectKind kind)
{
    for (const ObjectKindTraits &t : kKinds)
        if (t.kind == kind)
            return t;
    return kKinds[0];
}

const ObjectKindTraits *traitsNamed(const QString &fileName)
{
    for (const ObjectKindTraits &t : kKinds)
        if (fileName == QLatin1String(t.fileName))
            return &t;
    return nullptr;
}

} // namespace polan::report
