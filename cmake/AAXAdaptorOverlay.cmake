# Headers placed ahead of JUCE's modules so that the framework's AAX adaptor
# builds here: Debian's plug-in settings check with its forced AAX switch-off
# removed (patched at configure time, CRLF endings kept), and our own
# modifier-key header in place of the one Debian's package leaves out.
function(quor_aax_adaptor_overlay out_dir_var)
  set(overlay "${CMAKE_BINARY_DIR}/aax_overlay")
  set(settings_in "${QUOR_JUCE_MODULES_DIR}/juce_audio_plugin_client/detail/juce_CheckSettingMacros.h")
  # file(READ) drops the carriage returns; file(CONFIGURE) puts them back.
  file(READ "${settings_in}" settings)
  set(switch_off "#if JucePlugin_Build_AAX\n# warning JUCE/Debian disabled AAX support")
  string(FIND "${settings}" "${switch_off}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "AAX switch-off not found in ${settings_in}; the overlay needs a new patch")
  endif()
  string(REPLACE "${switch_off}" "#if 0\n# warning JUCE/Debian disabled AAX support" settings "${settings}")
  file(CONFIGURE OUTPUT "${overlay}/juce_audio_plugin_client/detail/juce_CheckSettingMacros.h"
       CONTENT "${settings}" @ONLY NEWLINE_STYLE CRLF)
  file(COPY "${CMAKE_SOURCE_DIR}/cmake/aax_overlay/juce_audio_plugin_client/AAX"
       DESTINATION "${overlay}/juce_audio_plugin_client")
  set(${out_dir_var} "${overlay}" PARENT_SCOPE)
endfunction()
