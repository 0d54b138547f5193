#pragma once
// The nine contract reports: what each prints, its right, its template file in the
// program folder's report folder, and the print queries it opens (their statements in
// register/store/print_queries.h). Links only; the main window asks, refuses and shows.
#include <QString>
#include <QVector>
#include <memory>

namespace polan {

namespace db {
class DataSet;
}
namespace report {
class Report;
}

enum class ContractReport { Current, Payments, Execution, Changes, Breaches, Claims, AllContracts, StyleOne, StyleTwo };

struct ContractReportDef
{
    ContractReport report;
    const char *caption; // the designer's list: "当前合同详单" …
    const char *command; // the menu item's component
    const char *right;
    const char *templateFile; // in the report folder
    const char *component;    // the report component's name (the preview's title bar)
    const char *masterLink;   // "" for none
};

// In the menu's order.
const QVector<ContractReportDef> &contractReports();
const ContractReportDef &contractReportDef(ContractReport report);
QString contractTemplatePath(const ContractReportDef &def);

// Opens the print queries for one contract: the contract and all five record lists,
// so no link of any template keeps another contract's rows.
void openContractPrintQueries(const QString &htbh);
// The rows 合同资料列表 prints: the register's own when it holds every contract, else
// the contract print query opened on every contract of the table.
const db::DataSet &contractListRows();

// The report read from its template, with the six links bound to the print queries
// (RMDBDataSet1 … RMDBDataSet6) and its master link set.
std::unique_ptr<report::Report> loadContractReport(const ContractReportDef &def);
// The same for designing: the six links carry their tables' columns (the field
// chooser lists them) but no rows; no print query is opened.
std::unique_ptr<report::Report> loadContractReportForDesign(const ContractReportDef &def);

} // namespace polan
