#pragma once
// Template files: JSON of our own, UTF-8, one object per band and report object.
// A file that is missing, empty, cut, not a template, holds a band or object kind
// this program does not know or a band with one of the two keys that bind it to its
// master is refused as a whole: never half read, never guessed.
#include "platform/report/report_template.h"

namespace polan::report {

// The template in the file; empty when it cannot be read. error (when given) says why.
ReportTemplate loadTemplate(const QString &path, QString *error = nullptr);
// Writes the template through a temporary file renamed into place, so a failed
// save leaves the old template whole. false with error set when it cannot.
bool saveTemplate(const ReportTemplate &layout, const QString &path, QString *error = nullptr);

QByteArray templateToJson(const ReportTemplate &layout);
ReportTemplate templateFromJson(const QByteArray &json, QString *error = nullptr);
// false with error (Chinese, why) when json is not a whole template this program knows.
bool readTemplate(const QByteArray &json, ReportTemplate &layout, QString *error);

// The folder in the program folder keeping the delivered templates as delivered.
QString deliveredTemplateFolder();
// What a user is told about an unreadable template: the file, why, and how to get
// the delivered one back.
QString unreadableTemplateMessage(const QString &path, const QString &reason);

} // namespace polan::report
