#include "platform/report/report_output.h"

#include "platform/report/pdf_rare_text.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace polan::report {

namespace {

// Paints pages first..last (0-based) on a device that starts a new page on request;
// false when progress stopped it.
template <typename NewPage> bool paintPages(QPainter &painter, const PreparedReport &report, int first, int last,
                                            double pixelsPerMm, NewPage newPage, const PageProgress &progress)
{
    for (int page = first; page <= last; ++page) {
        if (page > first)
            newPage();
        paintPage(painter, report, page, QPointF(0, 0), pixelsPerMm);
        if (progress && !progress(page - first + 1, last - first + 1))
            return false;
    }
    return true;
}

// The PDF file with the text of its rare characters added; left as it is when it has
// none or cannot be rewritten (it prints the same either way).
void addRareText(const PreparedReport &report, const QString &path)
{
    const QVector<RareGlyph> rare = rareGlyphs(report);
    QFile written(path);
    if (rare.isEmpty() || !written.open(QIODevice::ReadOnly))
        return;
    const QByteArray pdf = written.readAll();
    written.close();
    const QByteArray updated = withRareText(pdf, rare);
    QSaveFile file(path);
    if (updated.size() != pdf.size() && file.open(QIODevice::WriteOnly) && file.write(updated) == updated.size())
        file.commit();
}

} // namespace

bool printPrepared(const PreparedReport &report, QPrinter &printer, const PageProgress &progress)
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
    if (!paintPages(
            painter, report, first, last, printer.resolution() / 25.4, [&] { printer.newPage(); }, progress)) {
        printer.abort();
        return false;
    }
    if (!painter.end())
        return false;
    // The print dialog's "print to file" writes a PDF through Qt's own writer.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        addRareText(report, printer.outputFileName());
    return true;
}

bool writePdf(const PreparedReport &report, const QString &path, const QString &title, const PageProgress &progress)
{
    // Written beside the file and put in its place when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("珀澜合同管理系统"));
    writer.setPageLayout(report.page.pageLayout());
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // No margins: item positions count from the paper's corner.
    const bool whole = paintPages(
        painter, report, 0, qMax(0, report.pageCount() - 1), writer.resolution() / 25.4, [&] { writer.newPage(); }, progress);
    if (!painter.end() || !whole || !file.commit())
        return false;
    addRareText(report, path);
    return true;
}

QString Report::documentTitle() const { return m_title.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : m_title; }

bool Report::print(QPrinter &printer) const { return printPrepared(prepare(), printer); }

bool Report::exportPdf(const QString &path) const { return writePdf(prepare(), path, documentTitle()); }

} // namespace polan::report
