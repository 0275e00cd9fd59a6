/*
 * Checks how result codes become text, how ResultError and Any format their messages, how
 * AAX_CheckedResult traces and throws, and how AAX_SendHostTrace and AAX_ASSERT reach host
 * services. HostServicesFixture installs services that record each trace and assertion and return
 * a set answer. The final test runs without the fixture, with gAAXHostServices null, to show that
 * both calls then do nothing and return normally.
 */
#include <gtest/gtest.h>

#include <string>

#include "AAX_Exception.h"
#include "HostServicesFixture.h"

// The table fixes the named range as -20046 through -20001 and the plug-in range as -21000 through
// -20600, both inclusive. It also shows that a positive code is never named.
TEST (ResultCodes, NameTable)
{
    // Every named code, then the edges of the named and the plug-in-defined ranges.
    const std::pair<AAX_Result, const char*> cases[] = {
        {0, "AAX_SUCCESS"},
        {-20001, "AAX_ERROR_INVALID_PARAMETER_ID"},
        {-20002, "AAX_ERROR_INVALID_STRING_CONVERSION"},
        {-20003, "AAX_ERROR_INVALID_METER_INDEX"},
        {-20004, "AAX_ERROR_NULL_OBJECT"},
        {-20005, "AAX_ERROR_OLDER_VERSION"},
        {-20006, "AAX_ERROR_INVALID_CHUNK_INDEX"},
        {-20007, "AAX_ERROR_INVALID_CHUNK_ID"},
        {-20008, "AAX_ERROR_INCORRECT_CHUNK_SIZE"},
        {-20009, "AAX_ERROR_UNIMPLEMENTED"},
        {-20010, "AAX_ERROR_INVALID_PARAMETER_INDEX"},
        {-20011, "AAX_ERROR_NOT_INITIALIZED"},
        {-20012, "AAX_ERROR_ACF_ERROR"},
        {-20013, "AAX_ERROR_INVALID_METER_TYPE"},
        {-20014, "AAX_ERROR_CONTEXT_ALREADY_HAS_METERS"},
        {-20015, "AAX_ERROR_NULL_COMPONENT"},
        {-20016, "AAX_ERROR_PORT_ID_OUT_OF_RANGE"},
        {-20017, "AAX_ERROR_FIELD_TYPE_DOES_NOT_SUPPORT_DIRECT_ACCESS"},
        {-20018, "AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS"},
        {-20019, "AAX_ERROR_FIFO_FULL"},
        {-20020, "AAX_ERROR_INITIALIZING_PACKET_STREAM_THREAD"},
        {-20021, "AAX_ERROR_POST_PACKET_FAILED"},
        {-20022, "AAX_RESULT_PACKET_STREAM_NOT_EMPTY"},
        {-20023, "AAX_RESULT_ADD_FIELD_UNSUPPORTED_FIELD_TYPE"},
        {-20024, "AAX_ERROR_MIXER_THREAD_FALLING_BEHIND"},
        {-20025, "AAX_ERROR_INVALID_FIELD_INDEX"},
        {-20026, "AAX_ERROR_MALFORMED_CHUNK"},
        {-20027, "AAX_ERROR_TOD_BEHIND"},
        {-20028, "AAX_RESULT_NEW_PACKET_POSTED"},
        {-20029, "AAX_ERROR_PLUGIN_NOT_AUTHORIZED"},
        {-20030, "AAX_ERROR_PLUGIN_NULL_PARAMETER"},
        {-20031, "AAX_ERROR_NOTIFICATION_FAILED"},
        {-20032, "AAX_ERROR_INVALID_VIEW_SIZE"},
        {-20033, "AAX_ERROR_SIGNED_INT_OVERFLOW"},
        {-20034, "AAX_ERROR_NO_COMPONENTS"},
        {-20035, "AAX_ERROR_DUPLICATE_EFFECT_ID"},
        {-20036, "AAX_ERROR_DUPLICATE_TYPE_ID"},
        {-20037, "AAX_ERROR_EMPTY_EFFECT_NAME"},
        {-20038, "AAX_ERROR_UNKNOWN_PLUGIN"},
        {-20039, "AAX_ERROR_PROPERTY_UNDEFINED"},
        {-20040, "AAX_ERROR_INVALID_PATH"},
        {-20041, "AAX_ERROR_UNKNOWN_ID"},
        {-20042, "AAX_ERROR_UNKNOWN_EXCEPTION"},
        {-20043, "AAX_ERROR_INVALID_ARGUMENT"},
        {-20044, "AAX_ERROR_NULL_ARGUMENT"},
        {-20045, "AAX_ERROR_INVALID_INTERNAL_DATA"},
        {-20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW"},
        {-20000, "<unknown error code>"},
        {-20047, "<unknown error code>"},
        {-20051, "<unknown error code>"},
        {-21000, "plug-in defined error"},
        {-20600, "plug-in defined error"},
        {-21001, "<unknown error code>"},
        {-20599, "<unknown error code>"},
        {20700, "<unknown error code>"},
    };

    // Streaming the code into the failure message shows which row failed.
    for (const auto& [code, name] : cases)
        EXPECT_EQ (AAX_ResultCodeName (code), name) << code;
}

TEST (ResultCodes, ResultErrorDescribesItsCode)
{
    const std::pair<AAX_Result, const char*> cases[] = {
        {-20004, "AAX_ERROR_NULL_OBJECT (-20004)"},
        {-20600, "plug-in defined error (-20600)"},
        {5, "<unknown error code> (5)"},
    };

    for (const auto& [code, text] : cases)
    {
        // What() joins the name with the code in parentheses, for example -20004 gives
        // "AAX_ERROR_NULL_OBJECT (-20004)". The copy checks that copying keeps both the text and
        // the code.
        const AAX::Exception::ResultError error (code);
        const auto copy = error;
        EXPECT_EQ (copy.What(), text);
        EXPECT_EQ (copy.Result(), code);
    }

    // The function and line are appended after the message as " func:Fn line:12".
    const AAX::Exception::Any withPlace ("broken", "Fn", "12");
    EXPECT_EQ (withPlace.What(), "broken func:Fn line:12");
}

using CheckedResultTest = HostServicesFixture;

// Assigning success is silent. Assigning a failure sends exactly one trace, then throws a
// ResultError carrying that code.
TEST_F (CheckedResultTest, AcceptsSuccessAndThrowsTracedOnAFailure)
{
    AAX_CheckedResult checked;
    EXPECT_NO_THROW (checked = AAX_SUCCESS);
    EXPECT_TRUE (services.traces().empty());

    try
    {
        checked = AAX_ERROR_NULL_OBJECT;
        FAIL() << "no throw";
    }
    catch (const AAX::Exception::ResultError& e)
    {
        EXPECT_EQ (e.Result(), AAX_ERROR_NULL_OBJECT);
    }

    // Usable after the throw: success again, the failure remembered.
    EXPECT_EQ (checked.Result(), AAX_SUCCESS);
    // GetLastError keeps the failed code after the throw, while Result() is back to success.
    EXPECT_EQ (checked.GetLastError(), AAX_ERROR_NULL_OBJECT);

    const auto traces = services.traces();
    ASSERT_EQ (traces.size(), 1u);
    EXPECT_EQ (traces[0].priority, 0x04000000);
    // The trace text is the ResultError text behind a fixed "AAX_CheckedResult - throwing "
    // prefix, sent at priority 0x04000000.
    EXPECT_EQ (traces[0].text, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)");

    // Construction checks the code too, so a failure throws even when it is never assigned.
    EXPECT_THROW (AAX_CheckedResult (-20600), AAX::Exception::ResultError);
}

using HostTraceTest = HostServicesFixture;

TEST_F (HostTraceTest, LongLinesArriveCutTo511Characters)
{
    // 600 characters are sent through "%s". The host sees only the first 511, and the call returns
    // the services' answer, 0 here.
    const std::string longText (600, 'x');
    EXPECT_EQ (AAX_SendHostTrace (0x08000000, "%s", longText.c_str()), 0);

    const auto traces = services.traces();
    ASSERT_EQ (traces.size(), 1u);
    EXPECT_EQ (traces[0].priority, 0x08000000);
    EXPECT_EQ (traces[0].text, longText.substr (0, 511));
}

TEST_F (HostTraceTest, TraceGivesTheHostsAnswer)
{
    // Whatever the services answer comes back unchanged from AAX_SendHostTrace, and the format
    // arguments are applied before sending.
    services.traceAnswer = -5;
    EXPECT_EQ (AAX_SendHostTrace (0x10000000, "count %d", 3), -5);
    EXPECT_EQ (services.traces().at (0).text, "count 3");
}

// Only the false assertion is reported, with its condition as written, flags 1, this file and a
// positive line. Execution continues past it, which is why ranOn is true.
TEST_F (HostTraceTest, AssertionArrivesWithFlagsAndConditionAndTheCallerRunsOn)
{
    auto ranOn = false;
    const int numSteps = 0;
    AAX_ASSERT (0 < numSteps);
    ranOn = true;
    AAX_ASSERT (numSteps == 0);

    EXPECT_TRUE (ranOn);
    const auto reports = services.asserts();
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (reports[0].condition, "0 < numSteps");
    EXPECT_EQ (reports[0].flags, 1);
    EXPECT_NE (reports[0].file.find ("ResultCodesTest.cpp"), std::string::npos);
    EXPECT_GT (reports[0].line, 0);
}

// With no services installed, a trace returns 0 and a failing assertion neither reports nor stops.
TEST (HostTraceWithoutServices, SendsNothingAndSucceeds)
{
    ASSERT_EQ (gAAXHostServices, nullptr);
    EXPECT_EQ (AAX_SendHostTrace (0x04000000, "%s", "nobody listens"), 0);
    AAX_ASSERT (false);
}
