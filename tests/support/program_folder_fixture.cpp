/*
 * Builds each test's program folder in a temporary directory and points the program at it;
 * DatabaseTest puts the data module on top of that folder. ProgramFolder copies the database and
 * links the engine library, and clears the folder setting when it is destroyed. damageTablePages
 * reads the page size and the tables' root pages through a connection of its own, closes it, then
 * overwrites those pages in the file. SetUp makes the folder before the data module, and TearDown
 * deletes the data module before the folder.
 */
#include "support/program_folder_fixture.h"

#include "app/database_key.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/message.h"

#include <QFile>

namespace polan::test {

ProgramFolder::ProgramFolder(bool withDatabase, bool withEngine)
{
    const QString source = QStringLiteral(POLAN_PROGRAM_DIR "/");
    if (withDatabase)
        QFile::copy(source + DatabaseFileName, m_dir.filePath(DatabaseFileName));
    if (withEngine)
        QFile::link(source + QStringLiteral("vm_data.so"), m_dir.filePath(QStringLiteral("vm_data.so")));
    // From here on the program's folder is this temporary directory, until the destructor sets it
    // back to empty.
    setProgramFolder(m_dir.path());
}

ProgramFolder::~ProgramFolder() { setProgramFolder(QString()); }

// Callers append file names straight to it, as damageTablePages does with the database's name.
QString ProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }

void ProgramFolder::exec(const QString &sql) const { DM->UniCon1.execute(sql); }

void ProgramFolder::damageTablePages(const QStringList &tables) const
{
    const QString path = this->path() + DatabaseFileName;
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        db::Connection connection;
        connection.setDatabase(path);
        connection.setEncryptionKey(DatabaseKey);
        db::Query query(connection);
        query.setSql(QStringLiteral("pragma page_size"));
        query.open();
        pageSize = query.field(0).asInteger();
        for (const QString &table : tables) {
            query.close();
            query.setSql(QStringLiteral("select rootpage from sqlite_master where name=") + db::quoted(table));
            query.open();
            // Each name must match exactly one schema row, or the test stops here.
            ASSERT_EQ(query.recordCount(), 1) << table.toStdString();
            pages.append(query.field(0).asInteger());
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    for (const qint64 page : pages) {
        // Pages are numbered from 1, so page n starts at (n-1)*pageSize; with 4096-byte pages,
        // root page 3 starts at byte 8192.
        ASSERT_TRUE(file.seek((page - 1) * pageSize));
        QByteArray noise(int(pageSize), '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 131 + page * 7) & 0xff);
        ASSERT_EQ(file.write(noise), pageSize);
    }
}

void DatabaseTest::SetUp()
{
    ui::resetTermination();
    // The program folder is set before the data module is created.
    folder = std::make_unique<ProgramFolder>();
    DM = new TDM;
    ASSERT_TRUE(DM->DataModuleCreate());
    CurrentOperator = QStringLiteral("系统管理员");
    PasswordPassphrase = QStringLiteral("31974526");
}

void DatabaseTest::TearDown()
{
    // The data module goes before the folder it was opened in is removed.
    delete DM;
    DM = nullptr;
    folder.reset();
    ui::resetTermination();
}

void DatabaseTest::exec(const QString &sql) const { folder->exec(sql); }

std::unique_ptr<db::Query> DatabaseTest::select(const QString &sql)
{
    // The query runs on the data module's connection, stays open, and belongs to the caller.
    auto q = std::make_unique<db::Query>(DM->UniCon1);
    q->setSql(sql);
    q->open();
    return q;
}

QStringList DatabaseTest::selectColumn(const QString &sql)
{
    QStringList values;
    const auto q = select(sql);
    for (q->first(); !q->eof(); q->next())
        values.append(q->field(0).asString());
    return values;
}

} // namespace polan::test
