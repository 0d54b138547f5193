// Prints "合同资料列表" for 100,000 contracts in a copy of the delivered database and
// sets each figure beside a raw counterpart measured in the same run:
//   first page: the menu command up to the preview showing its first page, beside the
//               register loading the same rows into its grid;
//   preparation: both passes of the report, beside drawing the same texts and cell
//               frames straight onto pages (QPicture) with QPainter;
//   memory: the prepared pages beside the loaded rows (bytes in use on the heap).
// Times are the best of three runs, as other work on the machine only adds to them.
//
//   build/bench/report_bench [contracts]
#include "bench_start.h"
#include "contracts_folder.h"
#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/report/report_preview.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "register/contract_print.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <malloc.h>

using namespace polan;

namespace {

double milliseconds(const std::function<void()> &work)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = timer.nsecsElapsed() / 1e6;
        best = run == 0 ? ms : qMin(best, ms);
    }
    return best;
}

void compare(const char *name, double program, double raw, const char *unit = "ms")
{
    std::printf("%s: program %.1f %s, raw %.1f %s, ratio %.2f\n", name, program, unit, raw, unit, program / raw);
}

qint64 heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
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

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int contracts = countArgument(argc, argv);

    QTemporaryDir folder;
    TDM dm;
    if (!openContractsFolder(folder, dm))
        return 1;
    insertContracts(dm, contracts);
    CurrentOperator = QStringLiteral("系统管理员");

    // Memory first, while the heap holds nothing of the rows yet.
    qint64 before = heapBytes();
    contractListRows();
    const qint64 rowBytes = heapBytes() - before;
    std::unique_ptr<report::Report> r = loadContractReport(contractReportDef(ContractReport::AllContracts));
    before = heapBytes();
    report::PreparedReport prepared = r->prepare();
    const qint64 pageBytes = heapBytes() - before;
    compare("memory of the pages beside the loaded rows", pageBytes / 1048576.0, rowBytes / 1048576.0, "MiB");
    r.reset();
    dm.Uni_dqprint.close();

    // The register: the same rows into the contract grid.
    ui::DataGrid grid;
    grid.resize(1200, 700);
    const double registerMs = milliseconds([&] {
        grid.setDataSet(nullptr);
        dm.UniQry1.close();
        dm.UniQry1.setSql(QStringLiteral("select * from pactinfo"));
        dm.UniQry1.open();
        grid.setDataSet(&dm.UniQry1);
        grid.show();
        grid.grab();
    });
    grid.setDataSet(nullptr);
    dm.UniQry1.close();

    // The menu command up to the preview's first page on screen.
    int previewPages = 0;
    ui::setModalHandler([&](QDialog *d) {
        d->show();
        d->grab();
        previewPages = static_cast<report::ReportPreview *>(d)->prepared().pageCount();
        return 0;
    });
    const double firstPageMs = milliseconds(
        [&] { previewContractReport(ContractReport::AllContracts, PrintFrom::Menu, nullptr); });
    ui::setModalHandler({});
    compare("first page of 合同资料列表", firstPageMs, registerMs);

    // Preparation, on the rows the command left loaded.
    r = loadContractReport(contractReportDef(ContractReport::AllContracts));
    const double prepareMs = milliseconds([&] { prepared = r->prepare(); });
    std::vector<QPicture> rawPages;
    int rawCount = 0;
    const double rawMs = milliseconds([&] {
        rawPages.clear();
        rawCount = drawRaw(dm.Uni_dqprint, r->layout(), rawPages);
    });
    compare("two-pass preparation", prepareMs, rawMs);
    std::printf("contracts %d, pages %d (preview %d, raw %d), drawing lists %.1f MiB\n", dm.Uni_dqprint.recordCount(),
                prepared.pageCount(), previewPages, rawCount, prepared.memoryBytes() / 1048576.0);
    DM = nullptr;
    return 0;
}
