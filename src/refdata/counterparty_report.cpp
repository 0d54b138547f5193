/*
 * Builds a fresh report on each call, filled from the given list; the caller owns it.
 */
#include "refdata/counterparty_report.h"

#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/shell/program_folder.h"

namespace polan {

std::unique_ptr<report::Report> counterpartyReport(const db::DataSet &list)
{
    auto r = std::make_unique<report::Report>();
    // The template is read from the program folder each time, so edits to the file show at the
    // next print.
    r->loadFromFile(programFolder() + QStringLiteral("report/wldwzl.rmf"));
    // A template without the memo prints without the count.
    r->setObjectText(QStringLiteral("Meo_hj"), QStringLiteral("往来单位数量合计：%1").arg(list.recordCount()));
    r->bind(QStringLiteral("RMDBDataSet1"), list);
    r->setMasterLink(QStringLiteral("RMDBDataSet1"));
    r->setTitle(QStringLiteral("往来单位资料"));
    return r;
}

} // namespace polan
