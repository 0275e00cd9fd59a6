# The plug-in's identity as the framework's AAX adaptor reads it, shared by the
# plug-in binary and the adaptor's build gate.
include("${CMAKE_SOURCE_DIR}/cmake/AAXAdaptorOverlay.cmake")

function(quor_aax_plugin_settings target)
  quor_aax_adaptor_overlay(overlay_dir)
  target_include_directories(${target} BEFORE PRIVATE "${overlay_dir}")
  target_compile_definitions(${target} PRIVATE
    JucePlugin_Build_AAX=1 JucePlugin_Build_VST=0 JucePlugin_Build_VST3=0 JucePlugin_Build_AU=0
    JucePlugin_Build_AUv3=0 JucePlugin_Build_LV2=0 JucePlugin_Build_Standalone=0 JucePlugin_Build_Unity=0
    JucePlugin_Name="Quorlithar" JucePlugin_Desc="Quorlithar" JucePlugin_Manufacturer="Qelvox"
    JucePlugin_ManufacturerCode=0x516c7678 JucePlugin_PluginCode=0x51757232
    JucePlugin_IsSynth=0 JucePlugin_WantsMidiInput=0 JucePlugin_ProducesMidiOutput=0 JucePlugin_IsMidiEffect=0
    JucePlugin_EditorRequiresKeyboardFocus=0 JucePlugin_VersionCode=0x10200 JucePlugin_VersionString="1.2.0"
    JucePlugin_AAXIdentifier=com.Qelvox.Quorlithar JucePlugin_AAXManufacturerCode=0x514c5658
    JucePlugin_AAXProductId=0x51555232 JucePlugin_AAXCategory=0x42 JucePlugin_AAXDisableBypass=0
    JucePlugin_AAXDisableMultiMono=0)
  target_compile_options(${target} PRIVATE -Wno-multichar)
endfunction()
