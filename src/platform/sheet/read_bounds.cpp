#include "platform/error.h"
#include "platform/sheet/workbook_formats.h"

namespace polan::sheet {

void ProgressMeter::report(qint64 done)
{
    m_done = done;
    if (m_progress && !m_progress(m_done, m_total))
        throw ReadStopped();
}

MemoryBudget::MemoryBudget(const QString &path, qint64 fileSize)
    : m_path(path), m_limit(FreeBytes + BytesPerFileByte * fileSize)
{
}

void MemoryBudget::refuse(const QString &where) const
{
    throw Error(QStringLiteral("文件“%1”读到%2时，它的内容已要占用%3 MB以上的内存，远多于一个这样大小的工作簿所需，"
                               "无法导入。请在EXCEL中删除多余的内容，或打开它另存一份后再导入。")
                    .arg(m_path, where)
                    .arg(m_limit >> 20));
}

} // namespace polan::sheet
