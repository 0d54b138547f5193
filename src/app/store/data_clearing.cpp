#include "app/store/data_clearing.h"

#include "platform/db/connection.h"
#include "platform/db/progress_watch.h"
#include "platform/db/statement.h"
#include "platform/text/typed_date.h"

#include <limits>
#include <optional>

namespace polan {
namespace {
struct ClearStatement
{
    const char *table;
    const char *condition; // ?1 and ?2: the range of a dated kind
};
// In the order of the enumeration.
const ClearStatement Statements[] = {
    {"sfkjl", "sfrq between ?1 and ?2"},
    {"htzxqk", "rq between ?1 and ?2"},
    {"htbgqk", "bgrq between ?1 and ?2"},
    {"htwyqk", "wyksrq between ?1 and ?2"},
    {"htspqk", "sprq between ?1 and ?2"},
    {"tongzhi", "kstx_date between ?1 and ?2"},
    {"pactinfo", "htqdrq between ?1 and ?2"},
    {"wldwzl", "1"},
    {"dwfl", "pid>=0"},
    {"htfl", "pid>=0"},
    {"xmgl", "pid>=0"},
    {"departset", "1"},
    {"zrrset", "1"},
    {"ywyset", "1"},
};
static_assert(std::size(Statements) == int(ClearableData::Salespeople) + 1);

// Rows deleted in one go: a few dozen milliseconds of work between two reports.
constexpr int BatchRows = 5000;

// A statement over the request's rows, with its range bound.
class RequestStatement
{
public:
    RequestStatement(db::Connection &connection, const ClearRequest &request, const char *pattern)
    {
        const ClearStatement &kind = Statements[int(request.data)];
        m_statement.emplace(connection.handle(),
                            QString::fromLatin1(pattern).arg(QLatin1String(kind.table), QLatin1String(kind.condition)));
        if (isDated(request.data)) {
            m_statement->bind(1, storedDateText(request.from));
            m_statement->bind(2, storedDateText(request.to));
        }
    }
    // Runs it with ?3 and ?4 bound when given; the first value of its first row,
    // none when it returns no value.
    std::optional<qint64> run(std::optional<qint64> third = {}, std::optional<qint64> fourth = {})
    {
        m_statement->reset();
        if (third)
            m_statement->bind(3, *third);
        if (fourth)
            m_statement->bind(4, *fourth);
        if (!m_statement->next() || m_statement->isNull(0))
            return std::nullopt;
        return m_statement->value(0).toLongLong();
    }

private:
    std::optional<db::Statement> m_statement;
};

qint64 rowsToClear(db::Connection &connection, const QVector<ClearRequest> &requests)
{
    qint64 rows = 0;
    for (const ClearRequest &request : requests)
        rows += RequestStatement(connection, request, "select count(*) from %1 where %2").run().value_or(0);
    return rows;
}
} // namespace

bool isDated(ClearableData data) { return data <= ClearableData::Contracts; }

bool clearData(db::Connection &connection, const QVector<ClearRequest> &requests, const ClearProgress &progress)
{
    connection.open();
    db::TransactionGuard transaction(connection);
    const qint64 total = rowsToClear(connection, requests);
    qint64 done = 0;
    // Ending the transaction writes and syncs what the pieces changed, or plays the
    // former pages back: a while on a large register, on a thread of its own.
    const auto end = [&](bool keep) {
        db::runApart(
            connection, [&] { keep ? transaction.commit() : transaction.rollback(); },
            [&] {
                if (progress)
                    progress(done, total);
            });
        return keep;
    };
    if (progress && !progress(done, total))
        return end(false);
    for (const ClearRequest &request : requests) {
        // In pieces of the table's order, each starting where the last ended, so the
        // rows kept are passed over once.
        RequestStatement batchEnd(connection, request,
                                  "select max(rowid) from (select rowid from %1 where rowid>?3 and (%2) "
                                  "order by rowid limit ?4)");
        RequestStatement deletion(connection, request, "delete from %1 where rowid>?3 and rowid<=?4 and (%2)");
        for (qint64 last = std::numeric_limits<qint64>::min();;) {
            const std::optional<qint64> pieceEnd = batchEnd.run(last, BatchRows);
            if (!pieceEnd)
                break;
            deletion.run(last, pieceEnd);
            done += connection.changes();
            last = *pieceEnd;
            if (progress && !progress(done, total))
                return end(false);
        }
    }
    return end(true);
}

} // namespace polan
