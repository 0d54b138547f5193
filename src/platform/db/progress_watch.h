#pragma once
// While a ProgressWatch lives, every statement of one connection reports its progress:
// about every `steps` steps of the engine's machine the callback is asked whether to go
// on, and its false stops the statement, which then fails with an error whose
// interrupted() is true (an explicit transaction the statement wrote in is rolled back
// by the engine). A watch begun while another watches the same connection takes over
// until it ends; the earlier one then watches again.
//
// The callback may let the program's events through (a progress window's step or
// pulse), but the engine is in the middle of a statement then, and no other statement
// may run on that connection. A watch is long work (long_work.h): the program's own
// timers and queued calls wait for its end through whenFree. A statement begun from an
// event handler meanwhile all the same fails at once (Statement asks
// refuseWhileReporting) with a polan::Error saying the database is busy, and the
// interrupted work is untouched. An exception the callback raises stops the statement
// and reaches the statement's caller in place of the engine's error.
#include "platform/db/long_work.h"

#include <QMetaObject>
#include <exception>
#include <functional>

struct sqlite3;

namespace polan::db {

class Connection;

class ProgressWatch
{
public:
    using Callback = std::function<bool()>;
    // Steps of the engine's machine between two calls: a few milliseconds of work.
    static constexpr int DefaultSteps = 20000;

    ProgressWatch(Connection &connection, Callback callback, int steps = DefaultSteps);
    ~ProgressWatch();
    ProgressWatch(const ProgressWatch &) = delete;
    ProgressWatch &operator=(const ProgressWatch &) = delete;

    // Raises the busy error when the handle's watch is asking its callback on this thread.
    static void refuseWhileReporting(sqlite3 *db);
    // For a statement of the handle that failed: when its watch stopped it, raises the
    // exception the callback raised, or else the interrupted error; once per stop.
    static void raiseIfStopped(sqlite3 *db);

private:
    friend void runApart(Connection &, const std::function<void()> &, const std::function<void()> &);
    static int report(void *watch);
    void install() const;
    void forget();

    const LongWork m_work;
    sqlite3 *m_db;
    Callback m_callback;
    int m_steps;
    ProgressWatch *m_previous = nullptr;
    bool m_stopped = false;
    std::exception_ptr m_failure;
    QMetaObject::Connection m_closing;
};

// Runs work that uses the connection but reports no progress (a commit or a rollback
// that writes much) on a thread of its own, calling waiting on this thread every few
// milliseconds until it ends; it is long work on the connection, statements begun on
// this thread on that connection meanwhile are refused as while a watch reports, and
// the connection's watch rests (its callback belongs to this thread). Raises what the
// work raised.
void runApart(Connection &connection, const std::function<void()> &work, const std::function<void()> &waiting);

} // namespace polan::db
