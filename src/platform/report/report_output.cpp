#include "platform/report/report_output.h"

#include "platform/report/pdf_rare_text.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "platform/shell/staged_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <numeric>

namespace polan::report {

namespace {

// Paints the pages (0-based, in order) on a device that starts a new page on
// request; false when progress stopped it.
template <typename NewPage> bool paintPages(QPainter &painter, const PreparedReport &report, const QVector<int> &pages,
                                            double pixelsPerMm, NewPage newPage, const PageProgress &progress)
{
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            newPage();
        paintPage(painter, report, pages.at(i), QPointF(0, 0), pixelsPerMm);
        if (progress && !progress(i + 1, pages.size()))
            return false;
    }
    return true;
}

QVector<int> allPages(const PreparedReport &report)
{
    QVector<int> pages(qMax(1, report.pageCount()));
    std::iota(pages.begin(), pages.end(), 0);
    return pages;
}

// The pages the printer asks for, as the user typed them ("1,4", "2-3"): all when
// it asks for no range, those of the report when the range goes beyond it.
QVector<int> requestedPages(const PreparedReport &report, const QPrinter &printer)
{
    if (printer.printRange() != QPrinter::PageRange || printer.pageRanges().isEmpty())
        return allPages(report);
    QVector<int> pages;
    for (const QPageRanges::Range &range : printer.pageRanges().toRangeList())
        for (int page = qMax(1, range.from); page <= qMin(range.to, report.pageCount()); ++page)
            pages.append(page - 1);
    return pages;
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
    if (updated.size() != pdf.size())
        writeFileReplacing(path, [&updated](QIODevice &file) { return file.write(updated) == updated.size(); });
}

} // namespace

bool printPrepared(const PreparedReport &report, QPrinter &printer, const QString &title, const PageProgress &progress)
{
    // Paper and orientation first, then full page: item positions count from the
    // paper's corner, as on the screen and in a PDF (margins are already in them).
    printer.setPageLayout(report.page.pageLayout());
    printer.setFullPage(true);
    printer.setDocName(title); // the job's name in the print queue, a PDF file's title
    const QVector<int> pages = requestedPages(report, printer);
    if (pages.isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    if (!paintPages(
            painter, report, pages, printer.resolution() / 25.4, [&] { printer.newPage(); }, progress)) {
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

namespace {
std::function<bool()> &printerInstalledHandler()
{
    static std::function<bool()> handler;
    return handler;
}
} // namespace

bool printerInstalled()
{
    return printerInstalledHandler() ? printerInstalledHandler()() : !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setPrinterInstalledHandler(std::function<bool()> handler) { printerInstalledHandler() = std::move(handler); }

bool writePdf(const PreparedReport &report, const QString &path, const QString &title, const PageProgress &progress)
{
    const bool written = writeFileReplacing(path, [&](QIODevice &file) {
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
            painter, report, allPages(report), writer.resolution() / 25.4, [&] { writer.newPage(); }, progress);
        return painter.end() && whole;
    });
    if (written)
        addRareText(report, path);
    return written;
}

QString Report::documentTitle() const { return m_title.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : m_title; }

bool Report::exportPdf(const QString &path) const
{
    const std::optional<PreparedReport> prepared = prepare(nullptr);
    return prepared && writePdf(*prepared, path, documentTitle());
}

} // namespace polan::report
