#pragma once

#include <string>

#include "AAX_IString.h"

/** The library's string: growable text, always zero-terminated.
    No internal locking: a string belongs to one caller at a time. */
class AAX_CString final : public AAX_IString
{
public:
    AAX_CString() = default;
    /** Copies text; null gives the empty string. */
    AAX_CString (const char* text);
    explicit AAX_CString (const std::string& text);
    explicit AAX_CString (const AAX_IString& other);
    AAX_CString (const AAX_CString& other) = default;
    AAX_CString (AAX_CString&& other) noexcept = default;
    ~AAX_CString() override = default;

    uint32_t Length() const override;
    /** Always 0xFFFFFFFE. */
    uint32_t MaxLength() const override;
    const char* Get() const override;
    /** Replaces the text with a copy of text (null gives the empty string). */
    void Set (const char* text) override;
    AAX_IString& operator= (const AAX_IString& other) override;
    AAX_IString& operator= (const char* text) override;
    AAX_CString& operator= (const AAX_CString& other);
    AAX_CString& operator= (AAX_CString&& other) noexcept = default;

    /** Removes count characters from pos on (fewer when the text ends first).
        Throws std::out_of_range for a position past the end. */
    AAX_CString& Erase (uint32_t pos, uint32_t count);
    /** Appends value in fixed-point notation with the given number of decimals,
        always with a '.' whatever the process locale. */
    AAX_CString& AppendNumber (double value, int32_t decimals);
    AAX_CString& Append (const char* text);
    /** Gives target the first count characters (the whole text when shorter). */
    void CopyPrefixTo (uint32_t count, AAX_IString* target) const;

    const std::string& StdString() const noexcept { return mText; }

    bool operator== (const AAX_CString& other) const noexcept { return mText == other.mText; }
    bool operator!= (const AAX_CString& other) const noexcept { return !(*this == other); }
    bool operator== (const char* text) const noexcept { return mText == (text != nullptr ? text : ""); }
    bool operator!= (const char* text) const noexcept { return !(*this == text); }

private:
    std::string mText;
};
