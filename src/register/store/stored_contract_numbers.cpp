/*
 * Keeps one prepared count statement on pactinfo and runs it again for each number asked.
 */
#include "register/store/stored_contract_numbers.h"

#include "platform/db/connection.h"

namespace polan {
namespace {
// The connection is opened before its handle is taken, because the member initializer prepares the
// statement on that handle.
sqlite3 *openHandle(db::Connection &connection)
{
    connection.open();
    return connection.handle();
}
} // namespace

StoredContractNumbers::StoredContractNumbers(db::Connection &connection)
    : m_count(openHandle(connection), QStringLiteral("select count(htbh) from pactinfo where htbh=?"))
{
}

bool StoredContractNumbers::contains(const QString &number)
{
    // Resetting first starts each call from a fresh run before the new number is bound.
    m_count.reset();
    m_count.bind(1, number);
    const bool stored = m_count.next() && m_count.value(0).toLongLong() >= 1;
    m_count.reset(); // ends its read of the file
    return stored;
}

} // namespace polan
