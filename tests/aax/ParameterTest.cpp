/*
 * Exercises AAX_CParameter<float> together with its linear taper and three-decimal number display
 * delegates. It covers conversions between steps, normalized values and real values, clamping,
 * formatting and parsing text, setting values with and without an automation delegate, shortened
 * names and cloning. Most tests build their parameter through makeParameter, so the automation
 * lines they record carry the identifier "gain". The display helper tests the text delegate on its
 * own, and GermanLocale switches the process to a decimal-comma locale so formatting and parsing
 * can be checked there. Tests that expect failed checks use HostServicesFixture so the reports can
 * be read back from the host services.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "HostServicesFixture.h"
#include "RecordingAutomationDelegate.h"

namespace
{
using Parameter = AAX_CParameter<float>;

// The default arguments give a unit range that starts at 0.5, which the conversion and automation
// tests below rely on.
std::unique_ptr<Parameter> makeParameter (float defaultValue = 0.5f, float minValue = 0.0f, float maxValue = 1.0f)
{
    return std::make_unique<Parameter> ("gain", AAX_CString ("Output Gain"), defaultValue,
                                        AAX_CLinearTaperDelegate<float, 0> (minValue, maxValue),
                                        AAX_CNumberDisplayDelegate<float, 3>(), true);
}

// Uses the length-limited overload only when maxChars is given. The text starts as "old", so a
// conversion that left it untouched would show up in the comparison instead of passing.
std::string display (float value, std::optional<int32_t> maxChars = {})
{
    AAX_CString text ("old");
    const AAX_CNumberDisplayDelegate<float, 3> delegate;
    // The success check sits inside the helper, so a failed conversion is reported here and the
    // returned text is still compared by the caller.
    EXPECT_TRUE (maxChars ? delegate.ValueToString (value, *maxChars, &text) : delegate.ValueToString (value, &text));
    return text.Get();
}

/** The process locale switched to one with a decimal comma for one scope. */
class GermanLocale final
{
public:
    // When the named locale cannot be set, active stays false, the destructor restores nothing and
    // the locale test skips.
    GermanLocale()
    {
#if defined(_WIN32)
        // MinGW's C++ runtime has no named locales; its number conversions
        // follow the C runtime's locale, which takes Windows locale names.
        active = std::setlocale (LC_ALL, "German_Germany.1252") != nullptr;
#else
        // Constructing std::locale with an unknown name throws std::runtime_error, which the empty
        // catch swallows.
        try
        {
            // The previous global locale is kept so the destructor can restore it. The C locale is
            // set as well, so conversions through either the C or the C++ library see a decimal
            // comma.
            previous = std::locale::global (std::locale ("de_DE.UTF-8"));
            std::setlocale (LC_ALL, "de_DE.UTF-8");
            active = true;
        }
        catch (const std::runtime_error&)
        {
        }
#endif
    }

    // The C locale goes back to "C" rather than to whatever it was before, so later tests run in
    // the default C locale.
    ~GermanLocale()
    {
        if (active)
        {
#if !defined(_WIN32)
            std::locale::global (previous);
#endif
            std::setlocale (LC_ALL, "C");
        }
    }

    // Set to true only after every locale switch in the constructor has succeeded.
    bool active = false;

private:
    std::locale previous;
};
} // namespace

