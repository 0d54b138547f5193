#pragma once
// Copies the delivered report templates into the test's program folder (report/),
// where a test may change them as the designer would.
#include "platform/shell/program_folder.h"

#include <QDir>
#include <QFile>

namespace polan::test {

inline void copyDeliveredTemplates()
{
    const QDir delivered(QStringLiteral(POLAN_PROGRAM_DIR "/report"));
    const QString target = programFolder() + QStringLiteral("report/");
    QDir().mkpath(target);
    for (const QString &name : delivered.entryList({QStringLiteral("*.rmf")}, QDir::Files))
        QFile::copy(delivered.filePath(name), target + name);
}

} // namespace polan::test
