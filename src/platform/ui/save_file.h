#pragma once
// The save dialog behind every "save as" of the program; tests replace the dialog
// with a handler that names the file.
#include "platform/ui/file_dialogs.h"

#include <QString>
#include <functional>

class QWidget;

namespace polan::ui {

// The user's documents folder, made when missing (the home folder when it cannot be):
// where the program offers to save and keeps its exports.
QString documentsFolder();

// Asks for a file to write; "" when the user cancels. The dialog opens in the documents
// folder on the name "<what>-<today as yyyy-MM-dd>.<defaultSuffix>" (characters a file
// name cannot hold become "_"); a name chosen without an extension gets defaultSuffix
// (given without the dot).
QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &filter, const QString &defaultSuffix,
                       const QString &what);

// Receives the dialog's title, filter and the path it opens on (as startFolder) and
// returns the name the user chose, or "".
using SaveFileHandler = std::function<QString(const FileDialogRequest &)>;
// Replaces the real dialog (tests); an empty handler restores it.
void setSaveFileHandler(SaveFileHandler handler);

} // namespace polan::ui
