// Prints "合同资料列表" from the main window over 100,000 contracts in a copy of the
// delivered database, on two registers: ordinary rows (names and parties of everyday
// length, most optional columns empty) and full rows (every column filled, names and
// parties of the longest kind). For each it sets beside a counterpart of the same run:
//   first page: the menu command 合同资料列表(&A) up to the preview showing its first
//               page (the list prints the rows the register holds: both preparation
//               passes and the first page drawn), beside the register's refresh
//               (刷新显示: every contract read into the grid and the grid drawn);
//   preparation: both passes of the report alone, beside one pass drawing the same
//               texts and cell frames straight onto pages (QPicture) with QPainter; not
//               the same work, a bound on what the passes could come to;
//   memory: the prepared pages beside the register's loaded rows (heap bytes in use).
// Times are medians of the runs (5 unless given); the refresh and the print take turns
// within a run, as a user refreshes and then prints.
//
//   build/bench/report_bench [contracts] [runs]
#include "app/login_form.h"
#include "bench_start.h"
#include "contracts_folder.h"
#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/report/report_preview.h"
#include "platform/ui/form.h"
#include "register/contract_reports.h"
#include "register/main.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

using namespace polan;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void compare(const char *name, double program, double other, const char *otherName = "raw", const char *unit = "ms")
{
    std::printf("  %s: program %.1f %s, %s %.1f %s, ratio %.2f\n", name, program, unit, otherName, other, unit,
                program / other);
}

qint64 heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// Contracts as an office keeps them: numbers as the program makes them (a day's
// serial of four digits), names and parties of everyday length and seldom the same
// (about 100,000 names, 2,400 parties), the optional columns mostly empty.
const char *const kOrdinaryRows
    = "printf('HT-%s-%04d', strftime('%Y%m%d', date('2021-01-01', '+' || (i / 40) || ' days')), i % 40 + 1), "
      "CASE i % 5 WHEN 0 THEN '办公楼装修工程合同' WHEN 1 THEN '服务器及网络设备采购合同' "
      "WHEN 2 THEN '年度物业管理服务合同' WHEN 3 THEN '钢材供应合同（' || (i % 3 + 1) || '期）' "
      "ELSE '合同管理软件开发合同' END || '（' || ((i * 7919) % 100003) || '号）', "
      "CASE i % 2 WHEN 0 THEN '采购' ELSE '销售' END, '付款', (i % 10000) * 125.5, '人民币', '', "
      "date('2021-01-01', '+' || (i / 40) || ' days'), date('2022-01-01', '+' || (i / 40) || ' days'), "
      "'', '', '', '', "
      "'珀澜科技有限公司', '', CASE i % 6 WHEN 0 THEN '上海华东建设工程有限公司' WHEN 1 THEN '星辰电子有限公司' "
      "WHEN 2 THEN '北京中科信息技术股份有限公司' WHEN 3 THEN '广州恒达物业管理有限公司' "
      "WHEN 4 THEN '江苏长江钢铁贸易有限公司' ELSE '杭州云启软件有限公司' END || '第' || (i % 400) || '分公司', '', "
      "CASE i % 4 WHEN 0 THEN '已完成' ELSE '执行中' END, '系统管理员', date('2021-01-01', '+' || (i / 40) || ' "
      "days'), "
      "'', ''";

// Every column filled, names and parties as long as an office writes them.
const char *const kFullRows
    = "printf('HT-%s-%04d', strftime('%Y%m%d', date('2021-01-01', '+' || (i / 40) || ' days')), i % 40 + 1), "
      "'关于珀澜科技有限公司总部办公楼三至八层整体装修改造及配套机电设备安装工程的施工合同（第' || (i % 9 + 1) || "
      "'标段）', "
      "CASE i % 2 WHEN 0 THEN '采购' ELSE '销售' END, '付款', 100000000 + (i % 10000) * 99999.99, '人民币', "
      "'银行转账', "
      "date('2021-01-01', '+' || (i / 40) || ' days'), date('2021-02-01', '+' || (i / 40) || ' days'), "
      "'行政管理部基建工程科', '张晓明', '总部办公楼三至八层的拆除、水电改造、吊顶、墙地面装饰及机电设备安装', "
      "'三至八层办公区的拆除、水电改造、吊顶与墙面装饰、地面铺装、消防及弱电系统改造，工期二百天，质保两年。', "
      "'上海华东建设工程集团股份有限公司第三工程分公司', '李建国', "
      "'上海华东建设工程集团股份有限公司第三工程分公司', '王立新', '执行中', '系统管理员', "
      "date('2021-01-01', '+' || (i / 40) || ' days'), '第二季度进度款延迟支付，已协商于下月结清。', "
      "'合同原件存于档案室三号柜，电子版已上传。', '总部办公楼改造项目', '书面合同', '分期执行', "
      "'预算编号YS-2021-0087', '监理单位：上海建科工程咨询有限公司', '资金来源：自有资金', "
      "'审批文号：珀澜基建〔2021〕12号', "
      "'履约保证金：合同金额的百分之五', '质保金：合同金额的百分之三', '/合同/2021/总部办公楼装修施工合同.pdf', "
      "'档案室三号柜第二层', '陈晓燕', '系统管理员', date('2021-03-01', '+' || (i / 40) || ' days')";

const char *const kColumns = "htbh, htmc, htfl, sfklx, htje, money_type, jsfs, htqdrq, end_date, zrbm, zrr, htbd, "
                             "htzynr, htjf, htjf_fzr, htyf, htyf_fzr, htzt, lrr, htlrrq, htycqk, bz";
const char *const kFullColumnsBeyond = ", ssxm, htxs, htzxfs, zdy1, zdy2, zdy3, zdy4, zdy5, zdy6, dzhtlj, swhtwz, "
                                       "ywy, xgr, htxgrq";

