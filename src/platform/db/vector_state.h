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
    // The instruction zeroes the upper halves of the first sixteen vector registers: the
    // compiler is told, so that whatever flags the tree is built with, no value it keeps
    // in one of them lives across the clear.
    if (hasAvx)
        __asm__ volatile("vzeroupper" ::
                             : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
                               "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
#endif
}

} // namespace polan::db
