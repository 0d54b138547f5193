#pragma once
// Prepared pages onto a printer or into a PDF file.
#include "platform/report/prepared_report.h"

#include <functional>

class QPrinter;

namespace polan::report {

// Told the pages done of all after each page; false stops the output.
using PageProgress = std::function<bool(qint64 done, qint64 total)>;

// Prints the pages in the printer's ranges (all when it has none) in the report's
// page layout, each item where the preview and the PDF put it, as a job named title.
// false when the printer cannot be started, no page is asked for or progress
// stopped it (the job is then withdrawn).
bool printPrepared(const PreparedReport &report, QPrinter &printer, const QString &title, const PageProgress &progress = {});
// Whether the system has a printer to print on; tests replace the answer.
bool printerInstalled();
void setPrinterInstalledHandler(std::function<bool()> handler);
// Writes every page into a PDF file whose title (in its properties) is title; false
// when the file cannot be written or progress stopped it. The file appears only
// whole: a stop or failure leaves what was there before.
bool writePdf(const PreparedReport &report, const QString &path, const QString &title, const PageProgress &progress = {});

} // namespace polan::report