TEST (Parameter, StepConversions)
{
    auto parameter = makeParameter();
    // A fresh parameter is expected to report 128 steps.
    EXPECT_EQ (parameter->GetNumberOfSteps(), 128u);

    struct Case
    {
        uint32_t steps;
        uint32_t step;
        double normalizedFromStep;
        double normalized;
        uint32_t stepFromNormalized;
    };
    // Each row sets a step count and checks both directions. Steps beyond the last one read as
    // 1.0, and 1 of 128 steps is 1/127. The expected steps match multiplying by steps−1, adding
    // 0.5 and truncating, after out-of-range input is pinned to the nearest end. For example, 0.49
    // with 2 steps gives 0.49 + 0.5 = 0.99, which becomes 0, and −0.3 ends at step 0. With a
    // single step every row reads 0.0 and step 0, so the zero from steps−1 never shows through.
    const Case cases[] = {
        {128, 127, 1.0, 0.5, 64}, // 63.5 + 0.5 truncates to 64
        {128, 0, 0.0, 0.0, 0},
        {128, 500, 1.0, 1.7, 127}, // beyond the last step
        {128, 1, 1.0 / 127.0, -0.3, 0},
        {1, 5, 0.0, 0.75, 0},
        {2, 1, 1.0, 0.49, 0},
    };

    for (const auto& c : cases)
    {
        parameter->SetNumberOfSteps (c.steps);
        EXPECT_DOUBLE_EQ (parameter->GetNormalizedValueFromStep (c.step), c.normalizedFromStep) << c.steps << " " << c.step;
        EXPECT_EQ (parameter->GetStepValueFromNormalizedValue (c.normalized), c.stepFromNormalized) << c.steps << " " << c.normalized;
    }

    parameter->SetNumberOfSteps (128);
    // Converting NaN to an integer is undefined in C++, so the expectation pins NaN to step 0.
    EXPECT_EQ (parameter->GetStepValueFromNormalizedValue (std::numeric_limits<double>::quiet_NaN()), 0u);

    parameter->SetNumberOfSteps (1);
    const auto before = parameter->GetNormalizedValue();
    // Step 0 converts to 0.0 when there is one step, yet SetStepValue is expected to leave the
    // default 0.5 in place.
    parameter->SetStepValue (0);
    EXPECT_EQ (parameter->GetNormalizedValue(), before);
}

using ParameterAssertions = HostServicesFixture;

// SetNumberOfSteps(0) is expected to be refused with the count kept at 128, and a 40-character
// identifier to be cut to its first 31 characters. Each of these raises one assertion report, in
// that order.
TEST_F (ParameterAssertions, ZeroStepsAndLongIdentifiersAreReportedAndRefused)
{
    auto parameter = makeParameter();
    parameter->SetNumberOfSteps (0);
    EXPECT_EQ (parameter->GetNumberOfSteps(), 128u);

    const std::string longId (40, 'p');
    const Parameter longNamed (longId.c_str(), AAX_CString ("x"), 0.0f, AAX_CLinearTaperDelegate<float, 0>(),
                               AAX_CNumberDisplayDelegate<float, 3>(), true);
    EXPECT_EQ (std::string (longNamed.Identifier()), longId.substr (0, 31));

    // The assertion conditions are compared as text, so rewording the checks in AAX_CParameter.h
    // breaks this test. Any other asserting call made here would also break the count of two.
    const auto reports = services.asserts();
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (reports[0].condition, "0 < numSteps");
    EXPECT_EQ (reports[1].condition, "len < eParameterDefaultMaxIdentifierSize");
    EXPECT_NE (reports[0].file.find ("AAX_CParameter.h"), std::string::npos);
}

