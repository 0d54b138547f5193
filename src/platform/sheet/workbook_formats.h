#pragma once
// The two file formats behind readFirstSheet. Each returns the first worksheet as a
// grid of cells, row by row from the sheet's first row; rows may differ in width.
#include "platform/sheet/workbook_reader.h"

namespace polan::sheet {

struct SheetGrid
{
    QString name;
    QVector<SheetRow> rows;
    QVector<CellRange> merged;
    QStringList formats; // what the places of FormattedNumber cells stand for
    bool date1904 = false;
};

// Raised inside a reader when its progress said stop.
struct ReadStopped
{
};

// Hands how far a reader is to its ReadProgress; raises ReadStopped when told to stop.
class ProgressMeter
{
public:
    explicit ProgressMeter(ReadProgress progress) : m_progress(std::move(progress)) {}
    void setTotal(qint64 total) { m_total = total; }
    void add(qint64 bytes) { report(m_done + bytes); }
    void report(qint64 done);

private:
    ReadProgress m_progress;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

// What a reader keeps of a workbook (its texts and cells) grows with what the file holds:
// a file may take FreeBytes and BytesPerFileByte for each of its bytes, which a packed
// file of real data never comes near; a file shaped to cost more is refused, naming
// where the reading stood.
class MemoryBudget
{
public:
    static constexpr qint64 FreeBytes = qint64(64) << 20;
    static constexpr qint64 BytesPerFileByte = 128;

    MemoryBudget(const QString &path, qint64 fileSize);
    // Counts bytes more; false past the budget.
    bool take(qint64 bytes)
    {
        m_taken += bytes;
        return m_taken <= m_limit;
    }
    // Raises polan::Error naming where the reading stood when the budget ran out.
    [[noreturn]] void refuse(const QString &where) const;
    // What a text kept costs: its characters and the string that holds them.
    static qint64 textCost(const QString &text) { return 48 + 2 * qint64(text.size()); }

private:
    QString m_path;
    qint64 m_limit;
    qint64 m_taken = 0;
};

// Collects a sheet's cells and merged ranges as a reader finds them. Only cells with a
// value take room, so the grid costs what the cells hold; a value far from all others
// would still widen its row or lengthen the sheet by every empty cell before it, so past
// a budget of such empty cells per cell held the sheet is refused, naming the far cell.
// Merged ranges take their room from the budget too.
class GridBuilder
{
public:
    GridBuilder(const QString &path, MemoryBudget &budget) : m_path(path), m_budget(budget) {}
    void put(int row, int column, const QVariant &value);
    void merge(const CellRange &range);
    SheetGrid &grid() { return m_grid; }

private:
    QString m_path;
    MemoryBudget &m_budget;
    SheetGrid m_grid;
    qint64 m_slots = 0; // the rows and the cells of every row, empty ones included
    qint64 m_cells = 0; // the cells that hold a value
};

SheetGrid readXlsGrid(const QString &path, const ReadProgress &progress = {});
SheetGrid readXlsxGrid(const QString &path, const ReadProgress &progress = {});

// What a user can do about a file that is no workbook that can be read.
extern const QString WorkbookAdvice;
// "文件“…”不是可读取的EXCEL文件：" + reason, then WorkbookAdvice on a line of its own.
QString unreadableText(const QString &path, const QString &reason);
// A workbook that is encrypted with a password: the way to import it, not a repair.
QString passwordText(const QString &path);

} // namespace polan::sheet
