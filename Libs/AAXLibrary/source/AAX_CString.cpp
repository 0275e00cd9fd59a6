/*
 * Implements AAX_IString over a std::string. Null text is always stored as an empty string, and
 * prefix copies and numeric appends build on the same buffer.
 */
#include "AAX_CString.h"

#include <iomanip>
#include <locale>
#include <sstream>

AAX_CString::AAX_CString (const char* text)
{
    Set (text);
}

AAX_CString::AAX_CString (const std::string& text)
    : mText (text)
{
}

AAX_CString::AAX_CString (const AAX_IString& other)
    : mText (other.Get())
{
}

uint32_t AAX_CString::Length() const
{
    // The size is truncated to 32 bits.
    return static_cast<uint32_t> (static_cast<uint64_t> (mText.size()));
}

uint32_t AAX_CString::MaxLength() const
{
    return 0xFFFFFFFEu;
}

const char* AAX_CString::Get() const
{
    return mText.c_str();
}

void AAX_CString::Set (const char* text)
{
    mText.assign (text != nullptr ? text : "");
}

AAX_IString& AAX_CString::operator= (const AAX_IString& other)
{
    if (&other != this)
        Set (other.Get());

    return *this;
}

AAX_IString& AAX_CString::operator= (const char* text)
{
    Set (text);
    return *this;
}

AAX_CString& AAX_CString::operator= (const AAX_CString& other)
{
    if (&other != this)
        mText = other.mText;

    return *this;
}

AAX_CString& AAX_CString::Erase (uint32_t pos, uint32_t count)
{
    // std::string::erase throws out_of_range if pos exceeds the length; count is clipped at the
    // end.
    mText.erase (pos, count);
    return *this;
}

AAX_CString& AAX_CString::AppendNumber (double value, int32_t decimals)
{
    std::ostringstream stream;
    // The classic locale keeps '.' as the decimal point whatever the global locale. For example,
    // 3.14159 with 2 decimals appends "3.14".
    stream.imbue (std::locale::classic());
    stream << std::fixed << std::setprecision (decimals) << value;
    mText += stream.str();
    return *this;
}

AAX_CString& AAX_CString::Append (const char* text)
{
    if (text != nullptr)
        mText += text;

    return *this;
}

void AAX_CString::CopyPrefixTo (uint32_t count, AAX_IString* target) const
{
    // A count beyond the length copies the whole string.
    if (target != nullptr)
        target->Set (mText.substr (0, count).c_str());
}
