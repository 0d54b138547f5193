#pragma once
// The register's nine reports: their templates in the program folder's report
// folder, the print queries each opens for the current contract (or all contracts),
// and the six data links RMDBDataSet1 … RMDBDataSet6 over those queries.
#include <QString>
#include <QVector>

class QWidget;

namespace polan {

namespace report {
class Report;
}

// The queries a report opens before it prints: one bit per link, RMDBDataSet1 = bit 0.
enum PrintQuery : unsigned {
    PrintContract = 1u << 0,
    PrintPayments = 1u << 1,
    PrintExecution = 1u << 2,
    PrintChanges = 1u << 3,
    PrintBreaches = 1u << 4,
    PrintClaims = 1u << 5,
    PrintAllContracts = 1u << 6, // RMDBDataSet1 with every contract of the table
};

struct ContractReport
{
    const char *caption;   // as the menu item shows it, without its shortcut letter
    const char *component; // the menu item that prints it
    const char *right;
    const char *file;       // in the program folder's report folder
    const char *masterLink; // empty: the template's bands name their links
    unsigned queries;       // PrintQuery bits
};

const QVector<ContractReport> &contractReports();
QString reportTemplatePath(const ContractReport &r);

// Whether the report lists all contracts rather than the current one.
inline bool listsAllContracts(const ContractReport &r) { return r.queries & PrintAllContracts; }

// Opens the report's queries (for the current contract of the register, or for
// all contracts) and binds the six links and the master link into the report.
// false, with nothing opened, when there is no contract to print.
bool openReportQueries(const ContractReport &r, report::Report &report);

// For designing: the six links with their tables' columns and no rows, except a
// print query that is open, which is bound as it is.
void bindDesignLinks(report::Report &report);

// Prints the report to the preview as its menu command does; `action` is the word
// in the refusals ("打印" from the menu, "预览" from the report designer window).
void previewContractReport(const ContractReport &r, const QString &action, QWidget *parent);

} // namespace polan
