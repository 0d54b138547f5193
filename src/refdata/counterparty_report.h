#pragma once
// The counterparty list's report: the template report/wldwzl.rmf read again at every
// print, its link RMDBDataSet1 over the list's rows as the window shows them, and
// the count written into the template's memo Meo_hj.
#include <memory>

namespace polan {

namespace db {
class DataSet;
}
namespace report {
class Report;
}

std::unique_ptr<report::Report> counterpartyReport(const db::DataSet &list);

} // namespace polan