TEST (LinearTaper, Table)
{
    const AAX_CLinearTaperDelegate<float, 0> unit (0.0f, 1.0f);
    // Out-of-range input is clamped in every conversion, so 1.5 and normalized 2.0 both end at the
    // maximum 1.0.
    EXPECT_EQ (unit.ConstrainRealValue (1.5f), 1.0f);
    EXPECT_EQ (unit.ConstrainRealValue (-0.2f), 0.0f);
    EXPECT_EQ (unit.RealToNormalized (1.5f), 1.0);
    EXPECT_EQ (unit.RealToNormalized (-0.2f), 0.0);
    EXPECT_EQ (unit.NormalizedToReal (2.0), 1.0f);

    const AAX_CLinearTaperDelegate<float, 0> decibels (-24.0f, 24.0f);
    // 0.75 of the span from −24 to 24 is −24 + 0.75 · 48 = 12.
    EXPECT_EQ (decibels.NormalizedToReal (0.75), 12.0f);
    // (−12 − (−24)) / 48 = 0.25.
    EXPECT_DOUBLE_EQ (decibels.RealToNormalized (-12.0f), 0.25);

    // With the minimum above the maximum the direction flips. Constraining 12 gives the larger end
    // 10, and 2.5 normalizes to (2.5 − 10) / (0 − 10) = 0.75.
    const AAX_CLinearTaperDelegate<float, 0> reversed (10.0f, 0.0f);
    EXPECT_EQ (reversed.ConstrainRealValue (12.0f), 10.0f);
    EXPECT_DOUBLE_EQ (reversed.RealToNormalized (2.5f), 0.75);

    // Equal ends leave a zero span to divide by, so every input is expected to normalize to 0.5
    // and constrain to 3.
    const AAX_CLinearTaperDelegate<float, 0> equalEnds (3.0f, 3.0f);
    for (const auto v : {-100.0f, 3.0f, 100.0f})
    {
        EXPECT_EQ (equalEnds.RealToNormalized (v), 0.5);
        EXPECT_EQ (equalEnds.ConstrainRealValue (v), 3.0f);
    }
}

TEST (NumberDisplay, ValueToTextTable)
{
    // Three decimals are always printed, and a negative zero or a value that rounds to zero keeps
    // its minus sign. A length limit cuts the text from the right, and a zero or negative limit
    // gives an empty string.
    const std::tuple<float, std::optional<int32_t>, const char*> cases[] = {
        {0.5f, std::nullopt, "0.500"},
        {0.0f, std::nullopt, "0.000"},
        {-0.0f, std::nullopt, "-0.000"},
        {-0.0001f, std::nullopt, "-0.000"},
        {1234.5f, std::nullopt, "1234.500"},
        {1234.5f, 5, "1234"}, // the cut ends on the point, which goes too
        {1234.5f, 6, "1234.5"},
        {1234.5f, 100, "1234.500"},
        {1234.5f, 0, ""},
        {1234.5f, -5, ""},
    };

    for (const auto& [value, maxChars, expected] : cases)
        EXPECT_EQ (display (value, maxChars), expected) << value << " max " << maxChars.value_or (-1);
}

TEST (NumberDisplay, TextToValue)
{
    const AAX_CNumberDisplayDelegate<float, 3> delegate;
    float value = 7.0f;
    // Parsing reads a leading number, skips leading spaces and ignores trailing text such as a
    // unit. It fails on text that has no number.
    EXPECT_TRUE (delegate.StringToValue (AAX_CString ("12.5 dB"), &value));
    EXPECT_EQ (value, 12.5f);
    EXPECT_TRUE (delegate.StringToValue (AAX_CString ("  -3"), &value));
    EXPECT_EQ (value, -3.0f);
    EXPECT_FALSE (delegate.StringToValue (AAX_CString ("dB"), &value));
    // A failed parse still writes 0 into value, overwriting the earlier −3.
    EXPECT_EQ (value, 0.0f);
    EXPECT_FALSE (delegate.StringToValue (AAX_CString (""), &value));
}

TEST (NumberDisplay, IgnoresAProcessLocaleWithADecimalComma)
{
    const GermanLocale german;

    if (!german.active)
        GTEST_SKIP() << "no German locale is installed";

    // Output must keep a point while the process locale uses a comma. Both directions of the
    // delegate and AAX_CString::AppendNumber are checked.
    EXPECT_EQ (display (1234.5f), "1234.500");
    float value = 0.0f;
    const AAX_CNumberDisplayDelegate<float, 3> delegate;
    EXPECT_TRUE (delegate.StringToValue (AAX_CString ("12.5 dB"), &value));
    EXPECT_EQ (value, 12.5f);
    EXPECT_EQ (AAX_CString().AppendNumber (0.25, 3), "0.250");
}

