#pragma once
// This process's memory as /proc tells it, for the benchmarks that weigh a piece of work.
#include <QByteArray>
#include <QFile>
#include <QString>

// Reads a "VmRSS:" or "VmHWM:" line of /proc/self/status, in MiB; -1 when it cannot.
inline double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// From here on VmHWM is the peak since this call.
inline void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
