#pragma once
// Copies a file into place so that the target is never half written: the copy goes to
// a hidden temporary file in the target's folder ("." + the target's name + "." and six
// characters), reaches the disk, and only then is renamed over the target in one step;
// the folder is synced after the rename, so the new name survives a power cut before
// anyone is told the copy is made. Until then a file already of that name stays
// untouched. A copy cut short by a crash
// or a power cut leaves only such a temporary file behind; removeLeftoverCopies clears
// them.
#include "platform/shell/file_errors.h"

#include <QString>
#include <functional>
#include <memory>

class QTemporaryFile;

namespace polan {

class StagedCopy
{
public:
    // Raises an Error when the source cannot be read or the copy cannot be written;
    // copied, when given, hears the bytes copied so far after each piece, and again
    // every few milliseconds while the copy is brought to the disk.
    StagedCopy(const QString &source, const QString &target, const std::function<void(qint64)> &copied = {});
    ~StagedCopy(); // removes the temporary copy unless it was put in place
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;

    // The temporary copy, to be examined before it goes into place.
    QString path() const;
    // Renames the copy over the target; raises an Error and leaves the target as it was
    // on failure. The former target is let go as StagedFile::putInPlace lets it go.
    void putInPlace();
    // Renames the copy to name (a path in the target's folder) unless a file of that
    // name exists: then it returns false and the copy stays for another name. Raises an
    // Error on any other failure.
    bool putInPlaceUnlessTaken(const QString &name);

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_copy;
    int m_former = -1;
};

// A new file written by other means (the engine's rebuild of a database) under the
// hidden name a StagedCopy gives its copies, so the same clean-up finds it when the
// writing is cut short; removed unless put in place.
class StagedFile
{
public:
    // Creates the empty file beside the target, with the target's permissions when it
    // exists; raises an Error when it cannot.
    explicit StagedFile(const QString &target);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    QString path() const;
    // Makes the file durable and renames it over the target, as StagedCopy::putInPlace.
    // The former target stays open here until this object goes and is then let go on a
    // thread of its own: the file system frees a large file's blocks at its last close,
    // which takes a while, and the last close must not be a reopening's on the program's
    // thread.
    void putInPlace();

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_file;
    int m_former = -1;
};

// A whole copy of the source in place of the target, or an Error and the target as it was.
void copyFileReplacing(const QString &source, const QString &target, const std::function<void(qint64)> &copied = {});

// Removes from the folder the temporary copies that copies to targets whose names match
// the wildcard pattern (such as "velmar????????.bak") left behind; returns how many.
int removeLeftoverCopies(const QString &folder, const QString &targetPattern);

// Brings the file's contents to the disk; raises an Error when it cannot. Any thread.
void syncFile(const QString &path);

// Makes the names in the folder (files created, renamed or removed in it) durable;
// raises an Error when the folder cannot be synced.
void syncFolder(const QString &folder);
// The same for the folder that holds path: a file put in place by rename is there after
// a power cut only once this returns.
void syncFolderOf(const QString &path);

// Removes from the folder the temporary files that writes replacing files whose names
// match the wildcard pattern (such as "*.rmf") left behind: the name, a dot and six
// characters, as a save made whole before it replaces the file leaves them.
int removeLeftoverSaves(const QString &folder, const QString &targetPattern);

// While alive, a note in the program folder names a file being put in place in a
// folder the program keeps no record of (a PDF, a picture, a backup elsewhere), so that
// the temporary copy a crash or a power cut leaves beside it is found at the next start
// by removeNotedLeftovers. Raises an Error when the note cannot be made durable.
class StagingNote
{
public:
    explicit StagingNote(const QString &target);
    ~StagingNote();
    StagingNote(const StagingNote &) = delete;
    StagingNote &operator=(const StagingNote &) = delete;

private:
    QString m_note;
};

// Removes the temporary copies beside every file a note names, then the notes; returns
// how many copies went.
int removeNotedLeftovers();

// Tests only: called after each piece of a copy is written; a non-zero result fails the
// write with that error number, as a full disk or a failing drive would.
void setCopyFaultHook(std::function<int()> hook);

} // namespace polan
