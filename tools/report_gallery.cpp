// Prints every delivered report template over a register into one PDF per template,
// named after the template file (CurrentHt.rmf -> CurrentHt.pdf), through the
// program's own print queries, preparation and PDF output: the contract prints for
// the register's first contract in number order, the contract list over all of them,
// the statistics' lists over all their rows and the counterparty list over every
// counterparty. For looking at prints; not part of the program. Each PDF's line tells
// the seconds it took and the process's peak memory so far.
//   report_gallery DATABASE OUTPUT_FOLDER
#include "app/vmdata.h"
#include "platform/report/report.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/message.h"
#include "refdata/counterparty_report.h"
#include "refdata/store/counterparty_query.h"
#include "register/contract_reports.h"
#include "stats/payment_details.h"
#include "stats/payment_summaries.h"
#include "stats/record_queries.h"
#include "stats/result_query.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace polan;

namespace {

QString output;
int failures = 0;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The time is the PDF's alone: preparing and writing it, not loading the template or rows.
void write(const report::Report &r, const QString &templateFile)
{
    const QString pdf = output + QLatin1Char('/') + QFileInfo(templateFile).completeBaseName() + QStringLiteral(".pdf");
    QElapsedTimer clock;
    clock.start();
    if (!r.loadError().isEmpty() || !r.exportPdf(pdf)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(templateFile), qPrintable(r.loadError()));
        ++failures;
        return;
    }
    std::printf("%s  %.2f s  peak %.0f MB\n", qPrintable(pdf), clock.elapsed() / 1000.0, peakMegabytes());
}

void printContracts()
{
    db::Query first(DM->UniCon1);
    first.setSql(QStringLiteral("select htbh from pactinfo order by htbh limit 1"));
    first.open();
    const QString htbh = first.recordCount() == 0 ? QString() : first.field(QStringLiteral("htbh")).asString();
    for (const ContractReportDef &def : contractReports()) {
        const bool list = def.report == ContractReport::AllContracts;
        if (!list)
            openContractPrintQueries(htbh);
        std::unique_ptr<report::Report> r = loadContractReport(def);
        if (list)
            r->bind(QLatin1String(def.masterLink), contractListRows());
        write(*r, QLatin1String(def.templateFile));
    }
}

void printStatistics()
{
    QVector<const stats::ResultWindowMember *> members{&stats::paymentDetailMember()};
    for (auto s : {stats::PaymentSummary::ByContract, stats::PaymentSummary::ByParty, stats::PaymentSummary::BySalesperson})
        members.append(&stats::paymentSummaryMember(s));
    for (auto q : {stats::RecordQuery::Execution, stats::RecordQuery::Change, stats::RecordQuery::Breach,
                   stats::RecordQuery::Claim})
        members.append(&stats::recordQueryMember(q));
    for (const stats::ResultWindowMember *m : members) {
        stats::loadResultQuery(m->statement(stats::ResultLoad::All, QString()), m->moneyUnitColumns);
        report::Report r;
        r.loadFromFile(programFolder() + QStringLiteral("report/") + m->reportFile);
        r.bind(QStringLiteral("RMDBDataSet1"), DM->UniQuery);
        r.setMasterLink(QStringLiteral("RMDBDataSet1"));
        r.setTitle(m->caption);
        write(r, m->reportFile);
    }
}

void printCounterparties()
{
    db::Query &list = DM->UniQuery7;
    list.close();
    list.setSql(counterpartyListSql());
    list.open();
    write(*counterpartyReport(list), QStringLiteral("wldwzl.rmf"));
}

// A scratch program folder: the built one's templates, the engine, and the register.
bool preparedFolder(const QTemporaryDir &folder, const QString &database)
{
    const QString built = QStringLiteral(POLAN_PROGRAM_DIR "/");
    QDir(folder.path()).mkpath(QStringLiteral("report"));
    for (const QString &name : QDir(built + QStringLiteral("report")).entryList({QStringLiteral("*.rmf")}))
        QFile::copy(built + QStringLiteral("report/") + name, folder.filePath(QStringLiteral("report/") + name));
    QFile::link(built + QStringLiteral("vm_data.so"), folder.filePath(QStringLiteral("vm_data.so")));
    setProgramFolder(folder.path());
    return QFile::copy(database, folder.filePath(DatabaseFileName));
}

ui::Button printMessage(const ui::Message &m)
{
    std::fprintf(stderr, "%s\n", qPrintable(m.text));
    return ui::Ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: report_gallery DATABASE OUTPUT_FOLDER\n");
        return 2;
    }
    output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output);
    QTemporaryDir folder;
    if (!preparedFolder(folder, QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    ui::setMessageHandler(printMessage);
    TDM dataModule;
    DM = &dataModule;
    if (!dataModule.DataModuleCreate())
        return 1;
    printContracts();
    printStatistics();
    printCounterparties();
    DM = nullptr;
    return failures == 0 ? 0 : 1;
}
