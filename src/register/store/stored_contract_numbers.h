#pragma once
// Whether a contract number is stored already, asked row after row (an import checks
// each of its rows): the statement stays prepared for the whole run, and rows added in
// the same transaction count as stored.
#include "platform/db/statement.h"

#include <QString>

namespace polan {
namespace db {
class Connection;
}

class StoredContractNumbers
{
public:
    explicit StoredContractNumbers(db::Connection &connection);

    bool contains(const QString &number);

private:
    db::Statement m_count;
};

} // namespace polan
