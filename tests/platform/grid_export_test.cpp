/*
 * Tests for exporting a DataGrid to an .xlsx file. writeGridWorkbook writes the visible columns
 * and loaded rows, in the grid's shown order, to a file in a folder under the temporary path and
 * returns that file's path. exportGridToExcel writes the file and passes it to the shell open
 * handler; when opening fails, it keeps the file in the user's documents and shows where. Workbook
 * and layoutOf read the parts of the file back with the external unzip program and
 * QXmlStreamReader. That way, cell types, number formats, widths and freezing can be checked
 * beyond what sheet::readFirstSheet reports. The fixture records each written path and removes its
 * folder in TearDown.
 */
#include "grid_fixture.h"

#include "platform/sheet/workbook_reader.h"
#include "platform/shell/desktop.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/grid_export.h"
#include "support/expected_messages.h"
#include "support/scoped_variable.h"
#include "support/sheet_values.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

using namespace polan;

namespace {

// An optional entry that is missing gives nothing; a required one fails the test.
QByteArray unzipEntry(const QString &file, const QString &entry, bool required = true)
{
    QProcess unzip;
    // unzip must be on the PATH; -p writes the entry's bytes to standard output instead of to a
    // file.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    if ((!unzip.waitForFinished(-1) || unzip.exitCode() != 0) && required) // no time limit of its own
        ADD_FAILURE() << "cannot read " << qPrintable(entry) << " of " << qPrintable(file);
    // Output is returned even after a failure; an empty buffer gives an XML reader that finds no
    // elements.
    return unzip.readAllStandardOutput();
}

struct Cell
{
    // True when the cell has no t attribute or t="n". Dates are stored as numbers, so a date cell
    // reads as a number too.
    bool number = false;
    QString text;         // the value, shared strings resolved
    QString numberFormat; // of the cell's style
};

// The cells of the first worksheet by reference ("A1"), read back from the file.
class Workbook
{
public:
    explicit Workbook(const QString &path) : m_path(path)
    {
        // The order matters: readCells looks up shared-string indexes and style indexes, so both
        // lists must be filled first.
        readSharedStrings();
        readFormats();
        readCells();
    }

    // QMap::value gives a default Cell for a reference the sheet leaves out, so a blank cell reads
    // as an empty text that is not a number.
    Cell cell(const QString &ref) const { return m_cells.value(ref); }
    int rowCount() const
    {
        int rows = 0;
        for (const QString &ref : m_cells.keys())
            rows = qMax(rows, QStringView(ref).mid(1).toInt());
        return rows;
    }
    QStringList row(int row, int columns) const
    {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts.append(cell(QChar(u'A' + c) + QString::number(row)).text);
        return texts;
    }

private:
    void readSharedStrings()
    {
        // texts written row by row are kept in their cells, without this part
        QXmlStreamReader xml(unzipEntry(m_path, QStringLiteral("xl/sharedStrings.xml"), false));
        while (!xml.atEnd()) {
            xml.readNext();
            // Each t element is appended in file order, so position n in m_strings is looked up by
            // a cell's shared-string index n.
            if (xml.isStartElement() && xml.name() == u"t")
                m_strings.append(xml.readElementText());
        }
    }

