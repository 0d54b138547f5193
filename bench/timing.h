#pragma once
// Prints how long a piece of work took, and the machine's load beside it.
#include <QElapsedTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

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

// The load averages over 1, 5 and 15 minutes.
inline std::string machineLoad()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    loadavg >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}
