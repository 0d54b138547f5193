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

private:
    QString m_text;
};

} // namespace polan
