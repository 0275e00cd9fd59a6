# JUCE compiled once into a static library from the module sources fetched by
# scripts/fetch-juce.sh. No juceaide: each module's top-level translation unit
# is compiled directly, and the definitions every includer must share are
# PUBLIC so the product, tests and tools all see the same configuration.

include(${CMAKE_CURRENT_LIST_DIR}/JuceModules.cmake)

set(QUOR_JUCE_MODULE_LIST
  juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
  juce_gui_extra juce_audio_basics juce_audio_formats juce_audio_devices
  juce_audio_processors juce_audio_utils juce_dsp)

set(juce_sources "")
foreach(module IN LISTS QUOR_JUCE_MODULE_LIST)
  file(GLOB module_units "${QUOR_JUCE_MODULES_DIR}/${module}/${module}*.cpp"
                         "${QUOR_JUCE_MODULES_DIR}/${module}/${module}*.c")
  list(FILTER module_units EXCLUDE REGEX "_(mac|osx|ios|windows|android|ara|lv2_libs)\\.(c|cpp)$")
  list(APPEND juce_sources ${module_units})
endforeach()

add_library(juce_static STATIC ${juce_sources})
set_target_properties(juce_static PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden
  C_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(juce_static SYSTEM PUBLIC "${QUOR_JUCE_MODULES_DIR}")

set(juce_definitions
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_STANDALONE_APPLICATION=0
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_USE_FLAC=0
  JUCE_USE_OGGVORBIS=0
  JUCE_INCLUDE_ZLIB_CODE=0
  JUCE_INCLUDE_PNGLIB_CODE=0
  JUCE_INCLUDE_JPEGLIB_CODE=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_USE_XRANDR=1
  # Block filtering must give exactly what per-sample filtering gives.
  JUCE_DSP_ENABLE_SNAP_TO_ZERO=0
  # Lets tests pump the message loop (runDispatchLoopUntil); the product never runs modal loops.
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_USE_XINERAMA=1
  JUCE_USE_XCURSOR=1)
foreach(module IN LISTS QUOR_JUCE_MODULE_LIST)
  list(APPEND juce_definitions JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_compile_definitions(juce_static PUBLIC ${juce_definitions}
  $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1>)
# JUCE's own sources are not ours to keep warning-free, nor UBSan-clean (it
# copies empty memory blocks with memcpy from a null pointer); AddressSanitizer
# still instruments them.
target_compile_options(juce_static PRIVATE -w $<$<STREQUAL:${QUOR_SANITIZE},address>:-fno-sanitize=undefined>)

find_package(PkgConfig REQUIRED)
pkg_check_modules(QUOR_JUCE_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig libpng libjpeg zlib alsa)
find_package(Threads REQUIRED)
target_link_libraries(juce_static PUBLIC PkgConfig::QUOR_JUCE_DEPS Threads::Threads dl rt)
