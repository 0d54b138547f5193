/*
 * A fixed table of the report object kinds and their traits, built once on first use, with lookups
 * by kind and by the name template files use.
 */
#include "platform/report/object_kinds.h"

#include <QPainter>

namespace polan::report {

namespace {

// Text kinds draw their frame and text instead, so their shape draws nothing.
void noShape(QPainter &, const QRectF &) {}

void drawLine(QPainter &painter, const QRectF &r) { painter.drawLine(r.topLeft(), r.bottomRight()); }

void drawRectangle(QPainter &painter, const QRectF &r)
{
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

} // namespace

const std::vector<ObjectKindTraits> &objectKinds()
{
    // clang-format off
    static const std::vector<ObjectKindTraits> kinds = {
        {ObjectKind::Text,      "text",      "Memo",  "文本", true,  false, &noShape,       "ActAddText", "添加文本", 30, 6},
        {ObjectKind::Line,      "line",      "Line",  "直线", false, true,  &drawLine,      "ActAddLine", "添加直线", 40, 0},
        {ObjectKind::Rectangle, "rectangle", "Shape", "矩形", false, false, &drawRectangle, "ActAddRect", "添加矩形", 40, 15},
    };
    // clang-format on
    return kinds;
}

const ObjectKindTraits &traitsOf(ObjectKind kind)
{
    for (const ObjectKindTraits &t : objectKinds())
        if (t.kind == kind)
            return t;
    // A kind with no row gets the first row's traits, those of text.
    return objectKinds().front();
}

const ObjectKindTraits *traitsNamed(const QString &fileName)
{
    for (const ObjectKindTraits &t : objectKinds())
        if (fileName == QLatin1String(t.fileName))
            return &t;
    // The comparison is exact and case-sensitive; an unknown name gives nullptr.
    return nullptr;
}

} // namespace polan::report
