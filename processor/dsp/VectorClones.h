#pragma once

/** Marks a function whose sample loops the compiler vectorises. On x86-64 ELF
    builds with GCC or Clang it is compiled twice, for SSE2 and for AVX2, and
    the loader picks the one the processor can run; AVX2 does twice the samples
    per instruction. FMA stays off, so both give the same results. Elsewhere
    it does nothing, and so in sanitizer builds: the loader makes its choice
    before a sanitizer's runtime is up, and the instrumented chooser would
    crash there. Those builds run the SSE2 code, the plain build the AVX2 code
    (where the processor has it). */
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define QUOR_SANITIZED_BUILD 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define QUOR_SANITIZED_BUILD 1
 #endif
#endif

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__) && defined(__ELF__) && ! defined(QUOR_SANITIZED_BUILD)
 #define QUOR_VECTOR_CLONES __attribute__ ((target_clones ("avx2", "default")))
#else
 #define QUOR_VECTOR_CLONES
#endif
