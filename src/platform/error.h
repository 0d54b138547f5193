#pragma once
// The one error type raised by the platform layers and the program: a text meant for
// the user, shown by the exception dialog at the handler's boundary.
#include <QString>
#include <stdexcept>

namespace polan {

class Error : public std::runtime_error
{
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }
    // True when the work was stopped on purpose (取消) rather than failing.
    virtual bool interrupted() const { return false; }

private:
    QString m_text;
};

// An error the user has been told of already, where it arose (a refusal that ends the
// program, say): handlers unwind as for any error, and the exception dialog stays shut.
class AnnouncedError : public Error
{
public:
    using Error::Error;
};

} // namespace polan
