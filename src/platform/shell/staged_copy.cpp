#include "platform/shell/staged_copy.h"

#include "platform/error.h"
#include "platform/shell/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <thread>
#include <unistd.h>

namespace polan {
namespace {
constexpr qint64 ChunkSize = 1 << 20;

std::function<int()> &faultHook()
{
    static std::function<int()> hook;
    return hook;
}

[[noreturn]] void fail(const QString &what, const QString &path, int error)
{
    throw Error(what + QStringLiteral("“") + QDir::toNativeSeparators(path) + QStringLiteral("”：") + fileErrorReason(error));
}

QString hiddenCopyPrefix(const QString &target)
{
    return QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName() + QLatin1Char('.');
}

// Writes all of the bytes or sets errno.
bool writeAll(int fd, const char *data, qint64 left)
{
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    if (faultHook()) {
        if (const int injected = faultHook()()) {
            errno = injected;
            return false;
        }
    }
    return true;
}

QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

int removeFilesMatching(const QString &folder, const QString &filter)
{
    QDir dir(folder);
    int removed = 0;
    for (const QString &name : dir.entryList({filter}, QDir::Files | QDir::Hidden | QDir::System))
        removed += dir.remove(name) ? 1 : 0;
    return removed;
}

int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse in the rename itself: look first.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return EEXIST;
    return std::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

std::unique_ptr<QTemporaryFile> hiddenFileFor(const QString &target)
{
    return std::make_unique<QTemporaryFile>(hiddenCopyPrefix(target) + QStringLiteral("XXXXXX"));
}

// rename() replaces the target in one step on the same file system. The file system
// frees a replaced file's blocks at its last close, which takes a while for a large
// one: a handle kept on the former target (held, once) moves that close to a thread.
void renameOver(QTemporaryFile &file, const QString &target, int &held)
{
    if (held < 0)
        held = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        fail(QStringLiteral("无法替换文件"), target, errno);
    file.setAutoRemove(false);
    syncFolder(folderOf(target));
}

void releaseOnThread(int held)
{
    if (held >= 0)
        std::thread([held] { ::close(held); }).detach();
}

// Syncs the file on a thread while told of every few milliseconds, when told at all.
bool syncedWhileWaiting(int fd, const std::function<void()> &waiting)
{
    if (!waiting)
        return ::fsync(fd) == 0;
    std::future<int> synced = std::async(std::launch::async, [fd] { return ::fsync(fd) == 0 ? 0 : errno; });
    while (synced.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        waiting();
    errno = synced.get();
    return errno == 0;
}
} // namespace

StagedCopy::StagedCopy(const QString &source, const QString &target, const std::function<void(qint64)> &copied)
    : m_target(target), m_copy(hiddenFileFor(target))
{
    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("无法读取文件"), source, errno);
    errno = 0;
    if (!m_copy->open())
        fail(QStringLiteral("无法写入文件"), target, errno);
    m_copy->setPermissions(in.permissions());
    const int fd = m_copy->handle();
    QByteArray chunk(ChunkSize, Qt::Uninitialized); // one buffer for every piece
    for (;;) {
        errno = 0;
        const qint64 read = in.read(chunk.data(), ChunkSize);
        if (read < 0)
            fail(QStringLiteral("无法读取文件"), source, errno);
        if (read == 0)
            break;
        if (!writeAll(fd, chunk.constData(), read))
            fail(QStringLiteral("无法写入文件"), target, errno);
        if (copied)
            copied(in.pos());
    }
    // The copy must be on the disk before it may replace anything.
    if (!syncedWhileWaiting(fd, copied ? std::function<void()>([&] { copied(in.pos()); }) : std::function<void()>()))
        fail(QStringLiteral("无法写入文件"), target, errno);
    m_copy->close();
}

StagedCopy::~StagedCopy() { releaseOnThread(m_former); }

QString StagedCopy::path() const { return m_copy->fileName(); }

void StagedCopy::putInPlace() { renameOver(*m_copy, m_target, m_former); }

bool StagedCopy::putInPlaceUnlessTaken(const QString &name)
{
    const int error = renameNoReplace(path(), name);
    if (error == EEXIST)
        return false;
    if (error != 0)
        fail(QStringLiteral("无法写入文件"), name, error);
    m_copy->setAutoRemove(false);
    syncFolder(folderOf(name));
    return true;
}

StagedFile::StagedFile(const QString &target) : m_target(target), m_file(hiddenFileFor(target))
{
    errno = 0;
    if (!m_file->open())
        fail(QStringLiteral("无法写入文件"), target, errno);
    if (QFileInfo::exists(target))
        m_file->setPermissions(QFile::permissions(target));
    m_file->close();
}

StagedFile::~StagedFile() { releaseOnThread(m_former); }

QString StagedFile::path() const { return m_file->fileName(); }

void StagedFile::putInPlace()
{
    syncFile(path());
    renameOver(*m_file, m_target, m_former);
}

void copyFileReplacing(const QString &source, const QString &target, const std::function<void(qint64)> &copied)
{
    StagedCopy copy(source, target, copied);
    copy.putInPlace();
}

int removeLeftoverCopies(const QString &folder, const QString &targetPattern)
{
    // The six characters that QTemporaryFile puts in place of XXXXXX.
    return removeFilesMatching(folder, QStringLiteral(".") + targetPattern + QStringLiteral(".??????"));
}

void syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const int synced = fd >= 0 && ::fsync(fd) == 0 ? 0 : errno;
    if (fd >= 0)
        ::close(fd);
    if (synced != 0)
        fail(QStringLiteral("无法写入文件"), path, synced);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("无法写入文件夹"), folder, errno);
    // A file system that keeps no folder on a disk of its own refuses to sync one.
    const int synced = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    if (synced != 0)
        fail(QStringLiteral("无法写入文件夹"), folder, synced);
}

