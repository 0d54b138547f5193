#pragma once
// A disk with only `room` bytes left for any file this process writes, for a scope: a
// limit on file sizes fails the writes past it as a full disk does (the signal the
// limit raises is ignored, so the write returns its error).
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace polan::test {

class FullDisk
{
public:
    explicit FullDisk(rlim_t room) : m_oldSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_old), 0);
        rlimit small = m_old;
        small.rlim_cur = room;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    void (*m_oldSignal)(int);
    rlimit m_old{};
};

} // namespace polan::test
