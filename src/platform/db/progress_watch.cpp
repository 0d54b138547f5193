/*
 * Keeps one process-wide map from engine handle to the ProgressWatch now reporting for it, under a
 * mutex because page-check threads hold handles too. A watch puts itself in that map when built,
 * remembers the watch it displaced and installs the engine's progress handler. On destruction it
 * puts the displaced watch back or clears the handler, so watches on one handle nest like a stack.
 * The engine calls report, which runs the callback with a thread-local marker set so Statement can
 * refuse re-entry, and a statement that then fails asks raiseIfStopped for the stop. runApart
 * parks the handler while work runs on another thread.
 */
#include "platform/db/progress_watch.h"

#include "platform/db/connection.h"
#include "platform/db/engine_error.h"
#include "platform/db/lite_call.h"
#include "platform/error.h"

#include <QHash>
#include <chrono>
#include <future>
#include <mutex>

namespace polan::db {
namespace {
// The watch that reports for each handle now; the page checks' threads have handles too.
struct Watches
{
    // Guards current: watches on different threads add and remove entries at the same time.
    std::mutex lock;
    QHash<sqlite3 *, ProgressWatch *> current;
};

// A function-local static, built on first use whatever order the program's globals are built in.
Watches &watches()
{
    static Watches w;
    return w;
}

// The handle whose watch is asking its callback on this thread.
thread_local sqlite3 *reportingHandle = nullptr;
} // namespace

ProgressWatch::ProgressWatch(Connection &connection, Callback callback, int steps)
    : m_work(connection), m_db(connection.handle()), m_callback(std::move(callback)), m_steps(steps)
{
    // With no open handle the watch does nothing: no map entry, no handler, and the destructor
    // returns early as well.
    if (!m_db)
        return;
    {
        Watches &w = watches();
        const std::lock_guard<std::mutex> guard(w.lock);
        // Remembered so the destructor can hand the handle back to the watch this one displaced.
        m_previous = w.current.value(m_db, nullptr);
        w.current.insert(m_db, this);
    }
    // A closed handle takes its watch with it; another may be opened at its address.
    m_closing = QObject::connect(&connection, &Connection::handleClosing, [this] { forget(); });
    install();
}

ProgressWatch::~ProgressWatch()
{
    // Disconnected first, so a closing handle cannot call forget on a watch that is being
    // destroyed.
    QObject::disconnect(m_closing);
    if (!m_db)
        return;
    {
        Watches &w = watches();
        const std::lock_guard<std::mutex> guard(w.lock);
        if (m_previous)
            w.current.insert(m_db, m_previous);
        else
            w.current.remove(m_db);
    }
    // The engine keeps one progress handler per handle, so the earlier watch must be installed
    // again; zero steps with a null callback turns reporting off.
    if (m_previous)
        m_previous->install();
    else
        engineProgressHandler()(m_db, 0, nullptr, nullptr);
}

void ProgressWatch::install() const
{
    // The engine's context is a plain pointer, and report changes m_stopped and m_failure through
    // it.
    engineProgressHandler()(m_db, m_steps, &ProgressWatch::report, const_cast<ProgressWatch *>(this));
}

// Runs when the connection closes the handle; afterwards the destructor leaves the address alone,
// since a new handle may be opened there.
void ProgressWatch::forget()
{
    if (!m_db)
        return;
    Watches &w = watches();
    const std::lock_guard<std::mutex> guard(w.lock);
    w.current.remove(m_db);
    m_db = nullptr;
}

int ProgressWatch::report(void *watch)
{
    auto *self = static_cast<ProgressWatch *>(watch);
    // Saved and restored because reports can nest: a callback that lets events through may run
    // another handle's watch.
    sqlite3 *const outer = reportingHandle;
    reportingHandle = self->m_db;
    // Starts false, so an exception from the callback also stops the statement.
    bool goOn = false;
    try {
        goOn = self->m_callback();
    } catch (...) {
        // Nothing may unwind through the engine: the statement stops and raises this.
        self->m_failure = std::current_exception();
    }
    reportingHandle = outer;
    // Or-ed in, so a stop stays recorded until raiseIfStopped takes it.
    self->m_stopped |= !goOn;
    // A non-zero return makes the engine interrupt the statement.
    return goOn ? 0 : 1;
}

void ProgressWatch::refuseWhileReporting(sqlite3 *db)
{
    // Only the thread that is inside this handle's callback is refused; a null handle never
    // matches.
    if (db && db == reportingHandle)
        throw Error(QStringLiteral("数据库正忙于一项较长的操作，请等它完成后再试。"));
}

void ProgressWatch::raiseIfStopped(sqlite3 *db)
{
    std::exception_ptr failure;
    {
        Watches &w = watches();
        const std::lock_guard<std::mutex> guard(w.lock);
        ProgressWatch *watch = w.current.value(db, nullptr);
        // The exchange clears the stop, so each stop is raised only once; a failure the watch did
        // not cause returns, and the caller raises the engine's error.
        if (!watch || !std::exchange(watch->m_stopped, false))
            return;
        // Taken under the lock and rethrown only after the lock is released.
        failure = std::exchange(watch->m_failure, nullptr);
    }
    if (failure)
        std::rethrow_exception(failure);
    throw EngineError(SQLITE_INTERRUPT, EngineErrorText(db));
}

void runApart(Connection &connection, const std::function<void()> &work, const std::function<void()> &waiting)
{
    const LongWork held(connection);
    sqlite3 *const db = connection.handle();
    ProgressWatch *watch = nullptr;
    if (db) {
        Watches &w = watches();
        const std::lock_guard<std::mutex> guard(w.lock);
        watch = w.current.value(db, nullptr);
    }
    // The watch's callback belongs to this thread, so the handler is removed while another thread
    // drives the engine.
    if (watch)
        engineProgressHandler()(db, 0, nullptr, nullptr);
    std::future<void> done = std::async(std::launch::async, work);
    sqlite3 *const outer = reportingHandle;
    // Marks this thread as reporting for db, so statements begun from waiting on this connection
    // are refused.
    reportingHandle = db;
    std::exception_ptr failure;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        try {
            waiting();
        } catch (...) {
            failure = std::current_exception();
            // After waiting fails, the loop still waits for the work to end; waiting's exception
            // is raised, and the work's own exception then is not.
            done.wait();
        }
    }
    reportingHandle = outer;
    // The watch may have forgotten its handle if the connection closed meanwhile.
    if (watch && watch->m_db)
        watch->install();
    if (failure)
        std::rethrow_exception(failure);
    // get rethrows whatever the work raised.
    done.get();
}

} // namespace polan::db
