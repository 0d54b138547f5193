#include "platform/shell/staged_copy.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace polan {
namespace {
constexpr qint64 ChunkSize = 1 << 20;

[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    throw Error(what + QStringLiteral("“") + path + QStringLiteral("”：") + reason);
}

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }
} // namespace

StagedCopy::StagedCopy(const QString &source, const QString &target)
    : m_target(target),
      m_copy(std::make_unique<QTemporaryFile>(QFileInfo(target).absolutePath() + QStringLiteral("/.")
                                              + QFileInfo(target).fileName() + QStringLiteral(".XXXXXX")))
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("无法读取文件"), source, in.errorString());
    if (!m_copy->open())
        fail(QStringLiteral("无法写入文件"), target, m_copy->errorString());
    m_copy->setPermissions(in.permissions());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            fail(QStringLiteral("无法读取文件"), source, in.errorString());
        if (m_copy->write(chunk) != chunk.size())
            fail(QStringLiteral("无法写入文件"), target, m_copy->errorString());
    }
    // The copy must be on the disk before it may replace anything.
    if (!m_copy->flush() || ::fsync(m_copy->handle()) != 0)
        fail(QStringLiteral("无法写入文件"), target, systemReason());
    m_copy->close();
}

StagedCopy::~StagedCopy() = default;

QString StagedCopy::path() const { return m_copy->fileName(); }

void StagedCopy::putInPlace()
{
    // rename() replaces the target in one step on the same file system.
    if (std::rename(QFile::encodeName(path()).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(QStringLiteral("无法替换文件"), m_target, systemReason());
    m_copy->setAutoRemove(false);
}

void copyFileReplacing(const QString &source, const QString &target)
{
    StagedCopy copy(source, target);
    copy.putInPlace();
}

} // namespace polan
