/*
 * Turns a recorder's binary log into the disk states a power cut could leave behind. readRecording
 * parses the log into RecordedCall records. The PowerCutReplay constructor gathers the starting
 * folders and files, then feeds every call through play() into m_end, copying the Moment into
 * m_cuts at each sync and at the mark. A Moment keeps, for each file, its durable bytes, its
 * current bytes and the writes since its last sync, and for each name change whether its folder
 * was synced. cut() rebuilds a DiskState from a Moment by replaying the chosen name changes over
 * the starting names, taking each file's bytes from keptData().
 */
#include "power_loss/replay.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

namespace polan::test {
namespace {
// Unit used when tearing a write: only whole multiples of this many bytes of a write's data are
// kept, counted from the write's own offset.
constexpr int SectorSize = 512;

QString folderOf(const QString &path) { return QFileInfo(path).path(); }

// Applies one change to bytes in place. A truncation cuts the array to offset, or pads it with
// zeros up to offset when it is shorter. A write pads with zeros up to offset plus the data size,
// then overwrites. Example: 10 bytes, write of 4 at offset 12: 6 zeros are appended (size 16) and
// bytes 12 to 15 are replaced.
void apply(QByteArray &bytes, bool truncation, qint64 offset, const QByteArray &data)
{
    if (truncation) {
        if (offset < bytes.size())
            bytes.truncate(offset);
        else
            bytes.append(QByteArray(offset - bytes.size(), '\0'));
        return;
    }
    if (bytes.size() < offset + data.size())
        bytes.append(QByteArray(offset + data.size() - bytes.size(), '\0'));
    std::memcpy(bytes.data() + offset, data.constData(), size_t(data.size()));
}

// Fair true/false draw; every random choice in keptData and nameChoices goes through it, so one
// seed replays the same states.
bool coin(std::mt19937 &random) { return std::uniform_int_distribution<int>(0, 1)(random) == 1; }
} // namespace

// Each record is one kind byte, then path, path2, an 8-byte offset and data, each of the three
// byte fields prefixed by a 32-bit length, all read raw in host byte order. A record cut short
// anywhere empties the whole result; an empty log yields no calls and leaves error untouched.
std::vector<RecordedCall> readRecording(const QString &logPath, QString *error)
{
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    const QByteArray log = file.readAll();
    qsizetype at = 0;
    // Copies size raw bytes at the cursor into out and advances; fails without moving when fewer
    // remain.
    auto take = [&](void *out, qsizetype size) {
        if (at + size > log.size())
            return false;
        std::memcpy(out, log.constData() + at, size_t(size));
        at += size;
        return true;
    };
    // Reads a length prefix, then that many bytes. It fails when the prefix or the bytes run past
    // the end; a failed length check leaves the cursor past the prefix, but any failure aborts the
    // parse anyway.
    auto takeBytes = [&](QByteArray &out) {
        quint32 size = 0;
        if (!take(&size, sizeof size) || at + qsizetype(size) > log.size())
            return false;
        out = log.mid(at, size);
        at += size;
        return true;
    };
    std::vector<RecordedCall> calls;
    while (at < log.size()) {
        RecordedCall call;
        QByteArray path, path2;
        // The order of these reads is the record layout; the || chain stops at the first short
        // read.
        if (!take(&call.kind, 1) || !takeBytes(path) || !takeBytes(path2) || !take(&call.offset, sizeof call.offset)
            || !takeBytes(call.data)) {
            *error = QStringLiteral("the log ends inside a record");
            return {};
        }
        call.path = QFile::decodeName(path);
        call.path2 = QFile::decodeName(path2);
        calls.push_back(std::move(call));
    }
    return calls;
}

// Two passes are needed. 'F' and 'I' calls anywhere in the log describe the state before the first
// call, so they are gathered first; a starting file's data is both durable and current, with
// nothing pending. A second 'I' for the same path points the name at the newer entry.
PowerCutReplay::PowerCutReplay(const std::vector<RecordedCall> &calls)
{
    for (const RecordedCall &call : calls) {
        if (call.kind == 'F') {
            m_startFolders.insert(call.path);
        } else if (call.kind == 'I') {
            m_startNames.insert(call.path, int(m_startFiles.size()));
            m_startFiles.push_back({call.data, call.data, {}});
        }
    }
    QMap<QString, int> current = m_startNames; // the files by name, as the program sees them
    QSet<QString> folders = m_startFolders;
    // m_end starts as a copy of the starting files and grows as play() appends the files the log
    // creates.
    m_end.files = m_startFiles;
    for (const RecordedCall &call : calls)
        play(call, m_end, current, folders);
}

// Advances moment by one call. current maps the names the program sees to indexes into
// moment.files. A name change goes into moment.names, so cut() can decide later whether it reached
// the disk. Calls on a path with no known file are recorded in m_problems and otherwise skipped.
void PowerCutReplay::play(const RecordedCall &call, Moment &moment, QMap<QString, int> &current, QSet<QString> &folders)
{
    auto fileAt = [&](const QString &path) {
        const int file = current.value(path, -1);
        if (file < 0)
            m_problems.append(QString(QLatin1Char(call.kind)) + QStringLiteral(" on a file the log never made: ") + path);
        return file;
    };
    switch (call.kind) {
    case 'F':
    case 'I':
        break;
    case 'D':
        folders.insert(call.path);
        moment.names.push_back({'D', call.path, {}, -1, false});
        break;
    case 'C':
        // The new file's index is the size before the push, so it matches the entry pushed next.
        current.insert(call.path, int(moment.files.size()));
        moment.files.push_back({});
        moment.names.push_back({'C', call.path, {}, current.value(call.path), false});
        break;
    case 'A': // no name until it is linked into a folder
        current.insert(call.path, int(moment.files.size()));
        moment.files.push_back({});
        m_anonymous.insert(call.path);
        break;
    case 'W':
    case 'T':
        if (const int file = fileAt(call.path); file >= 0) {
            File &f = moment.files[size_t(file)];
            apply(f.current, call.kind == 'T', call.offset, call.data);
            f.pending.push_back({call.kind == 'T', call.offset, call.data});
        }
        break;
    case 'S':
        m_cuts.push_back(moment); // the power may go while the sync is under way
        // A folder sync makes durable every name change recorded so far whose source or target
        // lies directly in that folder. A file sync moves the file's current bytes to durable and
        // drops its pending writes.
        if (folders.contains(call.path)) {
            for (NameChange &change : moment.names)
                if ((!change.path.isEmpty() && folderOf(change.path) == call.path)
                    || (!change.path2.isEmpty() && folderOf(change.path2) == call.path))
                    change.durable = true;
        } else if (const int file = fileAt(call.path); file >= 0) {
            File &f = moment.files[size_t(file)];
            f.durable = f.current;
            f.pending.clear();
        }
        break;
    case 'R':
    case 'L':
        if (const int file = fileAt(call.path); file >= 0) {
            // A rename drops the old name; a link keeps both names on the same file index.
            if (call.kind == 'R')
                current.remove(call.path);
            current.insert(call.path2, file);
            // A file made without a name is linked from an empty source, which cut() accepts
            // without checking a name.
            const QString from = m_anonymous.contains(call.path) ? QString() : call.path;
            moment.names.push_back({call.kind, from, call.path2, file, false});
        }
        break;
    case 'U':
        // The path is removed as a folder when it is one, otherwise as a file name.
        if (!folders.remove(call.path))
            current.remove(call.path);
        moment.names.push_back({'U', call.path, {}, -1, false});
        break;
    case 'M':
        // afterMark stays set on moment, so every later cut and m_end also count as after the
        // mark.
        moment.afterMark = true;
        m_cuts.push_back(moment); // the moment the success is shown
        break;
    default:
        m_problems.append(
            QStringLiteral("%1 %2 cannot be replayed (%3)").arg(QString(QLatin1Char(call.kind)), call.path, call.path2));
    }
}

DiskState PowerCutReplay::initial() const
{
    // Never drawn from: Keep::None with no names consumes no randomness.
    std::mt19937 unused;
    Moment start;
    start.files = m_startFiles;
    return cut(start, {}, Keep::None, unused);
}

DiskState PowerCutReplay::final() const
{
    std::mt19937 unused;
    // Sized to all names, which covers the non-durable ones cut() indexes, so every change is
    // applied. Keep::All takes each file's current bytes.
    std::vector<bool> everyName(m_end.names.size(), true);
    return cut(m_end, everyName, Keep::All, unused);
}

// Takes states at each recorded cut and at the end. Each choice of kept names gives one state;
// choices keeping none or all give variants states (None, All, then Random). Example: two pending
// names give masks 0 to 3. Masks 0 and 3 give variants states each; mask 1 gives Keep::All and
// mask 2 Keep::Random, from choice % 3.
std::vector<DiskState> PowerCutReplay::powerCuts(int variants, unsigned seed) const
{
    std::mt19937 random(seed);
    std::vector<DiskState> states;
    std::vector<const Moment *> moments;
    for (const Moment &moment : m_cuts)
        moments.push_back(&moment);
    moments.push_back(&m_end);
    for (const Moment *moment : moments) {
        const auto pending = size_t(std::count_if(moment->names.begin(), moment->names.end(),
                                                  [](const NameChange &change) { return !change.durable; }));
        const std::vector<std::vector<bool>> choices = nameChoices(pending, random);
        for (size_t choice = 0; choice < choices.size(); ++choice) {
            const std::vector<bool> &kept = choices[choice];
            // With no pending names, kept is empty and all_of is true without calling the lambda,
            // so front() is never read.
            const bool noneOrAll = std::all_of(kept.begin(), kept.end(), [&](bool k) { return k == kept.front(); });
            if (noneOrAll) {
                for (int variant = 0; variant < variants; ++variant)
                    states.push_back(cut(*moment, kept,
                                         variant == 0   ? Keep::None
                                         : variant == 1 ? Keep::All
                                                        : Keep::Random,
                                         random));
            } else {
                // Mixed choices rotate the data mode by choice index, so each name mix is paired
                // with one data mode instead of all three.
                states.push_back(cut(*moment, kept, std::array{Keep::None, Keep::All, Keep::Random}[choice % 3], random));
            }
        }
    }
    return states;
}

// Up to 4 pending names give all 2^n masks, bit i keeping name i; 3 names give 8 choices. More
// names give 16: none, all and 14 random draws, which can repeat.
std::vector<std::vector<bool>> PowerCutReplay::nameChoices(size_t pending, std::mt19937 &random)
{
    // Few names: every subset of them; more: none, all and a sample.
    constexpr size_t EveryChoiceUpTo = 4;
    constexpr int Sampled = 14;
    std::vector<std::vector<bool>> choices;
    if (pending <= EveryChoiceUpTo) {
        for (size_t mask = 0; mask < (size_t(1) << pending); ++mask) {
            std::vector<bool> kept(pending);
            for (size_t i = 0; i < pending; ++i)
                kept[i] = (mask >> i) & 1;
            choices.push_back(kept);
        }
        return choices;
    }
    choices.push_back(std::vector<bool>(pending, false));
    choices.push_back(std::vector<bool>(pending, true));
    for (int i = 0; i < Sampled; ++i) {
        std::vector<bool> kept(pending);
        for (size_t n = 0; n < pending; ++n)
            kept[n] = coin(random);
        choices.push_back(kept);
    }
    return choices;
}

// Uses the cut pushed at the first 'M', the first Moment with afterMark set, or m_end when the log
// has no mark. A removal has no path2, so its entry ends in a space.
QStringList PowerCutReplay::namesNotSyncedByMark() const
{
    const auto marked = std::find_if(m_cuts.begin(), m_cuts.end(), [](const Moment &m) { return m.afterMark; });
    const Moment &moment = marked != m_cuts.end() ? *marked : m_end;
    QStringList lost;
    for (const NameChange &change : moment.names)
        if (!change.durable && (change.kind == 'R' || change.kind == 'L' || change.kind == 'U'))
            lost.append(QStringLiteral("%1 %2 %3").arg(QString(QLatin1Char(change.kind)), change.path, change.path2));
    return lost;
}

// Rebuilds names from the start, skipping each non-durable change that keptNames rejects. Creates,
// folders, renames and links apply only when the target's folder exists in the state being built.
// Files are listed only when their folder is present, so a removed folder hides everything named
// in it.
DiskState PowerCutReplay::cut(const Moment &moment, const std::vector<bool> &keptNames, Keep data, std::mt19937 &random) const
{
    size_t pending = 0;
    QMap<QString, int> named = m_startNames;
    DiskState state;
    state.folders = m_startFolders;
    state.afterMark = moment.afterMark;
    for (const NameChange &change : moment.names) {
        // keptNames is indexed by the count of non-durable changes seen so far, so it must hold at
        // least as many entries as moment.names has non-durable changes.
        if (!change.durable && !keptNames[pending++])
            continue;
        switch (change.kind) {
        case 'C':
            if (state.folders.contains(folderOf(change.path)))
                named.insert(change.path, change.file);
            break;
        case 'D':
            if (state.folders.contains(folderOf(change.path)))
                state.folders.insert(change.path);
            break;
        case 'R':
        case 'L':
            // The source must still name the same file; a rename whose source was dropped or
            // renamed away is skipped.
            if ((change.path.isEmpty() || named.value(change.path, -1) == change.file)
                && state.folders.contains(folderOf(change.path2))) {
                if (change.kind == 'R')
                    named.remove(change.path);
                named.insert(change.path2, change.file);
            }
            break;
        case 'U':
            named.remove(change.path);
            state.folders.remove(change.path);
            break;
        }
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        if (state.folders.contains(folderOf(it.key())))
            state.files.insert(it.key(), keptData(moment.files[size_t(it.value())], data, random));
    return state;
}

// None and All return durable or current bytes. With no pending writes, Random also returns the
// durable bytes, which then equal current.
QByteArray PowerCutReplay::keptData(const File &file, Keep keep, std::mt19937 &random)
{
    if (keep == Keep::None || file.pending.empty())
        return keep == Keep::All ? file.current : file.durable;
    if (keep == Keep::All)
        return file.current;
    QByteArray bytes = file.durable;
    // In this branch each pending write is applied or skipped on its own coin flip, in recorded
    // order.
    if (coin(random)) { // any of the writes, as the disk took them in its own order
        for (const DataChange &change : file.pending)
            if (coin(random))
                apply(bytes, change.truncation, change.offset, change.data);
        return bytes;
    }
    // The writes in order up to one torn at a sector boundary.
    const size_t torn = std::uniform_int_distribution<size_t>(0, file.pending.size() - 1)(random);
    for (size_t i = 0; i < torn; ++i)
        apply(bytes, file.pending[i].truncation, file.pending[i].offset, file.pending[i].data);
    const DataChange &last = file.pending[torn];
    const qsizetype sectors = last.data.size() / SectorSize;
    if (!last.truncation && sectors > 0) {
        const qsizetype kept = std::uniform_int_distribution<qsizetype>(0, sectors - 1)(random);
        apply(bytes, false, last.offset, last.data.left(kept * SectorSize));
    }
    return bytes;
}

} // namespace polan::test
