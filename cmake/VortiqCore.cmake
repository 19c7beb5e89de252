# The plug-in target's shared-code library is the one core: every format wrapper,
# tool and test links it, so JUCE and the product code are compiled once.

set (VORTIQ_LV2_URI "https://halvane.example/plugins/vortiq")

juce_add_plugin (Vortiq
    PRODUCT_NAME "Vortiq"
    COMPANY_NAME "Halvane"
    COMPANY_WEBSITE "https://halvane.example"
    VERSION 1.0
    PLUGIN_MANUFACTURER_CODE Hvln
    PLUGIN_CODE Vqtx
    FORMATS VST3 LV2 Standalone
    VST3_CATEGORIES Fx Modulation
    LV2URI "${VORTIQ_LV2_URI}"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

file (GLOB_RECURSE VORTIQ_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/source/*.cpp"
    "${PROJECT_SOURCE_DIR}/source/*.h")
target_sources (Vortiq PRIVATE ${VORTIQ_SOURCES})

target_include_directories (Vortiq PUBLIC "${PROJECT_SOURCE_DIR}/source")

target_compile_definitions (Vortiq
    PUBLIC
        # Debian's JUCE drops the LV2URI argument, which leaves lilv hosts with a relative URI.
        JucePlugin_LV2URI="${VORTIQ_LV2_URI}"
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        # The host tests load the built bundle through JUCE's own VST3 hosting.
        JUCE_PLUGINHOST_VST3=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1)

target_link_libraries (Vortiq
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_dsp
        PkgConfig::AUDIO_CODECS
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

# Tools and tests see the same module headers and settings as the plug-in wrappers.
target_include_directories (Vortiq INTERFACE $<TARGET_PROPERTY:Vortiq,INCLUDE_DIRECTORIES>)
# The format switches stay private: each wrapper target sets its own.
target_compile_definitions (Vortiq INTERFACE
    $<FILTER:$<FILTER:$<TARGET_PROPERTY:Vortiq,COMPILE_DEFINITIONS>,EXCLUDE,^JucePlugin_Build_>,EXCLUDE,^JUCE_SHARED_CODE>)
set_target_properties (Vortiq PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

# GCC 12 takes the iterators JUCE's listener lists keep on the stack for dangling pointers.
if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options (Vortiq PUBLIC -Wno-dangling-pointer)
endif ()

# The SDK version the VST3 factory reports with the plug-in's class info.
target_compile_definitions (Vortiq_VST3 PRIVATE kVstVersionString="VST 3.6.13")
