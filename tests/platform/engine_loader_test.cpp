/*
 * Exercises loading the database engine library from the program folder. Before loading, calls
 * through engine() are expected to raise; a missing library is named in the error; a library
 * without encryption loads, but its key entry raises. A real load binds every entry point once.
 * Two tests reach into the already loaded library with dlopen and RTLD_NOLOAD to read engine state
 * directly, and the last checks that the data module reports a missing engine and asks the program
 * to end. The fixture unloads before and after each case and restores the library name.
 */
#include "app/database_key.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/lite_call.h"
#include "platform/error.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// Each case starts and ends with our own engine unloaded and its name restored.
class EngineLoaderTest : public ::testing::Test
{
protected:
    // Unloads first, so each case starts unloaded whatever an earlier test left.
    void SetUp() override { db::SQLiteEngineUnload(); }
    void TearDown() override
    {
        // The name is restored before unloading because one case points the loader at another
        // file.
        db::SetEngineLibraryName(QStringLiteral("vm_data.so"));
        db::SQLiteEngineUnload();
    }
};
} // namespace

TEST_F(EngineLoaderTest, StubsRaiseUntilTheEngineIsLoaded)
{
    EXPECT_FALSE(db::EngineLoaded());
    try {
        db::engine().libversion();
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("SQLite function is not linked"));
    }
}

TEST_F(EngineLoaderTest, MissingLibraryNamesTheFile)
{
    test::ProgramFolder folder(true, false);
    try {
        db::SQLiteEngineLoader();
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("没有找到珀澜系列软件的数据库驱动文件: vm_data.so"));
    }
    // A failed load must leave the engine marked unloaded.
    EXPECT_FALSE(db::EngineLoaded());
}

TEST_F(EngineLoaderTest, LibraryWithoutEncryptionGivesTheEncryptionText)
{
    test::ProgramFolder folder(true, false);
    ASSERT_TRUE(QFile::copy(QStringLiteral(FOREIGN_ENGINE), folder.path() + QStringLiteral("foreign_engine.so")));
    // The foreign library is copied into the folder under its own name, and the loader is pointed
    // at that name.
    db::SetEngineLibraryName(QStringLiteral("foreign_engine.so"));
    db::SQLiteEngineLoader();
    ASSERT_TRUE(db::EngineLoaded());
    EXPECT_FALSE(db::EngineHasColumnOrigins());
    try {
        db::engine().key(nullptr, "k", 1);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("SQLite DLL that you are using does not support SQLite database "
                                           "encryption. \rPlease download a new DLL or recompile the existing "
                                           "one with encryption support. "));
    }
    // Other entry points of that library are expected to raise Error as well.
    EXPECT_THROW(db::engine().open_v2("x", nullptr, 0, nullptr), Error);
}

TEST_F(EngineLoaderTest, LoadsOnceAndBindsEveryEntryPoint)
{
    test::ProgramFolder folder;
    db::SQLiteEngineLoader();
    ASSERT_TRUE(db::EngineLoaded());
    EXPECT_TRUE(db::EngineHasColumnOrigins());
    EXPECT_NO_THROW(db::engine().libversion());
    EXPECT_NO_THROW(db::engine().key(nullptr, "k", 1)); // bound: reports misuse, does not raise
    // A second connection does not load again: the file is no longer needed.
    ASSERT_TRUE(QFile::remove(folder.path() + QStringLiteral("vm_data.so")));
    EXPECT_NO_THROW(db::SQLiteEngineLoader());
    EXPECT_TRUE(db::EngineLoaded());
    // EngineApi holds only pointer-sized entries, so its size divided by a pointer's size counts
    // them; the count must match EngineEntryPointCount.
    EXPECT_EQ(sizeof(db::EngineApi) / sizeof(void *), size_t(db::EngineEntryPointCount));
}

// Memory statistics would take one lock around every allocation of every connection.
TEST_F(EngineLoaderTest, TheEngineKeepsNoMemoryStatistics)
{
    test::ProgramFolder folder;
    db::Connection connection;
    connection.setDatabase(folder.path() + QStringLiteral("velmar.mdb"));
    connection.setEncryptionKey(DatabaseKey);
    // The temp table makes the engine allocate, so statistics, if kept, would read above zero.
    connection.execute(QStringLiteral("create temp table t as select * from sqlite_master"));
    // RTLD_NOLOAD returns a handle only to a library already loaded, and dlclose drops just the
    // reference this call added.
    void *engine = dlopen((folder.path() + QStringLiteral("vm_data.so")).toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(engine, nullptr);
    const auto memoryUsed = reinterpret_cast<sqlite3_int64 (*)()>(dlsym(engine, "sqlite3_memory_used"));
    dlclose(engine);
    ASSERT_NE(memoryUsed, nullptr);
    EXPECT_EQ(memoryUsed(), 0);
}

// Every connection is used by one thread: the engine takes no lock of its own per call.
TEST_F(EngineLoaderTest, ConnectionsRunWithoutALockOfTheirOwn)
{
    test::ProgramFolder folder;
    db::Connection connection;
    connection.setDatabase(folder.path() + QStringLiteral("velmar.mdb"));
    connection.setEncryptionKey(DatabaseKey);
    connection.open();
    void *engine = dlopen((folder.path() + QStringLiteral("vm_data.so")).toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(engine, nullptr);
    const auto connectionLock = reinterpret_cast<sqlite3_mutex *(*)(sqlite3 *)>(dlsym(engine, "sqlite3_db_mutex"));
    dlclose(engine);
    ASSERT_NE(connectionLock, nullptr);
    ASSERT_NE(connection.handle(), nullptr);
    // sqlite3_db_mutex returns null for a connection that has no mutex of its own.
    EXPECT_EQ(connectionLock(connection.handle()), nullptr);
}

TEST_F(EngineLoaderTest, DataModuleReportsAMissingEngineAndEndsTheProgram)
{
    test::ProgramFolder folder(true, false);
    test::UiScript script;
    ui::resetTermination();
    TDM dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    test::expectMessages(script, {{QStringLiteral("没有找到珀澜系列软件的数据库驱动文件: vm_data.so"),
                                   test::ProgramTitle, ui::Icon::Error}});
    EXPECT_TRUE(ui::terminationRequested());
    // Reset again so the termination request does not leak into later tests.
    ui::resetTermination();
}
