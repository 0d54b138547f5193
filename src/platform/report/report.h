#pragma once
// A report: a template read from its file, data links bound by name, and what a
// program does with it — prepare (two passes, so page counts are right on every
// page), preview modally, print, export to PDF, and save the template (designer).
//
//   report::Report r;
//   r.loadFromFile(folder + "report/List.rmf");
//   r.bind("RMDBDataSet1", query);   // a db::DataSet, read through its loaded rows
//   r.setMasterLink("RMDBDataSet1");
//   r.showPreview(this);
#include "platform/report/data_link.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_template.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace polan::db {
class DataSet;
}

namespace polan::report {

class Report
{
public:
    Report();
    ~Report();
    // Copies share the bound links (the preview keeps its own copy to re-prepare).
    Report(const Report &) = default;
    Report &operator=(const Report &) = default;

    // Reads the template again from the file. A missing or unreadable file leaves an
    // empty template and returns false; loadError() then says so to the user.
    bool loadFromFile(const QString &path);
    // Empty after a good load; else the Chinese message naming the file, why it cannot
    // be read and where the delivered template is (see refuseUnreadable).
    QString loadError() const { return m_loadError; }
    QString fileName() const { return m_fileName; }
    // Writes the current template to the file it was loaded from.
    bool save(QString *error = nullptr) const;

    // Shown in the preview's title bar and written into PDF files.
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    // The title a PDF carries: the report's, or its template file's name without one.
    QString documentTitle() const;

    ReportTemplate &layout() { return m_layout; }
    const ReportTemplate &layout() const { return m_layout; }
    void setLayout(const ReportTemplate &layout) { m_layout = layout; }

    // Binds a link name to a data set (kept by reference) or to any link.
    void bind(const QString &name, const db::DataSet &dataSet);
    void bind(const QString &name, std::shared_ptr<const DataLink> link);
    QStringList linkNames() const;
    const DataLink *link(const QString &name) const;
    // The column names of a bound link (the designer's field chooser).
    QStringList columnsOf(const QString &name) const;
    // The captions a user knows a link's columns by (the field chooser shows them
    // beside the names); a column without one has an empty caption.
    void setColumnCaptions(const QString &name, const QHash<QString, QString> &captions);
    QString columnCaption(const QString &name, const QString &column) const;
    // The link a master data band without a link of its own repeats for.
    void setMasterLink(const QString &name) { m_masterLink = name; }
    QString masterLink() const { return m_masterLink; }

    // Replaces the text of the named object (e.g. a memo the program fills in);
    // false when the template has no such object.
    bool setObjectText(const QString &objectName, const QString &text);

    // Empty, or the band and key of a detail band's relation that names no field of
    // the data bound to it (see unknownRelationKey), which would print under each
    // master row no detail, or all of them.
    QString unknownRelationKey() const;

    // Two passes: the first lays out and counts the pages, the second draws them. No
    // pages when a band fits on no page or a relation names no field (see below).
    PreparedReport prepare() const;
    // The same, telling progress the master rows done of both passes' after each and
    // asking it again at each new page; when progress answers false it stops and gives
    // nothing. It gives nothing either when a band cannot place one line even on an
    // empty page, with error (when given) the Chinese message naming the band, nor
    // when a relation names no field of the bound data, with the damaged-template
    // message (refuseUnreadable's) naming the band and the key.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    std::optional<PreparedReport> prepare(const Progress &progress, QString *error = nullptr) const;

    // Prepares and shows the modal preview (zoom, find, page set-up, print, PDF).
    void showPreview(QWidget *parent = nullptr) const;
    // Prepares and writes a PDF; false when the report cannot be prepared or the file written.
    bool exportPdf(const QString &path) const;

private:
    ReportTemplate m_layout;
    QString m_fileName;
    QString m_loadError;
    QString m_title;
    QString m_masterLink;
    QMap<QString, std::shared_ptr<const DataLink>> m_links;
    QHash<QString, QHash<QString, QString>> m_captions; // by link, then column
};

// Shows the report's load error, if any, and returns true when it did: a print or a
// design of an unreadable template stops there instead of showing a blank page.
bool refuseUnreadable(const Report &report);

} // namespace polan::report
