#pragma once
// Rebuilds from a recorder's log the states a power cut can leave on the disk. A file's
// data is durable once the file was synced, a name (created, renamed, linked, removed)
// once its folder was. Of the rest a state keeps none, all, a random subset of the
// writes or all of them up to one torn at a sector boundary; and any subset of the
// names (every subset when there are few). States are taken where each sync was asked
// for, where the program announced success and at the end of the log.
#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <random>
#include <vector>

namespace polan::test {

struct RecordedCall
{
    char kind = 0;
    QString path;
    QString path2;
    qint64 offset = 0;
    QByteArray data;
};

// The calls in a recorder's log; empty with error set when it cannot be read.
std::vector<RecordedCall> readRecording(const QString &logPath, QString *error);

// One disk state: each file by its path, and the folders.
struct DiskState
{
    QMap<QString, QByteArray> files;
    QSet<QString> folders;
    bool afterMark = false; // taken after the program announced success
};

class PowerCutReplay
{
public:
    // Raises nothing: problems() lists what the log holds that cannot be replayed.
    explicit PowerCutReplay(const std::vector<RecordedCall> &calls);

    QStringList problems() const { return m_problems; }
    // The state before the first call, with everything durable.
    DiskState initial() const;
    // The state with every call on the disk.
    DiskState final() const;
    // The states at each sync, the mark and the end: for each choice of names one, and
    // with none or all of the names kept, variants: the first two keep none and all of
    // the data not durable.
    std::vector<DiskState> powerCuts(int variants, unsigned seed) const;
    // Renames, links and removals whose folder was not synced before the mark (or the
    // end, without one), as "kind path [new path]".
    QStringList namesNotSyncedByMark() const;

private:
    struct DataChange
    {
        bool truncation = false;
        qint64 offset = 0;
        QByteArray data;
    };
    struct File
    {
        QByteArray durable;
        QByteArray current;
        std::vector<DataChange> pending;
    };
    struct NameChange
    {
        char kind = 0; // 'C' create, 'D' folder, 'R' rename, 'L' link, 'U' remove
        QString path;  // empty for the link of a file made without a name
        QString path2;
        int file = -1;
        bool durable = false;
    };
    // What is on the disk right before call `at` (at == calls: after the last).
    struct Moment
    {
        std::vector<File> files;
        std::vector<NameChange> names;
        bool afterMark = false;
    };
    enum class Keep { None, All, Random };

    void play(const RecordedCall &call, Moment &moment, QMap<QString, int> &current, QSet<QString> &folders);
    // keptNames says, of the names not durable in order, which reached the disk.
    DiskState cut(const Moment &moment, const std::vector<bool> &keptNames, Keep data, std::mt19937 &random) const;
    static std::vector<std::vector<bool>> nameChoices(size_t pending, std::mt19937 &random);
    static QByteArray keptData(const File &file, Keep keep, std::mt19937 &random);

    QMap<QString, int> m_startNames;
    QSet<QString> m_startFolders;
    QSet<QString> m_anonymous; // the files made without a name, by their descriptors' paths
    std::vector<File> m_startFiles;
    std::vector<Moment> m_cuts;
    Moment m_end;
    QStringList m_problems;
};

} // namespace polan::test
