/*
 * Tests that openWithDesktop hands a file to the program registered for its type, and returns
 * false when no program is registered or the registered one cannot run. Each test gets a temporary
 * folder and points the XDG data, config and desktop variables into it. The only things found
 * there are the system MIME database, reached through a symlink, and the test's own desktop entry
 * and mimeapps.list. A test first asserts the link was made, may register a program, then creates
 * a workbook and asks for it to be opened.
 */
#include "platform/shell/desktop.h"
#include "support/scoped_variable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Written into both the desktop entry and the default-application list, so the entry matches the
// .xlsx workbook.
const char *const XlsxType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The desktop's folders of programs and file associations, all inside a folder of the
// test's own, holding at most one program for .xlsx files.
class DesktopTest : public ::testing::Test
{
protected:
    // Writes an entry whose Exec runs exec with the file passed as %f, and makes that entry the
    // default for the .xlsx type.
    void registerProgram(const QString &exec)
    {
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("data/applications"))));
        writeFile(QStringLiteral("data/applications/polan-sheet.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Sheet\nExec=%1 %f\nMimeType=%2;\n")
                      .arg(exec, QLatin1String(XlsxType)));
        writeFile(QStringLiteral("config/mimeapps.list"),
                  QStringLiteral("[Default Applications]\n%1=polan-sheet.desktop\n").arg(QLatin1String(XlsxType)));
    }

    QString workbook()
    {
        writeFile(QStringLiteral("导出数据.xlsx"), QStringLiteral("PK"));
        return folder.filePath(QStringLiteral("导出数据.xlsx"));
    }

    // Members are initialised in declaration order, so folder exists before the link and the
    // variables below take paths from it.
    QTemporaryDir folder;
    // The system's MIME database tells a file's type; its programs stay out of sight.
    const bool mimeLinked = QDir().mkpath(folder.filePath(QStringLiteral("system")))
                            && QFile::link(QStringLiteral("/usr/share/mime"),
                                           folder.filePath(QStringLiteral("system/mime")));
    const test::ScopedVariable dataHome{"XDG_DATA_HOME", folder.filePath(QStringLiteral("data"))};
    const test::ScopedVariable dataDirs{"XDG_DATA_DIRS", folder.filePath(QStringLiteral("system"))};
    const test::ScopedVariable configHome{"XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config"))};
    // Points at a folder the test never creates.
    const test::ScopedVariable configDirs{"XDG_CONFIG_DIRS", folder.filePath(QStringLiteral("none"))};
    const test::ScopedVariable desktop{"XDG_CURRENT_DESKTOP", QStringLiteral("X-Generic")};

private:
    // ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after
    // a failed open.
    void writeFile(const QString &name, const QString &text)
    {
        QDir().mkpath(QFileInfo(folder.filePath(name)).path());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

} // namespace

TEST_F(DesktopTest, AFileIsNotOpenedWhenNoProgramIsRegisteredForItsType)
{
    ASSERT_TRUE(mimeLinked);
    // With no desktop entry and no mimeapps.list written, no program is known for the type.
    EXPECT_FALSE(shell::openWithDesktop(workbook()));
}

TEST_F(DesktopTest, AFileIsNotOpenedWhenTheRegisteredProgramIsNotInstalled)
{
    ASSERT_TRUE(mimeLinked);
    // This path lies inside the temporary folder and is never created, so the entry is registered
    // but cannot run.
    registerProgram(folder.filePath(QStringLiteral("no-such-program")));
    EXPECT_FALSE(shell::openWithDesktop(workbook()));
}

TEST_F(DesktopTest, AFileIsHandedToTheRegisteredProgram)
{
    // A program that exists and does nothing with the file.
    ASSERT_TRUE(mimeLinked);
    // Given by bare name, true is looked up on the search path rather than in the test folder.
    registerProgram(QStringLiteral("true"));
    EXPECT_TRUE(shell::openWithDesktop(workbook()));
}
