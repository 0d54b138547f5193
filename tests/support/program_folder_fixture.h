#pragma once
// A fresh program folder for each test: a copy of the delivered database beside the
// engine library, the data module opened on it, and 系统管理员 logged in.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace polan::db {
class Query;
}

namespace polan::test {

class ProgramFolder
{
public:
    // withDatabase false leaves velmar.mdb out; withEngine false leaves vm_data.so out.
    explicit ProgramFolder(bool withDatabase = true, bool withEngine = true);
    ~ProgramFolder();

    QString path() const; // with a trailing '/'
    // Runs SQL straight on the folder's database through the data module's connection.
    void exec(const QString &sql) const;
    // Overwrites the first page of each of these tables in the folder's velmar.mdb with
    // noise, as a failing disk would; the schema stays readable, so the file still
    // opens. The data module must not hold the file open.
    void damageTablePages(const QStringList &tables) const;

private:
    QTemporaryDir m_dir;
};

// A test with a fresh program folder and an open data module (DM).
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void exec(const QString &sql) const;
    // Runs a select of its own, apart from the data module's shared objects.
    static std::unique_ptr<db::Query> select(const QString &sql);
    // The first column of every row such a select returns, as text, in its order.
    static QStringList selectColumn(const QString &sql);

    std::unique_ptr<ProgramFolder> folder;
};

} // namespace polan::test
