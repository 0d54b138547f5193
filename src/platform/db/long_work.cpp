#include "platform/db/long_work.h"

#include "platform/db/connection.h"

#include <QHash>
#include <QPointer>
#include <vector>

namespace polan::db {
namespace {
// How many long works hold each connection on this thread.
thread_local QHash<const Connection *, int> holds;

struct Waiting
{
    QPointer<Connection> connection;
    QPointer<QObject> context;
    std::function<void()> work;
};

// The calls that wait for a connection to be free, in the order they came.
thread_local std::vector<Waiting> waiting;

// Posts the calls that wait for the connection; each asks again when it runs, since
// other long work may hold the connection by then.
void postWaiting(const Connection *connection)
{
    std::vector<Waiting> due;
    std::vector<Waiting> still;
    for (Waiting &w : waiting)
        (!w.connection || w.connection.data() == connection ? due : still).push_back(std::move(w));
    waiting = std::move(still);
    for (Waiting &w : due) {
        if (!w.connection || !w.context)
            continue;
        QMetaObject::invokeMethod(
            w.context,
            [connection = w.connection, context = w.context, work = std::move(w.work)] {
                if (connection && context)
                    whenFree(*connection, context, work);
            },
            Qt::QueuedConnection);
    }
}
} // namespace

LongWork::LongWork(Connection &connection) : m_connection(&connection) { ++holds[m_connection]; }

LongWork::~LongWork()
{
    if (--holds[m_connection] > 0)
        return;
    holds.remove(m_connection);
    postWaiting(m_connection);
}

bool heldByLongWork(const Connection &connection) { return holds.contains(&connection); }

void whenFree(Connection &connection, QObject *context, const std::function<void()> &work)
{
    if (heldByLongWork(connection))
        waiting.push_back({&connection, context, work});
    else
        work();
}

} // namespace polan::db
