// Makes an encrypted database from the schema script: the right columns of
// `operator` come from the program's table of rights, the built-in administrator
// gets all of them, then any further scripts (delivered rows, test data) run.
//
//   mkdb <program folder> <output file> <schema.sql> [more.sql ...]
#include "app/database_key.h"
#include "app/rights.h"
#include "platform/db/connection.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

using namespace polan;

namespace {
// Reads the whole file as UTF-8 text; a file that cannot be opened throws Error, which main
// reports with exit code 1.
QString readScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read ") + path);
    return QString::fromUtf8(file.readAll());
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: mkdb <program folder> <output file> <schema.sql> [more.sql ...]\n");
        return 2;
    }
    setProgramFolder(args[1]);
    const QString output = args[2];
    // The build goes into "<output>.part" so the output is replaced only after a committed build,
    // and a part file left by an earlier run is removed first.
    const QString partial = output + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        {
            db::Connection connection;
            connection.setDatabase(partial);
            connection.setEncryptionKey(DatabaseKey);
            connection.setCreateIfMissing(true);
            connection.open();
            db::TransactionGuard transaction(connection);
            connection.execute(readScript(args[3]));
            QStringList grants;
            // Each right adds a BOOLEAN column defaulting to 0 and a "column=1" pair, so rights a
            // and b give the list "a=1,b=1".
            for (const Right &right : allRights()) {
                connection.execute(QStringLiteral("ALTER TABLE operator ADD COLUMN %1 BOOLEAN NOT NULL DEFAULT 0")
                                       .arg(QLatin1String(right.column)));
                grants.append(QLatin1String(right.column) + QStringLiteral("=1"));
            }
            // The further scripts run after the right columns exist and before the grant, so an
            // administrator row any script inserts is also granted.
            for (int i = 4; i < args.size(); ++i)
                connection.execute(readScript(args[i]));
            connection.execute(QStringLiteral("UPDATE operator SET %1 WHERE czy='系统管理员'").arg(grants.join(',')));
            transaction.commit();
        }
        // QFile::rename does not overwrite an existing file, so the old output is removed first.
        QFile::remove(output);
        if (!QFile::rename(partial, output))
            throw Error(QStringLiteral("cannot write ") + output);
    } catch (const Error &e) {
        // On any Error the part file is removed, leaving no half-built database.
        QFile::remove(partial);
        std::fprintf(stderr, "mkdb: %s\n", e.text().toUtf8().constData());
        return 1;
    }
    return 0;
}
