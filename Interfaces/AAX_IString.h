#pragma once

#include <cstdint>

/** A string passed across the host boundary. */
class AAX_IString
{
public:
    virtual ~AAX_IString() {}

    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    /** The zero-terminated text; never null. */
    virtual const char* Get() const = 0;
    virtual void Set (const char* text) = 0;

    // The host's table has "assign from text" before "assign from another
    // string". GCC, Clang and mingw-w64 give overloaded virtual functions table
    // entries in declaration order, MSVC in reverse order, so the declaration
    // order follows the compiler to keep the table the host's.
#if defined(_MSC_VER)
    virtual AAX_IString& operator= (const AAX_IString& other) = 0;
    virtual AAX_IString& operator= (const char* text) = 0;
#else
    virtual AAX_IString& operator= (const char* text) = 0;
    virtual AAX_IString& operator= (const AAX_IString& other) = 0;
#endif

protected:
    AAX_IString() = default;
    AAX_IString (const AAX_IString&) = default;
};
