#include "platform/shell/staged_copy.h"

#include "platform/error.h"
#include "platform/shell/staging_notes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A fault the test hook asks for, in errno.
bool faultInjected()
{
    if (faultHook()) {
        if (const int injected = faultHook()()) {
            errno = injected;
            return true;
        }
    }
    return false;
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
    return !faultInjected();
}

QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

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

StagedFile::StagedFile(const QString &target) : m_target(target), m_name(std::make_unique<StagedName>(target))
{
    // Made only now that its name is noted; a file that took the name since is not ours.
    const int fd = ::open(QFile::encodeName(path()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(QStringLiteral("无法写入文件"), target, errno);
    ::close(fd);
    if (QFileInfo::exists(target))
        QFile::setPermissions(path(), QFile::permissions(target));
}

StagedFile::~StagedFile() { releaseOnThread(m_former); }

QString StagedFile::path() const { return m_name->path(); }

// rename() replaces the target in one step on the same file system. The file system
// frees a replaced file's blocks at its last close, which takes a while for a large
// one: a handle kept on the former target moves that close to a thread.
void StagedFile::putInPlace()
{
    syncFile(path());
    if (m_former < 0)
        m_former = ::open(QFile::encodeName(m_target).constData(), O_RDONLY | O_CLOEXEC);
    if (std::rename(QFile::encodeName(path()).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(QStringLiteral("无法替换文件"), m_target, errno);
    syncFolder(folderOf(m_target));
    m_name->placed();
}

bool StagedFile::putInPlaceUnlessTaken(const QString &name)
{
    syncFile(path());
    const int error = renameNoReplace(path(), name);
    if (error == EEXIST)
        return false;
    if (error != 0)
        fail(QStringLiteral("无法写入文件"), name, error);
    syncFolder(folderOf(name));
    m_name->placed();
    return true;
}

StagedCopy::StagedCopy(const QString &source, const QString &target, const std::function<void(qint64)> &copied)
    : m_file(target)
{
    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("无法读取文件"), source, errno);
    QFile out(path());
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("无法写入文件"), target, errno);
    out.setPermissions(in.permissions());
    const int fd = out.handle();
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
}

void copyFileReplacing(const QString &source, const QString &target, const std::function<void(qint64)> &copied)
{
    StagedCopy copy(source, target, copied);
    copy.putInPlace();
}

bool writeFileReplacing(const QString &target, const std::function<bool(QIODevice &)> &write)
{
    try {
        StagedFile staged(target);
        QFile file(staged.path());
        if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.flush() || file.error() != QFileDevice::NoError
            || faultInjected())
            return false;
        file.close();
        staged.putInPlace();
        return true;
    } catch (const Error &) {
        return false;
    }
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

void setCopyFaultHook(std::function<int()> hook) { faultHook() = std::move(hook); }

} // namespace polan
