// Why the same statement is slower in a busy GUI process than in a plain one: every
// contract of the everyday register read by a plain SQLCipher reader, copied out as the
// raw side of speed_bench does, in one fresh process per case (the engine's mode is set
// once per process):
//   locks                    the engine's default: a lock per connection on every call
//   locks, 4 idle threads    the same in a process that has other threads, as a GUI has
//   no locks                 the multi-thread mode the program runs in
//   no locks, 4 idle threads
//   upper halves in use      no locks, the AVX registers' upper halves left in use as
//                            Qt's image filling and text hashing leave them
//   upper halves cleared     the same, cleared before each step as the program does
// Each line prints the median of the reads and the machine's load.
//
//   build/bench/engine_state_bench [contracts] [reads]
#include "app/database_key.h"
#include "app/vmdata.h"
#include "platform/db/engine_settings.h"

#include "bench_start.h"
#include "everyday_register.h"
#include "raw_engine.h"
#include "register_file.h"
#include "timing.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

using namespace polan;

namespace {

struct Case
{
    const char *name;
    bool locks;
    int idleThreads;
    bool upperHalvesInUse;
    bool cleared;
};

const Case Cases[] = {
    {"locks", true, 0, false, true},
    {"locks, 4 idle threads", true, 4, false, true},
    {"no locks", false, 0, false, true},
    {"no locks, 4 idle threads", false, 4, false, true},
    {"upper halves in use", false, 0, true, false},
    {"upper halves cleared", false, 0, true, true},
};

// Threads that wait for the end and do nothing else.
class IdleThreads
{
public:
    explicit IdleThreads(int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                std::unique_lock<std::mutex> lock(m_lock);
                m_wake.wait(lock, [this] { return m_done; });
            });
    }
    ~IdleThreads()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_done = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_done = false;
    std::vector<std::thread> m_threads;
};

void setUpperHalvesInUse()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx"))
        __asm__ volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
#endif
}

// One case in this process: the reads' median in milliseconds.
double runCase(const Case &c, const QString &database, int reads)
{
    if (!c.locks)
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    const IdleThreads idle(c.idleThreads);
    RawEngine raw(database, DatabaseKey, db::sessionSettings(QFileInfo(database).size()));
    sqlite3_stmt *stmt = raw.prepare(QStringLiteral("select * from pactinfo"));
    KeptRows kept;
    std::vector<double> times;
    for (int i = 0; i < reads; ++i) {
        kept.clear();
        if (c.upperHalvesInUse)
            setUpperHalvesInUse();
        const auto start = std::chrono::steady_clock::now();
        RawEngine::readAll(stmt, kept, c.cleared ? RawEngine::step : sqlite3_step);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // A child runs one case: --case INDEX DATABASE READS.
    if (argc == 5 && qstrcmp(argv[1], "--case") == 0) {
        std::printf("%.1f\n", runCase(Cases[std::atoi(argv[2])], QString::fromLocal8Bit(argv[3]), std::atoi(argv[4])));
        return 0;
    }
    QCoreApplication app(argc, argv);
    const int contracts = countArgument(argc, argv);
    const int reads = argc > 2 ? std::atoi(argv[2]) : 7;
    const QString database = builtRegister(QStringLiteral("everyday"), contracts, everyday::fill);
    std::printf("register: %d contracts, every contract read %d times per case\n", contracts, reads);
    for (int i = 0; i < int(std::size(Cases)); ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--case"), QString::number(i), database, QString::number(reads)});
        child.waitForFinished(-1);
        std::printf("%s: median %s ms, load %s\n", Cases[i].name, child.readAllStandardOutput().trimmed().constData(),
                    machineLoad().c_str());
        std::fflush(stdout);
    }
    return 0;
}
