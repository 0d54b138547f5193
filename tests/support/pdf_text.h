#pragma once
// The text of a PDF file as pdftotext (poppler-utils) reads it, pages separated
// by form feeds; empty when the file cannot be read. Its title, as pdfinfo reads it.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace polan::test {

inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) // however long a busy machine takes
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One entry per page.
inline QStringList pdfPages(const QString &path)
{
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The title in the file's properties as pdfinfo reads it; empty when it has none.
inline QString pdfTitle(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return {};
}

} // namespace polan::test
