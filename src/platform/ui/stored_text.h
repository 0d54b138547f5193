#pragma once
// Text the database cannot store exactly is refused before anything is written, with
// the field it was typed into named, rather than stored altered.
class QString;
class QWidget;

namespace polan::ui {

// Checks every text box, editable drop-down and memo of the window. At the first
// holding a character that cannot be stored, says so naming the field by its label,
// puts the focus there and returns false.
bool checkTextsIn(QWidget *window);

// The caption a control is labelled with ("合同名称"), without the colon and the
// blanks that space it out; empty when it has none.
QString fieldCaption(const QWidget *control);

} // namespace polan::ui
