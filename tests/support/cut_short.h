#pragma once
// What a crash or a power cut leaves of a file being staged: the files that are new in
// the watched folders at the moment of the cut are kept, and put back once the program
// has gone on and cleaned up after itself as usual.
#include "platform/shell/staged_copy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>

namespace polan::test {

class CutShort
{
public:
    explicit CutShort(const QStringList &folders) : m_folders(folders), m_before(files()) {}
    ~CutShort() { setCopyFaultHook({}); }
    CutShort(const CutShort &) = delete;
    CutShort &operator=(const CutShort &) = delete;

    // The moment of the cut.
    void now()
    {
        for (const QString &path : files()) {
            QFile file(path);
            if (!m_before.contains(path) && file.open(QIODevice::ReadOnly))
                m_left.insert(path, file.readAll());
        }
    }
    // Cuts the first copy or write through the staging code's fault hook (which then
    // fails it, so that the program goes on as after a failure).
    void atTheFirstPiece()
    {
        setCopyFaultHook([this] {
            now();
            return EIO;
        });
    }
    // Puts back what the cut left; returns the paths.
    QStringList leave()
    {
        setCopyFaultHook({});
        for (auto it = m_left.cbegin(); it != m_left.cend(); ++it) {
            QFile file(it.key());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(it.value()) == it.value().size())
                << it.key().toStdString();
        }
        return m_left.keys();
    }

private:
    QSet<QString> files() const
    {
        QSet<QString> found;
        for (const QString &folder : m_folders)
            for (QDirIterator it(folder, QDir::Files | QDir::Hidden); it.hasNext();)
                found.insert(it.next());
        return found;
    }

    QStringList m_folders;
    QSet<QString> m_before;
    QMap<QString, QByteArray> m_left;
};

} // namespace polan::test
