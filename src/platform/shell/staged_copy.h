#pragma once
// Copies a file into place so that the target is never half written: the copy goes to
// a temporary file in the target's folder, reaches the disk, and only then is renamed
// over the target in one step. Until then a file already of that name stays untouched.
#include <QString>
#include <memory>

class QTemporaryFile;

namespace polan {

class StagedCopy
{
public:
    // Raises an Error when the source cannot be read or the copy cannot be written.
    StagedCopy(const QString &source, const QString &target);
    ~StagedCopy(); // removes the temporary copy unless it was put in place
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;

    // The temporary copy, to be examined before it goes into place.
    QString path() const;
    // Renames the copy over the target; raises an Error and leaves the target as it was
    // on failure.
    void putInPlace();

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_copy;
};

// A whole copy of the source in place of the target, or an Error and the target as it was.
void copyFileReplacing(const QString &source, const QString &target);

} // namespace polan
