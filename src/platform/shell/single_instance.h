#pragma once
// One running copy per user and name. The first copy holds an advisory file lock
// (the system drops it when the process dies, so a crashed copy never blocks a later
// start) and listens on a local socket; a later copy asks it to come forward.
#include <QObject>
#include <QString>

class QLocalServer;

namespace polan::shell {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this copy may run. False when another copy runs (it has been asked to
    // come forward) or when the lock cannot be taken at all.
    bool acquire();
    void release();

signals:
    void activationRequested();

private:
    QString m_key;
    int m_fd = -1;
    QLocalServer *m_server = nullptr;
};

} // namespace polan::shell
