#include "platform/error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace polan;

TEST(XlsxWriterRowByRow, WritesRowsInOrderAndRefusesACellBehindTheCurrentRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
    {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Memory::RowByRow);
        writer.writeText(0, 0, QStringLiteral("日期"));
        writer.writeText(0, 1, QStringLiteral("金额"));
        writer.writeDate(1, 0, QDate(2024, 2, 29));
        writer.writeNumber(1, 1, 12.5, QStringLiteral("0.00"));
        writer.writeText(3, 1, QStringLiteral("末行"));
        EXPECT_THROW(writer.writeNumber(2, 0, 1), Error); // row 3 is behind row 4: it would be lost
        writer.close();
    }
    const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
    EXPECT_EQ(sheet.header, (QStringList{"日期", "金额"}));
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rows[0], (sheet::SheetRow{QStringLiteral("2024-02-29"), 12.5}));
    EXPECT_EQ(sheet.rows[1], sheet::SheetRow(2));
    EXPECT_EQ(sheet.rows[2], (sheet::SheetRow{QVariant(), QStringLiteral("末行")}));
}

TEST(XlsxWriterTexts, ATextHoldingANulKeepsWhatFollowsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nul.xlsx"));
    {
        sheet::XlsxWriter writer(path, sheet::XlsxWriter::Memory::RowByRow);
        writer.writeText(0, 0, QStringLiteral("名称"));
        writer.writeText(1, 0, QStringLiteral("甲") + QChar(0) + QStringLiteral("乙"));
        writer.close();
    }
    const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows[0], sheet::SheetRow{QStringLiteral("甲乙")});
}
