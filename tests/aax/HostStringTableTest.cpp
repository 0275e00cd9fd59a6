// A host's own string, written from the host's table of the string interface
// (destructor, Length, MaxLength, Get, Set, assign from text, assign from another
// string) as plain virtual functions without overloads, the way a host that
// never sees the library's header lays it out. The library must reach each
// entry by the operation the table names there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AAX_CString.h"
#include "HostedEffectFixture.h"

// The library calls the host's string through its own interface declaration, so
// the undefined-behaviour checker's dynamic-type check (it knows only C++ types,
// not binary tables) is told to let the host's string type through.
extern "C" const char* __ubsan_default_options()
{
    return "suppressions=" AAX_HOST_STRING_SUPPRESSIONS;
}

// Outside an anonymous namespace, so the compiler cannot assume it knows every
// class behind the host's table and call past it.
namespace hostside
{
/** The host's table of the string interface. */
class StringTable
{
public:
    virtual ~StringTable() = default;
    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;
    virtual void Set (const char* newText) = 0;
    virtual StringTable& AssignText (const char* newText) = 0;
    virtual StringTable& AssignString (const StringTable& other) = 0;
};

class HostSideString final : public StringTable
{
public:
    explicit HostSideString (std::vector<std::string>& callLog)
        : log (callLog)
    {
    }

    ~HostSideString() override { log.push_back ("destructor"); }

    uint32_t Length() const override
    {
        log.push_back ("Length");
        return static_cast<uint32_t> (text.size());
    }

    uint32_t MaxLength() const override
    {
        log.push_back ("MaxLength");
        return 255;
    }

    const char* Get() const override
    {
        log.push_back ("Get");
        return text.c_str();
    }

    void Set (const char* newText) override
    {
        log.push_back ("Set");
        text = newText;
    }

    StringTable& AssignText (const char* newText) override
    {
        log.push_back ("assign from text");
        text = newText;
        return *this;
    }

    // The other string is whatever the caller hands over (the library's own),
    // read through this host's view of the table.
    __attribute__ ((no_sanitize ("vptr"))) StringTable& AssignString (const StringTable& other) override
    {
        log.push_back ("assign from another string");
        text = other.Get();
        return *this;
    }

    std::string text;

private:
    std::vector<std::string>& log;
};

/** The host's string as the library sees it. The pointer passes through a
    volatile so the compiler cannot see the host's type behind it, as it cannot
    when the host is another binary. */
AAX_IString& asLibraryString (StringTable& host)
{
    AAX_IString* volatile asSeen = reinterpret_cast<AAX_IString*> (&host);
    return *asSeen;
}
} // namespace hostside

using hostside::asLibraryString;
using hostside::HostSideString;

TEST (HostStringTable, EachOperationReachesTheEntryTheHostsTableNames)
{
    std::vector<std::string> log;
    HostSideString host (log);
    auto& string = asLibraryString (host);

    string.Set ("Drive");
    EXPECT_EQ (string.Length(), 5u);
    EXPECT_EQ (string.MaxLength(), 255u);
    EXPECT_STREQ (string.Get(), "Drive");
    string = "Tone";
    EXPECT_EQ (host.text, "Tone");
    string = AAX_CString ("Mix");
    EXPECT_EQ (host.text, "Mix");

    delete &asLibraryString (*new HostSideString (log));

    EXPECT_EQ (log, (std::vector<std::string>{"Set", "Length", "MaxLength", "Get", "assign from text", "assign from another string",
                                              "destructor"}));
}

using HostStringFromTheEffect = HostedEffectFixture;

TEST_F (HostStringFromTheEffect, ValueTextsArriveThroughAssignFromAnotherString)
{
    effect->EffectInit();
    std::vector<std::string> log;
    HostSideString host (log);

    EXPECT_EQ (effect->GetParameterValueString ("gain", &asLibraryString (host), 8), AAX_SUCCESS);
    EXPECT_EQ (host.text, "0.500");
    EXPECT_EQ (effect->GetParameterStringFromValue ("gain", 0.25, &asLibraryString (host), 8), AAX_SUCCESS);
    EXPECT_EQ (host.text, "0.250");
    EXPECT_EQ (log, (std::vector<std::string>{"assign from another string", "assign from another string"}));
}
