#pragma once
// Prepared pages onto a printer or into a PDF file.
#include "platform/report/prepared_report.h"

class QPrinter;

namespace polan::report {

// Prints the pages in the printer's range (all when it has none), in the report's
// page layout. false when the printer cannot be started.
bool printPrepared(const PreparedReport &report, QPrinter &printer);
// Writes every page into a PDF file; false when the file cannot be written.
bool writePdf(const PreparedReport &report, const QString &path, const QString &title = QString());

} // namespace polan::report
