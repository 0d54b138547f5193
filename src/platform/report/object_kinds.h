#pragma once
// What each kind of report object is, in one place: its name in template files, the
// name new objects get, whether it carries a text (expression, style, format and
// growing: read and written, measured and laid out in preparation, edited in the
// property panel), whether it is a segment from corner to corner, how its shape is
// drawn on paper and on the designer's canvas, and the designer's tool that places
// one. A new kind is a value of ObjectKind and one new row of the table.
#include "platform/report/prepared_report.h"

#include <vector>

class QPainter;
class QRectF;

namespace polan::report {

struct ObjectKindTraits
{
    ObjectKind kind;
    const char *fileName;   // "kind" in template files
    const char *namePrefix; // new objects are named prefix1, prefix2 …
    const char *caption;    // what messages call one
    bool hasText;           // text kinds draw their frame and text, not a shape
    bool segment;           // runs corner to corner: its box may be flat
    // Draws the shape in r (device pixels) with the painter's pen.
    void (*drawShape)(QPainter &painter, const QRectF &r);
    const char *toolAction;  // the designer's action that places one
    const char *toolCaption; // its text, and the undo step's
    double newWidth;         // mm, of one placed
    double newHeight;
};

// Every kind, in the order of the designer's tools.
const std::vector<ObjectKindTraits> &objectKinds();
const ObjectKindTraits &traitsOf(ObjectKind kind);
// The kind a template file names; nullptr for one this program does not know.
const ObjectKindTraits *traitsNamed(const QString &fileName);

} // namespace polan::report
