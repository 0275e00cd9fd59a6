/*
 * Names the user's roaming application-data folder: on Windows through the shell lookup, told not
 * to create it, and elsewhere through the framework's location.
 */
#include "presets/RoamingFolder.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <shlobj.h>

juce::File findRoamingAppDataFolder()
{
    constexpr int roamingAppDataFolderId = 26; // CSIDL_APPDATA
    WCHAR path[MAX_PATH] = {};

    if (SHGetSpecialFolderPathW (nullptr, path, roamingAppDataFolderId, FALSE) == FALSE)
        return {};

    return juce::File (juce::String (path));
}
#else
juce::File findRoamingAppDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
#endif
