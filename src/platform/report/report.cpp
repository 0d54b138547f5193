/*
 * Implements Report's template file handling and name-keyed bindings. A load keeps the path and
 * turns any error into the user message read back by loadError, which refuseUnreadable shows.
 * Bound links, column captions and object texts are looked up by name, and an unknown name gives
 * null, empty or false.
 */
#include "platform/report/report.h"

#include "platform/report/report_file.h"
#include "platform/ui/message.h"

namespace polan::report {

Report::Report() = default;
Report::~Report() = default;

bool Report::loadFromFile(const QString &path)
{
    // The path is kept even when loading fails, so save writes back to the same file.
    m_fileName = path;
    QString error;
    m_layout = loadTemplate(path, &error);
    // The message is built only for a failed load, which leaves loadError empty after success.
    m_loadError = error.isEmpty() ? QString() : unreadableTemplateMessage(path, error);
    return error.isEmpty();
}

bool Report::save(QString *error) const { return saveTemplate(m_layout, m_fileName, error); }

void Report::bind(const QString &name, const db::DataSet &dataSet)
{
    // Binding a name that is already bound replaces the earlier link.
    m_links.insert(name, std::make_shared<DataSetLink>(dataSet));
}

void Report::bind(const QString &name, std::shared_ptr<const DataLink> link) { m_links.insert(name, std::move(link)); }

QStringList Report::linkNames() const { return m_links.keys(); }

const DataLink *Report::link(const QString &name) const
{
    const auto it = m_links.constFind(name);
    return it == m_links.constEnd() ? nullptr : it->get();
}

QStringList Report::columnsOf(const QString &name) const
{
    const DataLink *l = link(name);
    return l ? l->columnNames() : QStringList();
}

void Report::setColumnCaptions(const QString &name, const QHash<QString, QString> &captions)
{
    m_captions.insert(name, captions);
}

QString Report::columnCaption(const QString &name, const QString &column) const
{
    // An unknown link or column gives an empty caption.
    return m_captions.value(name).value(column);
}

bool Report::setObjectText(const QString &objectName, const QString &text)
{
    ReportObject *object = m_layout.findObject(objectName);
    if (!object)
        return false;
    // Only the first object findObject returns for the name is changed.
    object->text = text;
    return true;
}

bool refuseUnreadable(const Report &report)
{
    if (report.loadError().isEmpty())
        return false;
    ui::messageBox(report.loadError(), QStringLiteral("提示"), ui::Icon::Warning);
    return true;
}

} // namespace polan::report
