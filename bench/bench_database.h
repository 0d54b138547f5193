#pragma once
// A copy of the delivered database in a temporary program folder, opened by the data
// module, for the benchmarks that fill it with rows of their own.
#include "app/vmdata.h"
#include "platform/shell/program_folder.h"

#include <QFile>
#include <QTemporaryDir>

inline bool openBenchDatabase(const QTemporaryDir &folder, polan::TDM &dm)
{
    const QString source = QStringLiteral(POLAN_PROGRAM_DIR "/");
    QFile::copy(source + polan::DatabaseFileName, folder.filePath(polan::DatabaseFileName));
    QFile::link(source + QStringLiteral("vm_data.so"), folder.filePath(QStringLiteral("vm_data.so")));
    polan::setProgramFolder(folder.path());
    polan::DM = &dm;
    return dm.DataModuleCreate();
}
