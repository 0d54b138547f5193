#include "register/contract_reports.h"

#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"
#include "platform/shell/program_folder.h"
#include "platform/ui/message.h"

namespace polan {

namespace {
struct LinkQuery
{
    const char *link;
    db::Query TDM::*query;
    const char *table;
};
const LinkQuery kLinks[] = {
    {"RMDBDataSet1", &TDM::Uni_dqprint, "pactinfo"},
    {"RMDBDataSet2", &TDM::Uni_PrintSfkinfo, "sfkjl"},
    {"RMDBDataSet3", &TDM::Uni_PrintZxqkinfo, "htzxqk"},
    {"RMDBDataSet4", &TDM::Uni_PrintHtbginfo, "htbgqk"},
    {"RMDBDataSet5", &TDM::Uni_PrintHtwyinfo, "htwyqk"},
    {"RMDBDataSet6", &TDM::Uni_PrintHtspinfo, "htspqk"},
};

void reopen(db::Query &query, const QString &sql)
{
    query.close();
    query.setSql(sql);
    query.open();
}
} // namespace

const QVector<ContractReport> &contractReports()
{
    static const QVector<ContractReport> reports{
        {"当前合同详单", "Menu_Print_CurrentHtinfo", "htprint_dqht", "CurrentHt.rmf", "",
         PrintContract | PrintPayments | PrintExecution | PrintChanges | PrintBreaches | PrintClaims},
        {"当前合同及收付款记录", "Menu_Print_HtAndSfkinfo", "htprint_dqht_sfkjl", "CurrentHt_Sfkinfo.rmf",
         "RMDBDataSet2", PrintContract | PrintPayments},
        {"当前合同及执行情况", "Menu_Print_HtAndZxqkinfo", "htprint_dqht_zxqk", "CurrentHt_Zxqk.rmf", "RMDBDataSet3",
         PrintContract | PrintExecution},
        {"当前合同及变更情况", "Menu_Print_HtAndBginfo", "htprint_dqht_bgqk", "CurrentHt_Htbg.rmf", "RMDBDataSet4",
         PrintContract | PrintChanges},
        {"当前合同及违约情况", "Menu_Print_HtAndWyinfo", "htprint_dqht_wyqk", "CurrentHt_Htwy.rmf", "RMDBDataSet5",
         PrintContract | PrintBreaches},
        {"当前合同及索赔情况", "Menu_Print_HtAndSpinfo", "htprint_dqht_spqk", "CurrentHt_Htsp.rmf", "RMDBDataSet6",
         PrintContract | PrintClaims},
        {"合同资料列表", "Menu_Print_HtAll", "htprint_htzlinfo", "AllHtInfo.rmf", "RMDBDataSet1", PrintAllContracts},
        {"合同样式一", "Menu_Print_HtInfo_One", "htprint_htys1", "Htys1.rmf", "RMDBDataSet1", PrintContract},
        {"合同样式二", "Menu_Print_HtInfo_Two", "htprint_htys2", "Htys2.rmf", "RMDBDataSet1", PrintContract},
    };
    return reports;
}

QString reportTemplatePath(const ContractReport &r)
{
    return programFolder() + QStringLiteral("report/") + QString::fromUtf8(r.file);
}

bool openReportQueries(const ContractReport &r, report::Report &report)
{
    if (listsAllContracts(r)) {
        reopen(DM->Uni_dqprint, QStringLiteral("select * from pactinfo"));
        if (DM->Uni_dqprint.recordCount() == 0)
            return false;
    } else {
        db::Query &contracts = DM->UniQry1;
        if (!contracts.isOpen() || contracts.recordCount() == 0)
            return false;
        const QString htbh = contracts.field(QStringLiteral("htbh")).asString();
        for (int i = 0; i < 6; ++i)
            if (r.queries & (1u << i))
                reopen(DM->*kLinks[i].query, QStringLiteral("select * from ") + QLatin1String(kLinks[i].table)
                                                 + QStringLiteral(" where htbh=") + db::quoted(htbh));
    }
    for (const LinkQuery &l : kLinks)
        report.bind(QLatin1String(l.link), DM->*l.query);
    report.setMasterLink(QString::fromUtf8(r.masterLink));
    return true;
}

void bindDesignLinks(report::Report &report)
{
    for (const LinkQuery &l : kLinks) {
        const db::Query &printQuery = DM->*l.query;
        if (printQuery.isOpen()) {
            report.bind(QLatin1String(l.link), printQuery);
            continue;
        }
        db::Query columns(DM->UniCon1);
        columns.setSql(QStringLiteral("select * from ") + QLatin1String(l.table) + QStringLiteral(" where 0"));
        columns.open();
        QStringList names;
        for (int i = 0; i < columns.fieldCount(); ++i)
            names.append(columns.fieldInfo(i).name);
        report.bind(QLatin1String(l.link), std::make_shared<report::TableLink>(names, QVector<QVector<QVariant>>{}));
    }
}

void previewContractReport(const ContractReport &r, const QString &action, QWidget *parent)
{
    report::Report report;
    report.loadFromFile(reportTemplatePath(r)); // a missing template previews empty
    if (!openReportQueries(r, report)) {
        const QString text = listsAllContracts(r)
            ? QStringLiteral("没有要") + action + QStringLiteral("的合同数据！")
            : QStringLiteral("表格内没有要") + action + QStringLiteral("的当前合同信息！");
        ui::messageBox(text, QStringLiteral("提示"), ui::Icon::Information);
        return;
    }
    report.showPreview(parent);
}

} // namespace polan
