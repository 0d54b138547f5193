#pragma once
// Puts files in place so that the target is never half written: the new file goes to
// a hidden staged file in the target's folder (named as staging_notes.h says, its name
// noted first), reaches the disk, and only then is renamed over the target in one step;
// the folder is synced after the rename, so the new name survives a power cut before
// anyone is told the file is written. Until then a file already of that name stays
// untouched. A file cut short by a crash or a power cut leaves only the staged file and
// its note behind; removeStagedLeftovers clears them at the next start.
#include "platform/shell/file_errors.h"

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace polan {

class StagedName;

// A new empty file under a staged name beside the target, for a writer of its own (the
// engine's rebuild of a database, a copy); removed unless put in place.
class StagedFile
{
public:
    // Creates the file with the target's permissions when it exists; raises an Error
    // when it cannot.
    explicit StagedFile(const QString &target);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    QString path() const;
    // Makes the file durable and renames it over the target, then syncs the folder;
    // raises an Error and leaves the target as it was on failure. The former target
    // stays open here until this object goes and is then let go on a thread of its own:
    // the file system frees a large file's blocks at its last close, which takes a
    // while, and the last close must not be a reopening's on the program's thread.
    void putInPlace();
    // Renames the file to name (a path in the target's folder) unless a file of that
    // name exists: then it returns false and the file stays for another name. Raises
    // an Error on any other failure.
    bool putInPlaceUnlessTaken(const QString &name);

private:
    QString m_target;
    std::unique_ptr<StagedName> m_name;
    int m_former = -1;
};

// A copy of a file, staged beside the target.
class StagedCopy
{
public:
    // Raises an Error when the source cannot be read or the copy cannot be written;
    // copied, when given, hears the bytes copied so far after each piece, and again
    // every few milliseconds while the copy is brought to the disk.
    StagedCopy(const QString &source, const QString &target, const std::function<void(qint64)> &copied = {});

    // The copy, to be examined before it goes into place.
    QString path() const { return m_file.path(); }
    void putInPlace() { m_file.putInPlace(); }
    bool putInPlaceUnlessTaken(const QString &name) { return m_file.putInPlaceUnlessTaken(name); }

private:
    StagedFile m_file;
};

// A whole copy of the source in place of the target, or an Error and the target as it was.
void copyFileReplacing(const QString &source, const QString &target, const std::function<void(qint64)> &copied = {});

// A new file in place of the target, whole or not at all: write fills the staged file
// and says whether all of it went. Returns false, with the target as it was, when it
// says no or the file cannot be made, written or put in place.
bool writeFileReplacing(const QString &target, const std::function<bool(QIODevice &)> &write);

// Brings the file's contents to the disk; raises an Error when it cannot. Any thread.
void syncFile(const QString &path);

// Makes the names in the folder (files created, renamed or removed in it) durable;
// raises an Error when the folder cannot be synced.
void syncFolder(const QString &folder);
// The same for the folder that holds path: a file put in place by rename is there after
// a power cut only once this returns.
void syncFolderOf(const QString &path);

// Tests only: called after each piece of a copy is written and after a file is written
// whole; a non-zero result fails the write with that error number, as a full disk or a
// failing drive would.
void setCopyFaultHook(std::function<int()> hook);

} // namespace polan