void syncFolderOf(const QString &path) { syncFolder(folderOf(path)); }

int removeLeftoverSaves(const QString &folder, const QString &targetPattern)
{
    return removeFilesMatching(folder, targetPattern + QStringLiteral(".??????"));
}

namespace {
QString notesFolder() { return programFolder() + QStringLiteral("staging"); }

// Both forms of temporary copy: this unit's hidden one and the one a whole-file save leaves.
int removeLeftoversBeside(const QString &target)
{
    const QFileInfo info(target);
    // A name with wildcard characters would match other files: those copies stay.
    if (info.fileName().contains(QRegularExpression(QStringLiteral("[*?\\[]"))))
        return 0;
    return removeLeftoverCopies(info.absolutePath(), info.fileName())
           + removeLeftoverSaves(info.absolutePath(), info.fileName());
}
} // namespace

StagingNote::StagingNote(const QString &target)
{
    if (!QFileInfo::exists(notesFolder())) {
        QDir().mkpath(notesFolder());
        syncFolderOf(notesFolder()); // the folder itself must outlast a power cut
    }
    QTemporaryFile note(notesFolder() + QStringLiteral("/note.XXXXXX"));
    errno = 0;
    if (!note.open())
        fail(QStringLiteral("无法写入文件"), notesFolder(), errno);
    m_note = note.fileName(); // the note has its name from here on
    const QByteArray name = QFileInfo(target).absoluteFilePath().toUtf8();
    if (note.write(name) != name.size() || !note.flush() || ::fsync(note.handle()) != 0)
        fail(QStringLiteral("无法写入文件"), m_note, errno);
    note.setAutoRemove(false);
    note.close();
    try {
        syncFolder(notesFolder());
    } catch (const Error &) {
        QFile::remove(m_note);
        throw;
    }
}

// The copy is in place or removed by now. The note goes for good before the program
// says the file is written; one that survives only costs a look at the next start.
StagingNote::~StagingNote()
{
    QFile::remove(m_note);
    try {
        syncFolder(notesFolder());
    } catch (const Error &) {
    }
}

int removeNotedLeftovers()
{
    QDir notes(notesFolder());
    int removed = 0;
    for (const QString &name : notes.entryList({QStringLiteral("note.??????")}, QDir::Files | QDir::Hidden)) {
        QFile note(notes.filePath(name));
        if (note.open(QIODevice::ReadOnly)) {
            const QString target = QString::fromUtf8(note.readAll());
            if (QFileInfo(target).isAbsolute())
                removed += removeLeftoversBeside(target);
        }
        note.close();
        notes.remove(name);
    }
    return removed;
}

void setCopyFaultHook(std::function<int()> hook) { faultHook() = std::move(hook); }

} // namespace polan
