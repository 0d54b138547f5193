// A file the program writes outside data maintenance (an exported workbook, a PDF, a
// picture) that cannot be written is reported in Chinese with what to do, the system's
// text as a detail line, and leaves no half-made file.
#include "grid_fixture.h"

#include "platform/error.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/shell/desktop.h"
#include "platform/shell/file_errors.h"
#include "platform/ui/grid_export.h"
#include "support/full_disk.h"
#include "support/ui_script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Reason for a path whose folder does not exist; the detail is the system text for ENOENT.
const QString Missing = QStringLiteral(
    "文件或文件夹不存在。请确认路径正确后再试。\n详细信息：No such file or directory");
// Reason for a path where a directory already stands.
const QString FolderInPlace = QStringLiteral(
    "那里已有一个同名的文件夹。请移走或改名后再试。\n详细信息：Is a directory");

// A path that cannot be written, and the reason a user is given.
struct PathCase
{
    const char *title;
    QString path;
    QString reason;
};

// Returns an Error's text, or a marker when nothing was thrown, so a case that unexpectedly
// succeeds fails by comparison. Other exception types propagate.
QString errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Error &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(WorkbookWriteFaults, EachSaysWhatHappenedAndWhatToDo)
{
    QTemporaryDir dir;
    // A folder named taken.xlsx makes writing a workbook at that path meet a directory.
    QDir().mkpath(dir.filePath(QStringLiteral("taken.xlsx")));
    const PathCase cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("gone/book.xlsx")), Missing},
        {"folder of that name", dir.filePath(QStringLiteral("taken.xlsx")), FolderInPlace},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.title);
        // Both memory modes are expected to give the same text and leave the same folder.
        for (const auto memory : {sheet::XlsxWriter::Memory::WholeSheet, sheet::XlsxWriter::Memory::RowByRow}) {
            SCOPED_TRACE(memory == sheet::XlsxWriter::Memory::RowByRow ? "row by row" : "whole sheet");
            const QString text = errorOf([&] {
                sheet::XlsxWriter writer(c.path, memory);
                writer.writeText(0, 0, QStringLiteral("编号"));
                writer.close();
            });
            EXPECT_EQ(text.toStdString(),
                      (QStringLiteral("写入文件“") + c.path + QStringLiteral("”失败：") + c.reason).toStdString());
        }
    }
    // Only the folder made above may remain, so neither mode may leave a partial workbook.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("taken.xlsx")});
}

TEST(WorkbookWriteFaults, ATextLongerThanACellHoldsIsRefusedByItsPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    const QString text = errorOf([&] {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Memory::RowByRow);
        writer.writeText(0, 0, QStringLiteral("备注"));
        // 32767 characters are accepted. The next cell's 32768 are refused, and its zero-based
        // place (3, 1) is reported as row 4, column 2.
        writer.writeText(2, 1, QString(32767, QChar(u'满'))); // the most a cell holds
        writer.writeText(3, 1, QString(32768, QChar(u'长')));
        writer.close();
    });
    EXPECT_EQ(text, QStringLiteral("第4行第2列的文字超过了 Excel 一个单元格最多 32767 个字符的限制，无法写入文件“")
                        + path + QStringLiteral("”。请缩短这段文字，或者不导出这一列后再试。"));
    // The refused write must not leave the file behind.
    EXPECT_FALSE(QFile::exists(path));
}

class GridExportFaultTest : public test::GridTest
{
protected:
    void TearDown() override
    {
        // Puts the saved TMPDIR back. If it was unset, qputenv leaves it empty, so it is then
        // removed.
        qputenv("TMPDIR", savedTemp);
        if (savedTemp.isNull())
            qunsetenv("TMPDIR");
        shell::setOpenHandler({});
        GridTest::TearDown();
    }

    // Read when the fixture is built, before any test body changes TMPDIR.
    QByteArray savedTemp = qgetenv("TMPDIR");
};

TEST_F(GridExportFaultTest, AnExportWhoseFolderCannotBeMadeSaysWhyAndOpensNothing)
{
    addRows(sampleRows());
    open();
    grid->setColumns(standardColumns());
    QTemporaryDir dir;
    // A file where the temporary folder should be: no folder can be made in it.
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const PathCase cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("gone")), Missing},
        {"file in its place", notAFolder,
         QStringLiteral("文件或文件夹不存在。请确认路径正确后再试。\n详细信息：Not a directory")},
    };
    int opened = 0;
    // Counts every attempt to open the export and reports success; the test expects none.
    shell::setOpenHandler([&](const QString &) {
        ++opened;
        return true;
    });
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.title);
        // Points the temporary folder at a path where no export file can be made, in the local
        // 8-bit file-name encoding.
        qputenv("TMPDIR", QFile::encodeName(c.path));
        test::UiScript script;
        ui::exportGridToExcel(grid.get());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text.toStdString(),
                  (QStringLiteral("无法在临时文件夹“") + c.path + QStringLiteral("”中建立导出文件：") + c.reason).toStdString());
    }
    EXPECT_EQ(opened, 0);
    // The folder must still hold only the file made above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("file")});
}

TEST(FileWriteReason, NamesWhyAPathCannotBeWrittenAndLeavesNoFile)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("folder")));
    const PathCase cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("gone/a.pdf")), Missing},
        {"folder of that name", dir.filePath(QStringLiteral("folder")), FolderInPlace},
        {"writable after all", dir.filePath(QStringLiteral("free.pdf")), fileErrorReason(0)},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(fileWriteReason(c.path), c.reason);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("folder")});
}

TEST(FileReadReason, ARefusedReadAsksForTheRightToReadAndOtherFaultsReadAsForAnyFile)
{
    EXPECT_EQ(fileReadReason(EACCES),
              QStringLiteral("没有读取它的权限。请取得读取权限，或者把它复制到自己的文件夹后再试。\n详细信息：")
                  + QString::fromLocal8Bit(std::strerror(EACCES)));
    // A refused read must never be given the read-only advice that fits writes.
    EXPECT_FALSE(fileReadReason(EPERM).contains(QStringLiteral("只读")));
    EXPECT_EQ(fileReadReason(ENOENT), QStringLiteral("文件或文件夹不存在。请确认路径正确后再试。\n详细信息：")
                                          + QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST(WorkbookWriteFaults, ADiskThatFillsUpLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    // A workbook of one cell takes well over 2000 bytes.
    test::FullDisk full(2000);
    for (const auto memory : {sheet::XlsxWriter::Memory::WholeSheet, sheet::XlsxWriter::Memory::RowByRow}) {
        SCOPED_TRACE(memory == sheet::XlsxWriter::Memory::RowByRow ? "row by row" : "whole sheet");
        const QString path = dir.filePath(QStringLiteral("full.xlsx"));
        const QString text = errorOf([&] {
            sheet::XlsxWriter writer(path, memory);
            writer.writeText(0, 0, QStringLiteral("编号"));
            writer.close();
        });
        // The expected detail is "File too large", while the advice is the disk-space one.
        EXPECT_EQ(text.toStdString(),
                  (QStringLiteral("写入文件“") + path
                   + QStringLiteral("”失败：磁盘空间不足。请清理磁盘，或者换一个空间足够的磁盘或文件夹后再试。"
                                    "\n详细信息：File too large"))
                      .toStdString());
        // The failed workbook must not remain in either memory mode.
        EXPECT_FALSE(QFile::exists(path));
    }
}
