#include "app/compaction.h"

#include "app/store/maintenance.h"
#include "app/vmdata.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message.h"

namespace polan {

void compactDatabase()
{
    const QString hint = QStringLiteral("提示");
    if (ui::messageBox(QStringLiteral("确实要压缩和修复数据库文件吗？"), hint, ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
        return;
    {
        ui::BusyCursor busy;
        vacuumDatabase(DM->UniCon1);
    }
    ui::messageBox(QStringLiteral("数据库压缩和修复成功！"), hint, ui::Icon::Information);
}

} // namespace polan
