#pragma once
// An environment variable set for a scope, restored (or removed) after it.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace polan::test {

class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QString &value) : m_name(name), m_old(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable()
    {
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
};

} // namespace polan::test
