/*
 * Defines the nine contract reports and turns a definition into a report object. Six print links
 * each pair a link name with a TDM query member and a table. loadContractReport binds each link to
 * its live query. loadContractReportForDesign instead binds each link to an empty table that has
 * only its columns, captioned from the register's grids and the custom field captions. Rows come
 * from openContractPrintQueries for one contract, or from contractListRows for the list.
 */
#include "register/contract_reports.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/shell/program_folder.h"
#include "register/contract_columns.h"
#include "register/detail_tab_designs.h"
#include "register/store/custom_captions.h"
#include "register/store/print_queries.h"
#include "register/store/register_statements.h"

namespace polan {

namespace {

// The query is a pointer to a TDM member, applied to DM only at call time with ->*, so the table
// itself refers to no object.
struct PrintQuery
{
    const char *link;
    db::Query TDM::*query;
    const char *table;
};

// Each table name must match a DetailTabDesign table (or pactinfo) for columnCaptions to find
// captions; RMDBDataSet1 holds contracts and is the master link of the list and both style
// reports.
const PrintQuery kPrintQueries[] = {
    {"RMDBDataSet1", &TDM::Uni_dqprint, "pactinfo"},     {"RMDBDataSet2", &TDM::Uni_PrintSfkinfo, "sfkjl"},
    {"RMDBDataSet3", &TDM::Uni_PrintZxqkinfo, "htzxqk"}, {"RMDBDataSet4", &TDM::Uni_PrintHtbginfo, "htbgqk"},
    {"RMDBDataSet5", &TDM::Uni_PrintHtwyinfo, "htwyqk"}, {"RMDBDataSet6", &TDM::Uni_PrintHtspinfo, "htspqk"},
};

} // namespace

const QVector<ContractReportDef> &contractReports()
{
    using R = ContractReport;
    // Built once on first call and never changed, so references handed out by contractReportDef()
    // stay valid. The fields follow ContractReportDef: report, caption, command, right, template,
    // component, master link; Current has an empty master link.
    static const QVector<ContractReportDef> defs{
        {R::Current, "当前合同详单", "Menu_Print_CurrentHtinfo", "htprint_dqht", "CurrentHt.rmf", "RMReport1", ""},
        {R::Payments, "当前合同及收付款记录", "Menu_Print_HtAndSfkinfo", "htprint_dqht_sfkjl", "CurrentHt_Sfkinfo.rmf",
         "RMReport2_Sfkjl", "RMDBDataSet2"},
        {R::Execution, "当前合同及执行情况", "Menu_Print_HtAndZxqkinfo", "htprint_dqht_zxqk", "CurrentHt_Zxqk.rmf",
         "RMReport3_Zxqk", "RMDBDataSet3"},
        {R::Changes, "当前合同及变更情况", "Menu_Print_HtAndBginfo", "htprint_dqht_bgqk", "CurrentHt_Htbg.rmf",
         "RMReport4_Bgqk", "RMDBDataSet4"},
        {R::Breaches, "当前合同及违约情况", "Menu_Print_HtAndWyinfo", "htprint_dqht_wyqk", "CurrentHt_Htwy.rmf",
         "RMReport5_Htwy", "RMDBDataSet5"},
        {R::Claims, "当前合同及索赔情况", "Menu_Print_HtAndSpinfo", "htprint_dqht_spqk", "CurrentHt_Htsp.rmf",
         "RMReport6_Htsp", "RMDBDataSet6"},
        {R::AllContracts, "合同资料列表", "Menu_Print_HtAll", "htprint_htzlinfo", "AllHtInfo.rmf", "RMReport_Htinfo",
         "RMDBDataSet1"},
        {R::StyleOne, "合同样式一", "Menu_Print_HtInfo_One", "htprint_htys1", "Htys1.rmf", "RMReport_Htys1", "RMDBDataSet1"},
        {R::StyleTwo, "合同样式二", "Menu_Print_HtInfo_Two", "htprint_htys2", "Htys2.rmf", "RMReport_Htys2", "RMDBDataSet1"},
    };
    return defs;
}

const ContractReportDef &contractReportDef(ContractReport report)
{
    for (const ContractReportDef &def : contractReports())
        if (def.report == report)
            return def;
    // All nine enum values appear in the table, so this fallback to Current is reached only for a
    // value outside the enum.
    return contractReports().first();
}

QString contractTemplatePath(const ContractReportDef &def)
{
    // The folder is joined without a separator, so programFolder() must end with one; for
    // CurrentHt.rmf this gives programFolder() + "report/CurrentHt.rmf".
    return programFolder() + QStringLiteral("report/") + QLatin1String(def.templateFile);
}

void openContractPrintQueries(const QString &htbh)
{
    // All six queries are opened for whichever single-contract report is printed.
    for (const PrintQuery &q : kPrintQueries)
        openContractRows(DM->*q.query, QLatin1String(q.table), htbh);
}

const db::DataSet &contractListRows()
{
    // The same rows read a second time would only double the memory and the wait.
    if (DM->UniQry1.isOpen() && DM->UniQry1.sqlText() == allContractsStatement())
        return DM->UniQry1;
    // Uni_dqprint is the query RMDBDataSet1 reads for a single contract; here it is opened on
    // every contract instead.
    openEveryContract(DM->Uni_dqprint);
    return DM->Uni_dqprint;
}

namespace {

// The template read again from its file, with its master link and title.
std::unique_ptr<report::Report> readTemplate(const ContractReportDef &def)
{
    auto r = std::make_unique<report::Report>();
    r->loadFromFile(contractTemplatePath(def)); // a missing template previews empty
    // Set even when empty, as for Current.
    r->setMasterLink(QLatin1String(def.masterLink));
    r->setTitle(QString::fromUtf8(def.caption));
    return r;
}

} // namespace

namespace {

// The two fixed entries go in first, so a grid column named id or htbh replaces them with its own
// title; titles are trimmed because tab and grid captions may carry padding.
QHash<QString, QString> titlesOf(const QVector<ui::GridColumn> &columns)
{
    // Every table's key and the contract number that ties a record to its contract,
    // though a grid may not show them.
    QHash<QString, QString> titles{{QStringLiteral("id"), QStringLiteral("记录ID")},
                                   {QStringLiteral("htbh"), QStringLiteral("合同编号")}};
    for (const ui::GridColumn &c : columns)
        titles.insert(c.field, c.title.trimmed());
    return titles;
}

// What the register's grids call the table's columns; the custom fields by the
// captions the user gave them.
QHash<QString, QString> columnCaptions(const QString &table)
{
    if (table == QLatin1String("pactinfo")) {
        QHash<QString, QString> captions = titlesOf(contractGridColumns());
        // Inserted after the grid titles, so a user's caption wins for a field the grid also
        // names.
        captions.insert(customFieldCaptions(DM->UniCon1));
        return captions;
    }
    for (const DetailTabDesign &tab : detailTabDesigns())
        if (tab.table == table)
            return titlesOf(tab.columns);
    // A table with no grid design gets no captions and keeps its field names in the chooser.
    return {};
}

} // namespace

std::unique_ptr<report::Report> loadContractReportForDesign(const ContractReportDef &def)
{
    std::unique_ptr<report::Report> r = readTemplate(def);
    for (const PrintQuery &q : kPrintQueries) {
        const QString link = QLatin1String(q.link);
        const QString table = QLatin1String(q.table);
        // Columns are read from the database through DM->UniCon1, and the row vector is empty, so
        // designing never opens a print query.
        r->bind(link, std::make_shared<report::TableLink>(tableColumns(DM->UniCon1, table), QVector<QVector<QVariant>>{}));
        r->setColumnCaptions(link, columnCaptions(table));
    }
    return r;
}

std::unique_ptr<report::Report> loadContractReport(const ContractReportDef &def)
{
    std::unique_ptr<report::Report> r = readTemplate(def);
    // The query objects themselves are bound, so the report shows whatever rows they were last
    // opened on.
    for (const PrintQuery &q : kPrintQueries)
        r->bind(QLatin1String(q.link), DM->*q.query);
    return r;
}

} // namespace polan