    void readFormats()
    {
        // Built-in number format ids are used in styles.xml without being declared there, so ids 0
        // and 2 are seeded; custom numFmt entries are added on top.
        QMap<int, QString> codes{{0, QStringLiteral("General")}, {2, QStringLiteral("0.00")}};
        QXmlStreamReader xml(unzipEntry(m_path, QStringLiteral("xl/styles.xml")));
        bool inCellStyles = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"numFmt")
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                inCellStyles = xml.isStartElement();
            else if (inCellStyles && xml.isStartElement() && xml.name() == u"xf")
                m_styleFormats.append(codes.value(xml.attributes().value(QLatin1String("numFmtId")).toInt()));
        }
    }

    void readCells()
    {
        QXmlStreamReader xml(unzipEntry(m_path, QStringLiteral("xl/worksheets/sheet1.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"c")
                continue;
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            Cell cell;
            cell.number = type.isEmpty() || type == u"n";
            // A missing s attribute converts to 0, so the cell gets the format of style 0.
            cell.numberFormat = m_styleFormats.value(xml.attributes().value(QLatin1String("s")).toInt());
            // A cell's children are its v value or, for an inline string, an is element.
            // IncludeChildElements collects the text nested inside is; the last child read wins.
            while (xml.readNextStartElement()) {
                const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // For t="s" the value is an index into the shared strings, not the text itself.
                cell.text = type == u"s" ? m_strings.value(value.toInt()) : value;
            }
            m_cells.insert(ref, cell);
        }
    }

    QString m_path;
    QStringList m_strings;
    QStringList m_styleFormats; // by style index
    QMap<QString, Cell> m_cells;
};

// How the first worksheet is laid out: column widths in the sheet's units by column
// (from 0), whether the first row is frozen, whether A1 is bold.
struct Layout
{
    QMap<int, double> widths;
    bool titleFrozen = false;
    bool titleBold = false;
};

// Two passes: the sheet gives the column widths, the frozen pane and A1's style index; then
// styles.xml maps that style to a font and that font to bold.
Layout layoutOf(const QString &path)
{
    Layout layout;
    int titleStyle = 0;
    QXmlStreamReader sheet(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The loop stops at the end of the document or at the first parse error.
    while (sheet.readNext() != QXmlStreamReader::Invalid && !sheet.atEnd()) {
        if (!sheet.isStartElement())
            continue;
        const QXmlStreamAttributes a = sheet.attributes();
        if (sheet.name() == u"col") {
            // A col element covers the 1-based columns min to max inclusive; for example, min=2,
            // max=3, width=12 sets widths[1] and widths[2] to 12.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                layout.widths.insert(c - 1, a.value(QLatin1String("width")).toDouble());
        } else if (sheet.name() == u"pane") {
            // All three attributes must agree: a frozen pane split after one row, with A2 as its
            // first scrolling cell.
            layout.titleFrozen = a.value(QLatin1String("state")) == u"frozen" && a.value(QLatin1String("ySplit")) == u"1"
                                 && a.value(QLatin1String("topLeftCell")) == u"A2";
        } else if (sheet.name() == u"c" && a.value(QLatin1String("r")) == u"A1") {
            titleStyle = a.value(QLatin1String("s")).toInt();
        }
    }
    QXmlStreamReader styles(unzipEntry(path, QStringLiteral("xl/styles.xml")));
    QVector<bool> boldFonts;
    QVector<int> styleFonts;
    QString part;
    while (styles.readNext() != QXmlStreamReader::Invalid && !styles.atEnd()) {
        // part remembers the last of these three sections opened, so font and xf elements are
        // taken only from the section they belong to.
        if (styles.isStartElement()
            && (styles.name() == u"fonts" || styles.name() == u"cellXfs" || styles.name() == u"cellStyleXfs"))
            part = styles.name().toString();
        else if (styles.isStartElement() && part == u"fonts" && styles.name() == u"font")
            boldFonts.append(false);
        else if (styles.isStartElement() && part == u"fonts" && styles.name() == u"b")
            boldFonts.last() = true;
        else if (styles.isStartElement() && part == u"cellXfs" && styles.name() == u"xf")
            styleFonts.append(styles.attributes().value(QLatin1String("fontId")).toInt());
    }
    // value() falls back to 0 and false, so a missing style uses font 0 and a missing font counts
    // as not bold.
    layout.titleBold = boldFonts.value(styleFonts.value(titleStyle));
    return layout;
}

class GridExportTest : public test::GridTest
{
protected:
    void TearDown() override
    {
        // The open handler is reset so later tests do not call a lambda that captured this test's
        // destroyed locals.
        shell::setOpenHandler({});
        for (const QString &path : std::as_const(written))
            QFileInfo(path).dir().removeRecursively();
        GridTest::TearDown();
    }

    QString write()
    {
        const QString path = ui::writeGridWorkbook(*grid);
        // An empty path means nothing was written, so there is nothing to clean up.
        if (!path.isEmpty())
            written.append(path);
        return path;
    }

    // Rows enough for an export to be stopped among them.
    void addManyRows(int count) const
    {
        // A recursive query makes count rows in one statement; for count 3: C1 with 1.25 and done
        // 1, C2 with 2.5 and 0, C3 with 3.75 and 1.
        exec(QStringLiteral("insert into grid_rows (code, name, amount, day, done) "
                            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                            "select 'C' || i, '名称' || i, i * 1.25, '2024-01-05', i % 2 from n")
                 .arg(count));
    }

    QStringList written;
};

} // namespace

TEST_F(GridExportTest, WritesTheVisibleColumnsAndRowsAsTheGridShowsThem)
{
    addRows(sampleRows());
    open();
    QVector<ui::GridColumn> columns = standardColumns();
    // With the name column hidden, only four columns are written, so the fifth cell of the title
    // row is empty.
    columns[1].visible = false; // name
    grid->setColumns(columns);
    QHeaderView *header = grid->horizontalHeader();
    // The done column is dragged to the front; the export follows the visual order, not the
    // query's field order.
    header->moveSection(header->visualIndex(section(QStringLiteral("done"))), 0);
    // Two clicks on the code title sort the rows C3, C2, C1.
    grid->clickTitle(QStringLiteral("code"));
    grid->clickTitle(QStringLiteral("code")); // descending

    const QString path = write();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFileInfo(path).dir().path().startsWith(QDir::tempPath()));

    const Workbook book(path);
    // One title row plus three data rows.
    EXPECT_EQ(book.rowCount(), 4);
    EXPECT_EQ(book.row(1, 5), (QStringList{"完成", "编号", "金额", "日期", ""}));
    EXPECT_EQ(book.row(2, 3), (QStringList{"是", "C3", ""}));
    // C2's amount is stored as 0.005; only its 0.00 format would round it on screen. C3 has no
    // amount, so its cell is empty.
    EXPECT_EQ(book.row(3, 3), (QStringList{"否", "C2", "0.005"}));
    EXPECT_EQ(book.row(4, 3), (QStringList{"是", "C1", "1234.5"}));
    // readFirstSheet keeps the title apart from the rows, so the three rows are the data alone and
    // index 3 is the date column in visual order.
    const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(plainCell(sheet, sheet.rows[0][3]), QVariant(QStringLiteral("2024-03-01")));
    EXPECT_EQ(plainCell(sheet, sheet.rows[1][3]), QVariant(QStringLiteral("2023-12-31")));
    EXPECT_EQ(plainCell(sheet, sheet.rows[2][3]), QVariant(QStringLiteral("2024-01-05")));

    // C4 is the amount of the last row, C1.
    const Cell money = book.cell(QStringLiteral("C4"));
    EXPECT_TRUE(money.number);
    EXPECT_EQ(money.numberFormat, QStringLiteral("0.00"));
    EXPECT_TRUE(book.cell(QStringLiteral("D4")).number);
    // Column B holds the code and column A the done text, so both stay texts.
    EXPECT_FALSE(book.cell(QStringLiteral("B4")).number);
    EXPECT_FALSE(book.cell(QStringLiteral("A4")).number);
}

