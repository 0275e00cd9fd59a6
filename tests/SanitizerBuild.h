#pragma once

/** True in the AddressSanitizer and ThreadSanitizer builds, which run many
    times slower: the heaviest tables take fewer rows or shorter renders there,
    while the plain build runs them whole. */
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitizerBuild = true;
#else
constexpr bool sanitizerBuild = false;
#endif
