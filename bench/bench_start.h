#pragma once
// What every benchmark starts with: offscreen unless a platform is chosen, and the
// number of rows or contracts given as the first argument (100,000 by default); and, for
// the platform's own pieces, a database in memory through the program's engine.
#include "platform/db/connection.h"
#include "platform/shell/program_folder.h"

#include <QString>
#include <QtGlobal>

inline void offscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline int countArgument(int argc, char **argv) { return argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000; }

inline void openMemoryDatabase(polan::db::Connection &connection)
{
    polan::setProgramFolder(QStringLiteral(POLAN_PROGRAM_DIR)); // the engine library lives there
    connection.setDatabase(QStringLiteral(":memory:"));
    connection.setCreateIfMissing(true);
}
