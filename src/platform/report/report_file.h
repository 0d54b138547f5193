#pragma once
// Template files: JSON of our own, UTF-8, one object per band and report object.
// Reading never fails loudly: a missing, unreadable or malformed file gives an
// empty template (which prepares to one empty page).
#include "platform/report/report_template.h"

namespace polan::report {

// The template in the file; empty when it cannot be read. error (when given) says why.
ReportTemplate loadTemplate(const QString &path, QString *error = nullptr);
// Writes the template through a temporary file renamed into place, so a failed
// save leaves the old template whole. false with error set when it cannot.
bool saveTemplate(const ReportTemplate &layout, const QString &path, QString *error = nullptr);

QByteArray templateToJson(const ReportTemplate &layout);
ReportTemplate templateFromJson(const QByteArray &json, QString *error = nullptr);

} // namespace polan::report