TEST_F(GridExportTest, DatesBecomeDateCellsMoneyNumbersAndTextsStayTexts)
{
    // The rows test the edge cases: a code with a leading zero and a name that looks like a number
    // stay texts; a null amount stays empty; an impossible date and one before 1899-12-31 are kept
    // as typed.
    addRows({{QStringLiteral("00123"), QStringLiteral("1e3"), QStringLiteral("1234.5"), QStringLiteral("2026-12-31"), 1},
             {QStringLiteral("C2"), QStringLiteral("2024-01-05"), QStringLiteral("0"), QString(), 0},
             {QStringLiteral("C3"), QStringLiteral("x"), QStringLiteral("-7.25"), QStringLiteral("2026-02-30"), 0},
             {QStringLiteral("C4"), QStringLiteral("y"), QStringLiteral("null"), QStringLiteral("1899-12-31"), 0}});
    open();
    grid->setColumns(standardColumns());

    const QString path = write();
    ASSERT_FALSE(path.isEmpty());
    const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
    EXPECT_EQ(sheet.header, (QStringList{"编号", "名称", "金额", "日期", "完成"}));
    const QVariant empty;
    // Values are built as QString variants so they match text cells.
    const auto text = [](const char *value) { return QVariant(QString::fromUtf8(value)); };
    const QVector<sheet::SheetRow> expected = {
        {text("00123"), text("1e3"), 1234.5, text("2026-12-31"), text("是")},
        {text("C2"), text("2024-01-05"), 0.0, empty, text("否")},
        {text("C3"), text("x"), -7.25, text("2026-02-30"), text("否")}, // no date: kept as typed
        {text("C4"), text("y"), empty, text("1899-12-31"), text("否")}, // before spreadsheet days
    };
    ASSERT_EQ(sheet.rows.size(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < 5; ++column) {
            const QVariant cell = plainCell(sheet, sheet.rows[row].value(column));
            EXPECT_EQ(cell, expected[row][column]) << "row " << row << " column " << column;
            // The type check is needed because QVariant equality can convert between a number and
            // a numeric string.
            EXPECT_EQ(cell.typeId(), expected[row][column].typeId()) << "row " << row << " column " << column;
        }
    }

    // The reader gives a date cell as its day's text: the file shows which cells are dates.
    const Workbook book(path);
    const Cell date = book.cell(QStringLiteral("D2"));
    EXPECT_TRUE(date.number);
    EXPECT_EQ(date.numberFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(date.text, QStringLiteral("46387")); // days since 1899-12-30
    // D4 holds the impossible 2026-02-30 and D5 the 1899-12-31 date; neither becomes a number.
    EXPECT_FALSE(book.cell(QStringLiteral("D4")).number);
    EXPECT_FALSE(book.cell(QStringLiteral("D5")).number);
    EXPECT_FALSE(book.cell(QStringLiteral("B3")).number); // a date in a text column stays text
    // C3 is C2's amount of 0; a zero still gets the money format.
    EXPECT_EQ(book.cell(QStringLiteral("C3")).numberFormat, QStringLiteral("0.00"));
}

TEST_F(GridExportTest, AComputedSumInAMoneyColumnKeepsTwoDecimalsAndAPlainOneDoesNot)
{
    addRows(sampleRows());
    // total() sums to a float without the DECIMAL column type, and gives 0.0 for C3's null amount.
    // So every summed cell is a number, and only the column's money flag can set the format.
    query->setSql(QStringLiteral("select code, total(amount) as summed, total(amount) as plain from grid_rows "
                                 "group by code order by code"));
    open();
    ui::GridColumn summed{QStringLiteral("summed"), QStringLiteral("合计金额")};
    summed.money = true;
    grid->setColumns(
        {{QStringLiteral("code"), QStringLiteral("编号")}, summed, {QStringLiteral("plain"), QStringLiteral("数值")}});

    const QString path = write();
    ASSERT_FALSE(path.isEmpty());
    const Workbook book(path);
    for (const char *ref : {"B2", "B3", "B4"}) {
        EXPECT_TRUE(book.cell(QLatin1String(ref)).number) << ref;
        EXPECT_EQ(book.cell(QLatin1String(ref)).numberFormat, QStringLiteral("0.00")) << ref;
    }
    EXPECT_EQ(book.cell(QStringLiteral("B2")).text, QStringLiteral("1234.5"));
    EXPECT_TRUE(book.cell(QStringLiteral("C2")).number);
    // The plain sum gets style 0's built-in General format.
    EXPECT_EQ(book.cell(QStringLiteral("C2")).numberFormat, QStringLiteral("General"));
}

TEST_F(GridExportTest, NothingIsWrittenForAGridWithoutRows)
{
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
    };
    // The cases run one after another on the same fixture, each leaving a grid with nothing to
    // export: no data set, a data set not opened, an empty table, or rows whose only column is not
    // shown.
    const Case cases[] = {
        {"no data set", [] {}},
        {"closed", [this] { grid->setDataSet(query.get()); }},
        {"no rows", [this] { open(); }},
        {"no visible column",
         [this] {
             addRows(sampleRows());
             open();
             grid->setColumns({{QStringLiteral("code"), QStringLiteral("编号"), 80, Qt::AlignLeft, true, false}});
         }},
    };
    test::UiScript script;
    int opened = 0;
    shell::setOpenHandler([&](const QString &) {
        ++opened;
        return true;
    });
    for (const Case &c : cases) {
        c.prepare();
        EXPECT_EQ(write(), QString()) << c.what;
        // The interactive export must also stay silent; this is checked after the loop by the open
        // count and the empty message list.
        ui::exportGridToExcel(grid.get());
    }
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(GridExportTest, ColumnsAreAsWideAsTheirValuesAndTheBoldTitleRowStaysInView)
{
    // A 300-character code checks that a column's width stops at a cap instead of following the
    // whole text.
    const QString longCode(300, QLatin1Char('x'));
    addRows(
        {{longCode, QStringLiteral("北京示例物流有限公司"), QStringLiteral("12345678901.25"), QStringLiteral("2026-12-31"), 1},
         {QStringLiteral("C2"), QStringLiteral("甲"), QStringLiteral("-98765432109.5"), QStringLiteral("2024-01-05"), 0}});
    open();
    grid->setColumns(standardColumns());

    const QString path = write();
    ASSERT_FALSE(path.isEmpty());
    const Layout layout = layoutOf(path);
    EXPECT_TRUE(layout.titleFrozen);
    EXPECT_TRUE(layout.titleBold);
    ASSERT_EQ(layout.widths.size(), 5);
    // In digits of the standard font: a Chinese character takes two; "-98765432109.50"
    // fifteen characters, a date ten; each with a margin.
    EXPECT_GE(layout.widths[0], 50); // 300 characters: up to a cap, not the whole text
    EXPECT_LE(layout.widths[0], 62);
    EXPECT_GE(layout.widths[1], 21);
    EXPECT_LE(layout.widths[1], 30);
    EXPECT_GE(layout.widths[2], 16);
    EXPECT_LE(layout.widths[2], 22);
    EXPECT_GE(layout.widths[3], 11);
    EXPECT_LE(layout.widths[3], 15);
    EXPECT_GE(layout.widths[4], 5); // "完成" in bold over 是 and 否
    EXPECT_LE(layout.widths[4], 8);

    const Workbook book(path);
    EXPECT_TRUE(book.cell(QStringLiteral("C3")).number);
    EXPECT_EQ(book.cell(QStringLiteral("C3")).numberFormat, QStringLiteral("0.00"));
    EXPECT_TRUE(book.cell(QStringLiteral("D2")).number);
    EXPECT_EQ(book.cell(QStringLiteral("D2")).numberFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_FALSE(book.cell(QStringLiteral("B2")).number);
}

TEST_F(GridExportTest, OpensTheFileOrWithoutAProgramKeepsItInTheDocumentsAndTellsWhere)
{
    addRows(sampleRows());
    open();
    grid->setColumns(standardColumns());
    // The user's folders, here a folder of the test's own.
    QTemporaryDir home;
    // Pointing HOME and XDG_CONFIG_HOME at the test folder makes the user's documents location
    // resolve inside it.
    const test::ScopedVariable homeVariable("HOME", home.path());
    const test::ScopedVariable configVariable("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    const QString kept = home.filePath(QStringLiteral("Documents/导出数据.xlsx"));
    // The first run opens the file. The second fails to open and keeps the file under the plain
    // name. The third fails too and, finding the second's file, must keep a numbered one.
    for (const bool opens : {true, false, false}) {
        test::UiScript script;
        QString path;
        bool busyWhileOpening = false;
        shell::setOpenHandler([&](const QString &asked) {
            path = asked;
            // Records whether the busy cursor is shown at the moment the file is handed over to be
            // opened.
            busyWhileOpening = ui::BusyCursor::active();
            return opens;
        });
        const bool keptBefore = QFileInfo::exists(kept);
        ui::exportGridToExcel(grid.get());

        EXPECT_TRUE(busyWhileOpening);
        EXPECT_FALSE(ui::BusyCursor::active());
        if (opens) {
            ASSERT_TRUE(QFileInfo::exists(path));
            // An opened file stays in its temporary folder, so it is recorded for TearDown to
            // remove.
            written.append(path);
            EXPECT_EQ(Workbook(path).row(1, 2), (QStringList{"编号", "名称"}));
            EXPECT_TRUE(script.messages.isEmpty());
            continue;
        }
        // Out of the temporary folder, beside any earlier export.
        EXPECT_FALSE(QFileInfo::exists(path));
        // keptBefore is false on the second run and true on the third, which is why only the third
        // expects the "(2)" name.
        const QString shown = keptBefore ? home.filePath(QStringLiteral("Documents/导出数据(2).xlsx")) : kept;
        ASSERT_TRUE(QFileInfo::exists(shown));
        EXPECT_EQ(Workbook(shown).row(1, 2), (QStringList{"编号", "名称"}));
        test::expectMessages(
            script, {{QStringLiteral("已导出到文件：") + shown
                          + QStringLiteral("\n没有能打开它的电子表格程序，请用EXCEL或WPS表格等程序打开这个文件。"),
                      QStringLiteral("提示"), ui::Icon::Information}});
    }
}

namespace {

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are listed too, so any leftover file or folder under the temporary
    // path shows up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST_F(GridExportTest, StoppedAmongTheRowsOrWhilePackingLeavesNoFile)
{
    addManyRows(2000);
    open();
    grid->setColumns(standardColumns());
    QTemporaryDir temp;
    // TMPDIR moves the temporary path into a folder of the test's own, so leftovers can be
    // counted.
    const test::ScopedVariable tempVariable("TMPDIR", temp.path());
    struct Case
    {
        const char *what;
        std::function<bool(qint64 done, qint64 total)> stopAt;
    };
    const Case cases[] = {
        {"among the rows", [](qint64 done, qint64) { return done >= 700; }},
        {"while packing", [](qint64 done, qint64 total) { return done == total; }},
    };
    for (const Case &c : cases) {
        qint64 lastDone = -1;
        qint64 heardTotal = 0;
        const QString path = ui::writeGridWorkbook(*grid, ui::EmptyGrid::NoFile, [&](qint64 done, qint64 total) {
            // Progress must never go backwards.
            EXPECT_GE(done, lastDone) << c.what;
            lastDone = done;
            heardTotal = total;
            return !c.stopAt(done, total);
        });
        EXPECT_EQ(path, QString()) << c.what;
        // The total reported is the number of rows, 2000.
        EXPECT_EQ(heardTotal, 2000) << c.what;
        EXPECT_GT(lastDone, 0) << c.what; // stopped in the middle, not before the first row
        EXPECT_EQ(entriesOf(temp.path()), QStringList()) << c.what;
    }
}

TEST_F(GridExportTest, CancelInTheProgressWindowKeepsTheFormerExportAndWritesNothing)
{
    addManyRows(2000);
    open();
    grid->setColumns(standardColumns());
    QTemporaryDir home;
    QTemporaryDir temp;
    const test::ScopedVariable homeVariable("HOME", home.path());
    const test::ScopedVariable configVariable("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    const test::ScopedVariable tempVariable("TMPDIR", temp.path());
    // An earlier file under the export's name checks that a cancelled export neither replaces it
    // nor adds one beside it.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const QString former = home.filePath(QStringLiteral("Documents/导出数据.xlsx"));
    {
        QFile file(former);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier export");
    }
    test::UiScript script;
    int opened = 0;
    shell::setOpenHandler([&](const QString &) {
        ++opened;
        return false; // a finished export would be kept beside the former one
    });
    // Pressed as soon as the export lets the window hear the user.
    bool pressed = false;
    QTimer presser;
    // A zero-interval timer fires only when the event loop runs, so the click happens only if the
    // export processes events while it shows its window.
    presser.setInterval(0);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // pressed makes sure Cancel is clicked once, even if the window is still listed on
            // later ticks.
            if (window->objectName() == u"ProgressWindow" && !pressed) {
                test::child<QPushButton>(window, "BtnCancel")->click();
                pressed = true;
            }
        }
    });
    presser.start();
    ui::exportGridToExcel(grid.get());
    presser.stop();

    EXPECT_TRUE(pressed);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(script.messages.isEmpty());
    // The only entry left in Documents is the earlier file.
    EXPECT_EQ(entriesOf(home.filePath(QStringLiteral("Documents"))), QStringList{QStringLiteral("导出数据.xlsx")});
    QFile file(former);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an earlier export"));
    EXPECT_EQ(entriesOf(temp.path()), QStringList());
    EXPECT_FALSE(ui::BusyCursor::active());
}

TEST_F(GridExportTest, TheProgramKeepsHearingEventsWhileTheRowsAreWritten)
{
    addManyRows(2000);
    open();
    grid->setColumns(standardColumns());
    int ticks = 0;
    QTimer ticker; // as the desktop's repaints and the clock in the status bar would
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    int ticksBeforeOpening = -1;
    bool progressShown = false;
    shell::setOpenHandler([&](const QString &path) {
        // A tick count above zero here shows that events were handled while the rows were written,
        // not only after.
        ticksBeforeOpening = ticks;
        written.append(path);
        return true;
    });
    // A second slot on the same timer notes whether the progress window was ever open.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            progressShown = progressShown || window->objectName() == u"ProgressWindow";
        }
    });
    ticker.start();
    ui::exportGridToExcel(grid.get());
    ticker.stop();

    EXPECT_GT(ticksBeforeOpening, 0);
    EXPECT_TRUE(progressShown);
    ASSERT_EQ(written.size(), 1);
    // All 2000 rows reach the opened file.
    EXPECT_EQ(sheet::readFirstSheet(written.first()).rows.size(), 2000);
}