void insertRows(TDM &dm, int contracts, const char *values)
{
    db::TransactionGuard transaction(dm.UniCon1);
    dm.UniCon1.execute(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 1, '销售')"));
    dm.UniCon1.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO pactinfo (%2%3) SELECT %4 FROM n")
                           .arg(contracts)
                           .arg(QString::fromUtf8(kColumns),
                                values == kFullRows ? QString::fromUtf8(kFullColumnsBeyond) : QString(),
                                QString::fromUtf8(values)));
    transaction.commit();
}

// The list's texts drawn straight onto pages: one row of framed cells per contract,
// a new page when the page is full, values formatted as the template does.
int drawRaw(const db::DataSet &rows, const report::ReportTemplate &layout, std::vector<QPicture> &pages)
{
    const report::Band *rowBand = nullptr;
    for (const report::Band &b : layout.bands)
        if (b.kind == report::BandKind::MasterData)
            rowBand = &b;
    struct Column
    {
        QRectF rect;
        int field;
        QString format;
        int flags;
    };
    QVector<Column> columns;
    for (const report::ReportObject &o : rowBand->objects) {
        const QVector<report::ExpressionPart> parts = report::parseExpression(o.text);
        const int field = parts.size() == 1 && parts[0].kind == report::ExpressionPart::Field
                              ? rows.fieldIndex(parts[0].column)
                              : -1;
        columns.append({o.geometry, field, o.format, int(o.style.alignment)});
    }
    // The same room for rows as the report leaves between its page head and foot.
    double head = 0;
    double foot = 0;
    for (const report::Band &b : layout.bands) {
        if (b.kind == report::BandKind::PageHeader)
            head += b.height;
        if (b.kind == report::BandKind::PageFooter)
            foot += b.height;
    }
    const QRectF content = layout.page.contentRectMm().adjusted(0, head, 0, -foot);
    const double scale = 600 / 25.4; // device pixels a millimetre, as the PDF writer uses
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSizeF(9);
    QPainter painter;
    double y = content.bottom();
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (y + rowBand->height > content.bottom()) {
            if (painter.isActive())
                painter.end();
            pages.emplace_back();
            painter.begin(&pages.back());
            painter.setFont(font);
            y = content.top();
        }
        for (const Column &c : columns) {
            const QRectF r((content.left() + c.rect.x()) * scale, (y + c.rect.y()) * scale, c.rect.width() * scale,
                           c.rect.height() * scale);
            painter.drawRect(r);
            const QString text = c.field < 0 ? QString::number(row + 1)
                                             : report::formatValue(rows.value(row, c.field), c.format);
            painter.drawText(r, c.flags, text);
        }
        y += rowBand->height;
    }
    if (painter.isActive())
        painter.end();
    return int(pages.size());
}

// One register: the main window logged in on it, then the runs.
void measure(const char *name, const char *rows, int contracts, int runs)
{
    QTemporaryDir folder;
    TDM dm;
    if (!openContractsFolder(folder, dm))
        return;
    insertRows(dm, contracts, rows);
    int previewPages = 0;
    ui::setModalHandler([&previewPages](QDialog *d) {
        d->show();
        if (auto *login = qobject_cast<LoginForm *>(d)) {
            login->findChild<QLineEdit *>(QStringLiteral("PasswordEdt"))->setText(QStringLiteral("857"));
            login->findChild<QPushButton *>(QStringLiteral("SureBtn"))->click();
            return d->result();
        }
        d->grab(); // the first page drawn
        previewPages = static_cast<report::ReportPreview *>(d)->prepared().pageCount();
        return 0;
    });
    TfrmMain main;
    main.show();
    QAction *refresh = main.findChild<QAction *>(QStringLiteral("pop_Refresh"));

    std::vector<double> refreshMs, firstPageMs;
    for (int run = 0; run < runs; ++run) {
        refreshMs.push_back(milliseconds([&] {
            refresh->trigger();
            main.grab();
        }));
        firstPageMs.push_back(milliseconds([&] { main.runCommand(QStringLiteral("Menu_Print_HtAll")); }));
    }
    std::printf("%s, %d contracts, %d pages:\n", name, dm.UniQry1.recordCount(), previewPages);
    compare("first page of 合同资料列表", median(firstPageMs), median(refreshMs), "register refresh");

    // Preparation alone, on the rows the register holds.
    std::unique_ptr<report::Report> r = loadContractReport(contractReportDef(ContractReport::AllContracts));
    r->bind(QStringLiteral("RMDBDataSet1"), contractListRows());
    report::PreparedReport prepared;
    std::vector<double> prepareMs, rawMs;
    for (int run = 0; run < runs; ++run) {
        prepareMs.push_back(milliseconds([&] { prepared = r->prepare(); }));
        std::vector<QPicture> rawPages;
        rawMs.push_back(milliseconds([&] { drawRaw(dm.UniQry1, r->layout(), rawPages); }));
    }
    compare("two-pass preparation beside one drawing pass", median(prepareMs), median(rawMs), "raw drawing");

    // Memory: the pages prepared once more, the rows read once more.
    prepared = {};
    qint64 before = heapBytes();
    prepared = r->prepare();
    const qint64 pageBytes = heapBytes() - before;
    before = heapBytes();
    dm.UniQry1.close();
    const qint64 rowBytes = before - heapBytes();
    compare("memory of the prepared pages", pageBytes / 1048576.0, rowBytes / 1048576.0, "loaded rows", "MiB");
    ui::setModalHandler({});
    DM = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int contracts = countArgument(argc, argv);
    const int runs = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    measure("ordinary rows", kOrdinaryRows, contracts, runs);
    measure("full rows", kFullRows, contracts, runs);
    return 0;
}
