#pragma once
// The save dialog behind every "save as" of the program; tests replace the dialog
// with a handler that names the file.
#include <QString>
#include <functional>

class QWidget;

namespace polan::ui {

// Asks for a file to write; "" when the user cancels. A name chosen without an
// extension gets defaultSuffix (given without the dot).
QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &filter, const QString &defaultSuffix);

// Receives the caption and the filter and returns the name the user chose, or "".
using SaveFileHandler = std::function<QString(const QString &caption, const QString &filter)>;
// Replaces the real dialog (tests); an empty handler restores it.
void setSaveFileHandler(SaveFileHandler handler);

} // namespace polan::ui
