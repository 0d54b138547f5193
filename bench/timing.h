#pragma once
// Prints how long a piece of work took.
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

inline void timed(const char *what, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    std::printf("%-40s %8.1f ms\n", what, timer.nsecsElapsed() / 1e6);
}
