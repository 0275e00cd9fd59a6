#pragma once

/** Marks a function whose sample loops the compiler vectorises. On x86-64 ELF
    builds with GCC or Clang it is compiled twice, for SSE2 and for AVX2, and
    the loader picks the one the processor can run; AVX2 does twice the samples
    per instruction. FMA stays off, so both give the same results. Elsewhere
    it does nothing. */
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__) && defined(__ELF__)
 #define QUOR_VECTOR_CLONES __attribute__ ((target_clones ("avx2", "default")))
#else
 #define QUOR_VECTOR_CLONES
#endif
