#include "app/store/data_clearing.h"

#include "platform/db/connection.h"
#include "platform/db/progress_watch.h"
#include "platform/db/statement.h"
#include "platform/text/typed_date.h"

#include <algorithm>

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

// Rows of the table's order passed in one go, by rowid: a few dozen milliseconds of
// work between two reports.
constexpr qint64 PieceRowids = 5000;

// The deletion of a request's rows whose rowid lies in a range (?3, ?4], its dates bound.
class PieceDeletion
{
public:
    PieceDeletion(db::Connection &connection, const ClearRequest &request)
        : m_statement(connection.handle(), QStringLiteral("delete from %1 where rowid>?3 and rowid<=?4 and (%2)")
                                               .arg(QLatin1String(Statements[int(request.data)].table),
                                                    QLatin1String(Statements[int(request.data)].condition)))
    {
        if (isDated(request.data)) {
            m_statement.bind(1, storedDateText(request.from));
            m_statement.bind(2, storedDateText(request.to));
        }
    }
    void run(qint64 after, qint64 upTo)
    {
        m_statement.reset();
        m_statement.bind(3, after);
        m_statement.bind(4, upTo);
        m_statement.runToEnd();
    }

private:
    db::Statement m_statement;
};

// The rowids a table's rows lie between, both included; empty for an empty table. The
// ends of the table's order, found at once.
struct RowidSpan
{
    qint64 first = 0;
    qint64 last = -1;
    qint64 size() const { return last - first + 1; }
};

RowidSpan rowidSpan(db::Connection &connection, ClearableData data)
{
    db::Statement span(connection.handle(),
                       QStringLiteral("select min(rowid), max(rowid) from %1").arg(QLatin1String(Statements[int(data)].table)));
    if (!span.next() || span.isNull(0))
        return {};
    return {span.value(0).toLongLong(), span.value(1).toLongLong()};
}

// The first rowid of the table after a given one, so that a gap in the rowids is passed
// at once: rows a user's import numbered far apart cost no empty pieces.
class NextRowid
{
public:
    NextRowid(db::Connection &connection, ClearableData data)
        : m_statement(connection.handle(),
                      QStringLiteral("select min(rowid) from %1 where rowid>?").arg(QLatin1String(Statements[int(data)].table)))
    {
    }
    qint64 after(qint64 rowid, qint64 none)
    {
        m_statement.reset();
        m_statement.bind(1, rowid);
        return m_statement.next() && !m_statement.isNull(0) ? m_statement.value(0).toLongLong() : none;
    }

private:
    db::Statement m_statement;
};
} // namespace

bool isDated(ClearableData data) { return data <= ClearableData::Contracts; }

bool clearData(db::Connection &connection, const QVector<ClearRequest> &requests, const ClearProgress &progress)
{
    connection.open();
    db::TransactionGuard transaction(connection);
    QVector<RowidSpan> spans;
    qint64 total = 0;
    for (const ClearRequest &request : requests) {
        spans.append(rowidSpan(connection, request.data));
        total += spans.last().size();
    }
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
    for (int i = 0; i < requests.size(); ++i) {
        // In pieces of the table's order, each a range of rowids: every row is passed once.
        PieceDeletion deletion(connection, requests[i]);
        NextRowid next(connection, requests[i].data);
        const RowidSpan span = spans[i];
        for (qint64 after = span.first - 1; after < span.last;) {
            const qint64 upTo = std::min(after + PieceRowids, span.last);
            deletion.run(after, upTo);
            const qint64 nextAfter = next.after(upTo, span.last + 1) - 1;
            done += nextAfter - after;
            after = nextAfter;
            if (progress && !progress(done, total))
                return end(false);
        }
    }
    return end(true);
}

} // namespace polan
