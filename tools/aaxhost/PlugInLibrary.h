// Loading the plug-in binary as a host on each platform does: LoadLibrary and
// GetProcAddress on Windows, dlopen and dlsym elsewhere.
#pragma once

#include <string>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace aaxhost
{
#if defined(_WIN32)
using LibraryHandle = HMODULE;

inline LibraryHandle openLibrary (const char* path) { return LoadLibraryA (path); }
inline void* findSymbol (LibraryHandle library, const char* name) { return reinterpret_cast<void*> (GetProcAddress (library, name)); }
inline void closeLibrary (LibraryHandle library) { FreeLibrary (library); }
inline std::string lastLoadError() { return "LoadLibrary failed with error " + std::to_string (GetLastError()); }
#else
using LibraryHandle = void*;

inline LibraryHandle openLibrary (const char* path) { return dlopen (path, RTLD_NOW | RTLD_LOCAL); }
inline void* findSymbol (LibraryHandle library, const char* name) { return dlsym (library, name); }
inline void closeLibrary (LibraryHandle library) { dlclose (library); }
inline std::string lastLoadError() { return dlerror(); }
#endif
} // namespace aaxhost
