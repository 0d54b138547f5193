/*
 * Turns a system error number into a message a user can act on: advice picked by the kind of
 * failure, then the system's own text as a detail line. fileReadReason gives permission failures
 * advice about reading and passes every other number to fileErrorReason. fileWriteReason has no
 * number to start from, so it tries opening the path for writing to learn why writing fails.
 */
#include "platform/shell/file_errors.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace polan {

QString fileErrorReason(int error)
{
    // Zero means no system cause is known: general advice, with no detail line.
    if (error == 0)
        return QStringLiteral("读写没有完成。请确认文件和文件夹可以访问后再试。");
    QString reason;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        reason = QStringLiteral("磁盘空间不足。请清理磁盘，或者换一个空间足够的磁盘或文件夹后再试。");
        break;
    case EACCES:
    case EPERM:
        reason = QStringLiteral(
            "没有访问权限，文件或文件夹可能是只读的。请去掉只读属性、取得写入权限，或者换一个文件夹后再试。");
        break;
    case EROFS:
        reason = QStringLiteral("磁盘是只读的（例如光盘或写保护的U盘）。请换一个可以写入的磁盘后再试。");
        break;
    case ENOENT:
    case ENOTDIR:
        reason = QStringLiteral("文件或文件夹不存在。请确认路径正确后再试。");
        break;
    case EISDIR:
        reason = QStringLiteral("那里已有一个同名的文件夹。请移走或改名后再试。");
        break;
    case EIO:
        reason = QStringLiteral("磁盘读写出错。请检查磁盘是否完好、移动磁盘是否已被拔出后再试。");
        break;
    default:
        reason = QStringLiteral("系统拒绝了这次读写。");
        break;
    }
    return reason + QStringLiteral("\n详细信息：") + QString::fromLocal8Bit(std::strerror(error));
}

QString fileReadReason(int error)
{
    if (error != EACCES && error != EPERM)
        return fileErrorReason(error);
    return QStringLiteral("没有读取它的权限。请取得读取权限，或者把它复制到自己的文件夹后再试。\n详细信息：")
           + QString::fromLocal8Bit(std::strerror(error));
}

QString fileWriteReason(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Checked before the probe, so a file that only the probe created can be removed again.
    const bool existed = QFileInfo::exists(path);
    // Without O_TRUNC: a file that is there keeps what it holds.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return fileErrorReason(errno);
    ::close(fd);
    if (!existed)
        ::unlink(name.constData());
    // The probe could open the file, so no system cause can be named and the general advice is
    // given.
    return fileErrorReason(0);
}

} // namespace polan
