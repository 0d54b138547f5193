#pragma once
#include <QString>

namespace polan {

// The folder that holds the executable, the engine library, the database and the
// program's data files, with a trailing '/'. Tests point it at a fresh copy.
QString programFolder();
void setProgramFolder(const QString &folder);

} // namespace polan