TEST (Parameter, SetWithoutAutomationDelegateIsImmediate)
{
    auto parameter = makeParameter (0.5f);
    float value = 0.0f;
    EXPECT_TRUE (parameter->GetValueAsFloat (&value));
    EXPECT_EQ (value, 0.5f);

    // With no automation delegate a set takes effect at once.
    EXPECT_TRUE (parameter->SetValueWithFloat (0.25f));
    EXPECT_TRUE (parameter->GetValueAsFloat (&value));
    EXPECT_EQ (value, 0.25f);

    // Only float access works on a float parameter. The double setter and getter return false, and
    // the getter leaves its output at 3.0.
    EXPECT_FALSE (parameter->SetValueWithDouble (0.75));
    double asDouble = 3.0;
    EXPECT_FALSE (parameter->GetValueAsDouble (&asDouble));
    EXPECT_EQ (asDouble, 3.0);

    // The string setter ignores the trailing unit. In a unit range, real 0.8 is also normalized
    // 0.8.
    EXPECT_TRUE (parameter->SetValueFromString (AAX_CString ("0.8 units")));
    EXPECT_FLOAT_EQ (static_cast<float> (parameter->GetNormalizedValue()), 0.8f);
    EXPECT_FALSE (parameter->SetValueFromString (AAX_CString ("loud")));

    AAX_CString text ("untouched");
    EXPECT_TRUE (parameter->GetValueAsString (&text));
    // The old text is replaced with the three-decimal form.
    EXPECT_EQ (text, "0.800");
}

TEST (Parameter, AutomationDelegateSeesTouchSetRequestReleaseAndConfirmsLater)
{
    RecordingAutomationDelegate automation;
    auto parameter = makeParameter (0.5f);
    parameter->SetAutomationDelegate (&automation);

    // With a delegate attached, a set only posts touch, set and release requests. The parameter
    // keeps 0.5 until the host confirms through UpdateNormalizedValue.
    parameter->SetValueWithFloat (0.25f);
    float value = 0.0f;
    parameter->GetValueAsFloat (&value);
    EXPECT_EQ (value, 0.5f); // waits for the host

    parameter->UpdateNormalizedValue (0.25);
    parameter->GetValueAsFloat (&value);
    EXPECT_EQ (value, 0.25f);

    parameter->UpdateNormalizedValue (0.25); // the value held already: nothing
    parameter->SetName (AAX_CString ("Out"));
    // Destroying the parameter unregisters it from the delegate, which outlives it here.
    parameter.reset();

    // Attaching registers, one set gives touch, set and release, and a confirming update that
    // changes the value gives current. SetName then gives renamed, and destruction gives
    // unregister.
    const std::vector<std::string> expected = {"register gain", "touch gain", "set gain 0.25", "release gain",
                                               "current gain 0.25", "renamed gain", "unregister gain"};
    EXPECT_EQ (automation.calls, expected);
}

TEST (Parameter, NeedNotifyForcesTheNextUpdateThrough)
{
    RecordingAutomationDelegate automation;
    auto parameter = makeParameter (0.5f);
    parameter->SetAutomationDelegate (&automation);

    // The value held already: nothing goes to the host.
    parameter->UpdateNormalizedValue (0.5);
    EXPECT_EQ (automation.calls.back(), "register gain");

    // A taper change sets the flag: the next update is posted although the value is the same.
    AAX_CLinearTaperDelegate<float, 0> sameRange (0.0f, 1.0f);
    // Passing true keeps the real value across the swap.
    parameter->SetTaperDelegate (sameRange, true);
    // Clearing here drops whatever the swap itself posted, so only the two updates are compared.
    // The single expected line shows that the first update clears the flag again.
    automation.calls.clear();
    parameter->UpdateNormalizedValue (0.5);
    parameter->UpdateNormalizedValue (0.5);
    EXPECT_EQ (automation.calls, std::vector<std::string>{"current gain 0.5"});

    // Without preserving, the normalised position stays and the real value follows.
    AAX_CLinearTaperDelegate<float, 0> wider (0.0f, 2.0f);
    // Normalized 0.5 over the new range 0 to 2 is real 1.0.
    parameter->SetTaperDelegate (wider, false);
    float value = 0.0f;
    parameter->GetValueAsFloat (&value);
    EXPECT_EQ (value, 1.0f);

    // Passing null detaches the parameter and unregisters it from the old delegate.
    parameter->SetAutomationDelegate (nullptr);
    EXPECT_EQ (automation.calls.back(), "unregister gain");
}

