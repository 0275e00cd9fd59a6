#pragma once

// Marks the library's exported entry points: C linkage and the only symbols the
// binary exports (everything else is built with hidden visibility).
#if defined(_WIN32)
#define ACF_EXPORT extern "C" __declspec(dllexport)
#else
#define ACF_EXPORT extern "C" __attribute__ ((visibility ("default")))
#endif
