#include "platform/report/report_output.h"

#include "platform/report/report.h"
#include "platform/report/report_render.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace polan::report {

namespace {

// Paints pages first..last (0-based) on a device that starts a new page on request.
template <typename NewPage>
void paintPages(QPainter &painter, const PreparedReport &report, int first, int last, double pixelsPerMm,
                NewPage newPage)
{
    for (int page = first; page <= last; ++page) {
        if (page > first)
            newPage();
        paintPage(painter, report, page, QPointF(0, 0), pixelsPerMm);
    }
}

} // namespace

bool printPrepared(const PreparedReport &report, QPrinter &printer)
{
    printer.setFullPage(true); // millimetres count from the paper's corner
    printer.setPageLayout(report.page.pageLayout());
    int first = 0;
    int last = report.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(0, printer.fromPage() - 1);
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    if (first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paintPages(painter, report, first, last, printer.resolution() / 25.4, [&] { printer.newPage(); });
    return painter.end();
}

bool writePdf(const PreparedReport &report, const QString &path, const QString &title)
{
    {
        // QPdfWriter says nothing when it cannot write; find out first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("珀澜合同管理系统"));
    writer.setPageLayout(report.page.pageLayout());
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // No margins: item positions count from the paper's corner.
    paintPages(painter, report, 0, qMax(0, report.pageCount() - 1), writer.resolution() / 25.4,
               [&] { writer.newPage(); });
    return painter.end();
}

bool Report::print(QPrinter &printer) const
{
    return printPrepared(prepare(), printer);
}

bool Report::exportPdf(const QString &path) const
{
    return writePdf(prepare(), path, m_title.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : m_title);
}

} // namespace polan::report
