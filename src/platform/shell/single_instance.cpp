/*
 * Lets one copy per user and name run. acquire takes an exclusive, non-blocking flock on a lock
 * file in the temp folder and, while it holds the lock, listens on a local socket under the same
 * key. A later copy that fails to get the lock connects to that socket and writes a raise line.
 * The holder emits activationRequested for each connection it accepts, whatever the peer sends.
 * release, which the destructor also runs, closes the server before the lock file.
 */
#include "platform/shell/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace polan::shell {

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent)
{
    // The key holds the user id and the first 16 hex digits of the name's SHA-1, so it stays short
    // and has no path characters whatever the name is.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_key = QStringLiteral("polan-%1-%2").arg(QString::number(getuid()), QString::fromLatin1(hash));
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::acquire()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = QDir(QDir::tempPath()).filePath(m_key + QStringLiteral(".lock")).toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The file is closed at once, so a refused copy keeps no lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        QLocalSocket socket;
        socket.connectToServer(m_key);
        // A holder that does not answer within a second is still counted as running.
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    m_fd = fd;
    // We hold the lock, so any socket left under this name is from a dead copy.
    QLocalServer::removeServer(m_key);
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            emit activationRequested();
        }
    });
    m_server->listen(m_key);
    return true;
}

void SingleInstance::release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace polan::shell
