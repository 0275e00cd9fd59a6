#pragma once

#include <juce_core/juce_core.h>

/** The user's roaming application-data folder, looked up without creating it;
    a file with an empty path when the system cannot name one. On Linux, where
    the product is built and tested, the user application-data directory
    ($HOME/.config) stands in for it. Reads the environment at each call. */
juce::File findRoamingAppDataFolder();
