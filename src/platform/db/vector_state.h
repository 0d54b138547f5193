#pragma once
// The toolkit leaves the upper halves of the AVX registers in use on its thread: filling
// an image, drawing a line and hashing a text (every lookup in a hash keyed by text) do,
// and a thread started from there inherits them. While they are in use every SSE
// instruction of the engine and of the cipher library waits on them: a register's load
// ran about 7% slower (engine_state_bench). Clearing them costs a cycle, so it is done
// before every step of a statement.
namespace polan::db {

inline void clearVectorUpperHalves()
{
#if defined(__x86_64__)
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        __asm__ volatile("vzeroupper");
#endif
}

} // namespace polan::db
