#pragma once
// Prints how long a piece of work took.
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

inline double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

inline void timed(const char *what, const std::function<void()> &work)
{
    std::printf("%-40s %8.1f ms\n", what, elapsedMs(work));
}
