// Test entry point: every test runs with HOME pointing at a fresh temporary
// folder so that preset folders and other user files never reach the real home.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
void useTemporaryHome()
{
    if (std::getenv ("QUOR_TEST_KEEP_HOME") != nullptr)
        return; // a child process started by a test shares its parent's temporary home
    std::string pattern = "/tmp/quor-test-home-XXXXXX";
    if (::mkdtemp (pattern.data()) == nullptr)
        std::abort();
    ::setenv ("HOME", pattern.c_str(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    ::setenv ("QUOR_TEST_HOME", pattern.c_str(), 1);
}
} // namespace

int main (int argc, char** argv)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (std::getenv ("QUOR_TEST_KEEP_HOME") == nullptr)
        juce::File (juce::String (std::getenv ("QUOR_TEST_HOME"))).deleteRecursively();
    return result;
}
