/*
 * Clears the leftover temporary copies in the program, backup and report folders, and the files
 * named in staging notes. The last chosen backup folder is read from settings last, inside a try
 * block, so a failed read skips only that folder.
 */
#include "app/interrupted_copies.h"

#include "app/database_restore.h"
#include "app/store/maintenance.h"
#include "app/vmdata.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/staged_copy.h"

namespace polan {
namespace {
QString lastBackupFolder(db::Connection &connection)
{
    const QString folder = lastBackup(connection).folder;
    // The marker means no folder was chosen. It becomes an empty string, which the caller skips.
    return folder == NoBackupFolderMarker ? QString() : folder;
}
} // namespace

void clearInterruptedCopies(db::Connection &connection)
{
    const QString backupFolder = programFolder() + QStringLiteral("backup/");
    removeLeftoverCopies(programFolder(), DatabaseFileName);
    removeLeftoverCopies(backupFolder, SafetyCopyPattern);
    removeLeftoverCopies(backupFolder, BackupFilePattern);
    removeLeftoverSaves(programFolder() + QStringLiteral("report"), QStringLiteral("*.rmf"));
    removeNotedLeftovers();
    try {
        const QString chosen = lastBackupFolder(connection);
        if (!chosen.isEmpty())
            removeLeftoverCopies(chosen, BackupFilePattern);
    } catch (const Error &) {
        // A settings row that cannot be read leaves only that folder as it is.
    }
}

} // namespace polan
