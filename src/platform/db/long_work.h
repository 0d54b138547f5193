#pragma once
// Long work on a connection (a statement that reports its progress, a compaction, a
// backup) lets the program's events through while it runs, so the windows paint and
// hear 取消. What the event loop runs meanwhile on its own (a timer, a queued call) must
// not use the connection: the engine may be in the middle of a statement, or the work
// may be about to put another file in place. Such calls go through whenFree, which
// runs them at once when no long work holds the connection on this thread and else
// keeps them until the last such work has ended; they are then posted to the event
// loop, so they run once the work's own code is done.
#include <QObject>
#include <functional>

namespace polan::db {

class Connection;

// While one lives, long work holds the connection on this thread; they nest.
class LongWork
{
public:
    explicit LongWork(Connection &connection);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

private:
    Connection *m_connection;
};

// Whether long work holds the connection on this thread now.
bool heldByLongWork(const Connection &connection);

// Runs work now when the connection is free on this thread; else once the long work
// that holds it has ended, from the event loop, as a call to context (dropped when
// context or the connection is gone by then). work must not throw.
void whenFree(Connection &connection, QObject *context, const std::function<void()> &work);

} // namespace polan::db
