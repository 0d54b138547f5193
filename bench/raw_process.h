/*
 * Runs raw_side as a child process and talks to it one line at a time. Each call joins its escaped
 * fields with tabs, writes them as one line and blocks until raw_side answers with a line. That
 * answer is read as milliseconds. Calls must not overlap, because each one waits for its own
 * answer. exec and view throw the number away.
 */
#pragma once
// The raw side as a process of its own (raw_side.cpp, built beside the benchmark):
// each call sends one command and returns the milliseconds the raw side measured.
#include "raw_protocol.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSize>
#include <QVariant>
#include <QVector>
#include <stdexcept>
#include <string>
#include <vector>

class RawProcess
{
public:
    RawProcess()
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/raw_side"));
        // raw_side's standard error goes straight into this process's own error output, while its
        // standard output carries only the answers.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted())
            throw std::runtime_error("raw_side did not start");
    }
    ~RawProcess()
    {
        // Closing raw_side's input ends its getline loop, so it exits and waitForFinished can
        // return.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    RawProcess(const RawProcess &) = delete;
    RawProcess &operator=(const RawProcess &) = delete;

    double send(const std::vector<std::string> &fields)
    {
        std::string line;
        for (const std::string &field : fields)
            line += (line.empty() ? "" : "\t") + rawprotocol::escaped(field);
        line += '\n';
        m_process.write(line.data(), qint64(line.size()));
        // An answer may arrive in pieces, so this keeps waiting, with no timeout, until a whole
        // line is buffered.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(-1))
                throw std::runtime_error("raw_side ended");
        }
        const QByteArray answer = m_process.readLine().trimmed();
        bool ok = false;
        const double ms = answer.toDouble(&ok);
        // A non-numeric answer, such as "error no such table", becomes the exception's text.
        if (!ok)
            throw std::runtime_error(answer.toStdString());
        return ms;
    }

    double open(const QString &path, const QByteArray &key, const QByteArray &settings)
    {
        return send({"open", path.toStdString(), key.toStdString(), settings.toStdString()});
    }
    void exec(const char *sql) { send({"exec", sql}); }
    double read(const QString &sql, const QVector<QVariant> &binds = {}) { return send(withBinds("read", sql, binds)); }
    // The view the rows are shown in, at the size of the program's grid.
    void view(const QSize &size) { send({"view", std::to_string(size.width()), std::to_string(size.height())}); }
    double show(const QString &sql, const QVector<QVariant> &binds = {}) { return send(withBinds("show", sql, binds)); }

private:
    static std::vector<std::string> withBinds(const char *command, const QString &sql, const QVector<QVariant> &binds)
    {
        std::vector<std::string> fields{command, sql.toStdString()};
        // Each bound value goes after the statement, prefixed with its kind; for example, 42 is
        // sent as "i:42".
        for (const QVariant &value : binds)
            fields.push_back(rawprotocol::encodeBind(value));
        return fields;
    }

    QProcess m_process;
};