TEST (Parameter, ShortenedNames)
{
    auto parameter = makeParameter();
    parameter->SetName (AAX_CString ("Output Gain!"));        // 12 characters
    EXPECT_EQ (parameter->ShortenedName (3), "Output Gain!"); // none yet

    parameter->AddShortenedName (AAX_CString ("OGai"));
    parameter->AddShortenedName (AAX_CString ("Out Gain"));
    parameter->AddShortenedName (AAX_CString ("OutG")); // same length: replaces

    // ShortenedName(n) is expected to return the longest added name no longer than n. When none
    // fits it returns the shortest, so 3 still gives "OutG". At the full name's length, for a
    // negative n, or when no short names exist, it returns the full name.
    const std::pair<int32_t, const char*> cases[] = {
        {6, "OutG"},
        {3, "OutG"},
        {9, "Out Gain"},
        {8, "Out Gain"},
        {12, "Output Gain!"},
        {-1, "Output Gain!"},
    };

    for (const auto& [length, expected] : cases)
        EXPECT_EQ (parameter->ShortenedName (length), expected) << length;

    parameter->ClearShortenedNames();
    EXPECT_EQ (parameter->ShortenedName (3), "Output Gain!");
}

TEST (Parameter, StringsFromNormalizedValues)
{
    // Range −24 to 24: normalized 0.75 is real 12, printed with three decimals, or cut to four
    // characters as "12.0".
    auto parameter = makeParameter (0.0f, -24.0f, 24.0f);
    AAX_CString text;
    EXPECT_TRUE (parameter->GetStringFromNormalizedValue (0.75, text));
    EXPECT_EQ (text, "12.000");
    EXPECT_TRUE (parameter->GetStringFromNormalizedValue (0.75, 4, text));
    EXPECT_EQ (text, "12.0");

    double normalized = 0.0;
    // The text goes to a real value and then to a normalized one, so −12 gives (−12 + 24) / 48 =
    // 0.25.
    EXPECT_TRUE (parameter->GetNormalizedValueFromString (AAX_CString ("-12 dB"), &normalized));
    EXPECT_DOUBLE_EQ (normalized, 0.25);
    EXPECT_FALSE (parameter->GetNormalizedValueFromString (AAX_CString ("dB"), &normalized));

    float real = 0.0f;
    EXPECT_TRUE (parameter->GetFloatFromNormalizedValue (1.0, &real));
    EXPECT_EQ (real, 24.0f);
    EXPECT_FALSE (parameter->GetBoolFromNormalizedValue (1.0, nullptr));

    // A normalized default above 1 is clamped to 1.0.
    parameter->SetNormalizedDefaultValue (2.0);
    EXPECT_EQ (parameter->GetNormalizedDefaultValue(), 1.0);

    // The unique_ptr takes ownership of the clone. The clone reports the identifier and current
    // real value 0.0, and it refuses int32 access just as the float parameter does.
    std::unique_ptr<AAX_IParameterValue> copy (parameter->CloneValue());
    EXPECT_STREQ (copy->Identifier(), "gain");
    EXPECT_TRUE (copy->GetValueAsFloat (&real));
    EXPECT_EQ (real, 0.0f);
    EXPECT_FALSE (copy->GetValueAsInt32 (nullptr));
}
