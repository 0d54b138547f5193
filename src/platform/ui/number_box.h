#pragma once
// Number boxes take numbers as people type them: every change, whether keys, a paste
// (keyboard or menu) or text committed by an input method, is normalized at once
// (full-width digits, "，" and "。", blanks), and a change bringing a character no
// number is written with is refused, so the box never shows what it will refuse.
#include "platform/text/typed_number.h"

class QLineEdit;

namespace polan::ui {

void takeNumbers(QLineEdit *box, NumberKind kind);

// What keeps the box's text from being a number of the kind, as a Chinese sentence;
// empty when it is one.
QString numberFaultIn(const QLineEdit *box, NumberKind kind);

} // namespace polan::ui
