#pragma once
// Waiting on what a test expects to happen: the event loop runs until it has happened,
// however long a busy machine takes, and the wait never ends on a time of its own.
#include <QCoreApplication>
#include <QEventLoop>

namespace polan::test {

// Runs events until the condition holds; each round sleeps until the next event.
template <typename Condition> void waitUntil(Condition done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace polan::test
