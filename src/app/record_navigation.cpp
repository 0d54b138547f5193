#include "app/record_navigation.h"

#include "platform/db/dataset.h"
#include "platform/ui/message.h"

namespace polan {

bool stepRecord(db::DataSet &records, RecordStep step)
{
    switch (step) {
    case RecordStep::First:
        records.first();
        return true;
    case RecordStep::Last:
        records.last();
        return true;
    case RecordStep::Prior:
        records.prior();
        if (!records.bof())
            return true;
        ui::messageBox(QStringLiteral("已经到第一条数据记录！"), QStringLiteral("提示"), ui::Icon::Information);
        return false;
    case RecordStep::Next:
        records.next();
        if (!records.eof())
            return true;
        ui::messageBox(QStringLiteral("已经到最后一条数据记录！"), QStringLiteral("提示"), ui::Icon::Information);
        return false;
    }
    return false;
}

} // namespace polan
