# Where the JUCE 8 module sources are (fetched by scripts/fetch-juce.sh).
set(QUOR_JUCE_MODULES_DIR "${CMAKE_SOURCE_DIR}/.cache/juce/root/usr/share/juce/modules"
    CACHE PATH "Folder holding the JUCE 8 modules")
if(NOT EXISTS "${QUOR_JUCE_MODULES_DIR}/juce_core/juce_core.h")
  message(FATAL_ERROR "JUCE modules not found in ${QUOR_JUCE_MODULES_DIR}; run scripts/fetch-juce.sh")
endif()
