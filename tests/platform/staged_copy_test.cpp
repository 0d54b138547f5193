/*
 * Tests replacing a file through a staged copy. writeFileReplacing writes into a staged file
 * beside the target and, as these tests expect, leaves the target untouched unless the writer
 * returns true and no disk fault follows. A living StagedFile leaves a note in the program
 * folder's "staging" folder naming its staged file. removeStagedLeftovers, run at a later start,
 * removes only files such notes name and spends every note, useful or not. The fixture points the
 * program folder at a fresh temporary folder for each test and clears it afterwards.
 */
#include "platform/shell/program_folder.h"
#include "platform/shell/staged_copy.h"
#include "platform/shell/staging_notes.h"
#include "support/cut_short.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// Each test gets two fresh temporary folders: one taken as the program folder, which holds the
// notes, the other holding the targets and the user's files.
class StagedFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder that could not be made stops the test here, before setProgramFolder is given a
        // path.
        ASSERT_TRUE(m_program.isValid() && m_elsewhere.isValid());
        setProgramFolder(m_program.path());
    }
    // Clearing the program folder after each test keeps a later test from seeing this one's folder
    // or notes.
    void TearDown() override { setProgramFolder(QString()); }

    QString notes() const { return programFolder() + QStringLiteral("staging"); }
    QString elsewhere(const QString &name) const { return m_elsewhere.filePath(name); }
    QStringList names(const QString &folder) const
    {
        // Hidden is included because staged names here start with a dot; sorting by name makes the
        // list comparable with fixed lists.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray contents(const QString &path) const
    {
        QFile file(path);
        // A file that cannot be opened reads as "(none)", so a missing target fails the comparison
        // instead of passing for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void write(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        // The write counts only if the file opens and takes every byte; the path is printed when
        // it does not.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    }

private:
    QTemporaryDir m_program;
    QTemporaryDir m_elsewhere;
};
} // namespace

TEST_F(StagedFiles, AWriteThatFailsLeavesTheTargetAndNoFileOrNote)
{
    // Each case fails the write in its own way: by the writer's own false, or by a fault the hook
    // reports once the writer is done.
    struct Case
    {
        const char *title;
        bool writes; // what the writer says
        int fault;   // what the disk says after it
    };
    const Case cases[] = {{"the writer says no", false, 0}, {"the disk is full", true, ENOSPC}};
    const QString target = elsewhere(QStringLiteral("报表.pdf"));
    write(target, "the former file");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The hook returns the case's errno value; with 0 only the writer's false can fail the
        // first case.
        setCopyFaultHook([&c] { return c.fault; });
        // The writer puts three bytes in both cases, so a failure must also throw away bytes
        // already staged.
        EXPECT_FALSE(writeFileReplacing(target, [&c](QIODevice &file) { return file.write("new") == 3 && c.writes; }));
        // An empty hook keeps this case's fault away from the next case and from later tests.
        setCopyFaultHook({});
        EXPECT_EQ(contents(target), QByteArray("the former file"));
        // Only the target remains in its folder, so no staged file was left beside it.
        EXPECT_EQ(names(QFileInfo(target).path()), QStringList{QStringLiteral("报表.pdf")});
        EXPECT_TRUE(names(notes()).isEmpty());
    }
}

TEST_F(StagedFiles, AWholeWriteReplacesTheTargetKeepingItsPermissionsAndLeavesNoNote)
{
    const QString target = elsewhere(QStringLiteral("CurrentHt.rmf"));
    write(target, "old");
    // Owner read and write plus group read is not a default mode, so keeping it shows the
    // replacement took the target's permissions over.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, own));
    EXPECT_TRUE(writeFileReplacing(target, [](QIODevice &file) { return file.write("new") == 3; }));
    EXPECT_EQ(contents(target), QByteArray("new"));
    // The bits for the current user, 0x0F00, are masked out, as they depend on who runs the test
    // rather than on the file.
    EXPECT_EQ(QFile::permissions(target) & 0xF0FF, own); // owner, group and others
    EXPECT_EQ(names(QFileInfo(target).path()), QStringList{QStringLiteral("CurrentHt.rmf")});
    EXPECT_TRUE(names(notes()).isEmpty());
}

// The next start after a crash removes the staged file a note names, and only it: not the
// file being written, nor a file of the user's beside it.
TEST_F(StagedFiles, TheStartAfterACrashRemovesTheStagedFileAlone)
{
    const QString target = elsewhere(QStringLiteral("velmar20261213.bak"));
    // The user's files carry the target's name, a suffix and a hidden dotted name, so only the
    // note, not a name pattern, can tell the staged file apart.
    const QStringList users{QStringLiteral("velmar20261213.bak"), QStringLiteral("velmar20261213.bak.backup"),
                            QStringLiteral(".velmar20261213.bak.Ab12Cd")};
    for (const QString &name : users)
        write(elsewhere(name), "the user's");
    QStringList left;
    {
        // The leftovers are looked for in the target's folder and in the notes folder; left
        // receives what cut.leave() returns.
        test::CutShort cut({QFileInfo(target).path(), notes()});
        {
            // The staged file lives only inside this scope, and cut.now() is called while it still
            // exists.
            const StagedFile staged(target);
            cut.now();
        }
        left = cut.leave();
    }
    ASSERT_EQ(left.size(), 2); // the staged file and its note
    // One file removed, the staged one; the three user files are all still there below.
    EXPECT_EQ(removeStagedLeftovers(), 1);
    EXPECT_EQ(names(QFileInfo(target).path()),
              (QStringList{".velmar20261213.bak.Ab12Cd", "velmar20261213.bak", "velmar20261213.bak.backup"}));
    EXPECT_TRUE(names(notes()).isEmpty());
    EXPECT_EQ(removeStagedLeftovers(), 0); // the notes are spent
}

// A note cut short, or one that names anything but a staged file, removes nothing.
TEST_F(StagedFiles, ANoteThatNamesNoStagedFileRemovesNothing)
{
    const QString user = elsewhere(QStringLiteral("合同模板.rmf.202401"));
    const QString staged = elsewhere(QStringLiteral(".合同模板.rmf.polan-staged-abc123"));
    write(user, "the user's");
    write(staged, "half");
    ASSERT_TRUE(QDir().mkpath(notes()));
    // A complete note, line end included, that names a user's file rather than a staged one must
    // remove nothing.
    write(notes() + QStringLiteral("/note.aaaaaa"), user.toUtf8() + '\n');
    write(notes() + QStringLiteral("/note.bbbbbb"), staged.toUtf8()); // its end not yet written
    write(notes() + QStringLiteral("/note.cccccc"), QFileInfo(staged).fileName().toUtf8() + '\n'); // not a path
    // None of the three notes leads to a removal, yet the check below shows every note is gone
    // anyway.
    EXPECT_EQ(removeStagedLeftovers(), 0);
    EXPECT_TRUE(QFile::exists(user));
    EXPECT_TRUE(QFile::exists(staged));
    EXPECT_TRUE(names(notes()).isEmpty());
}
