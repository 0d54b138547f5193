/*
 * Gives the program's folder with a trailing '/': the absolute folder given to setProgramFolder
 * when one is set, otherwise the executable's folder. Setting an empty folder goes back to the
 * executable's folder.
 */
#include "platform/shell/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace polan {
namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}
QString withSeparator(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return withSeparator(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString &folder)
{
    // QDir makes a relative folder absolute against the current directory at the time of this
    // call.
    overriddenFolder() = folder.isEmpty() ? QString() : withSeparator(QDir(folder).absolutePath());
}

} // namespace polan
