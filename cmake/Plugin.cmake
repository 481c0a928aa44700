# The plug-in. Its shared-code target "Vudu" is the one library that holds the
# system's code and the JUCE modules; the plug-in formats, the tools and the tests
# all link it.
set (VUDU_LV2_URI "https://ridurer.example/plugins/veduvizu-vudu")

set (VUDU_FORMATS LV2 VST3 Standalone)
if (APPLE)
    list (APPEND VUDU_FORMATS AU)
endif()

juce_add_plugin (Vudu
    PRODUCT_NAME "Veduvizu Vudu"
    COMPANY_NAME "Ridurer"
    COMPANY_WEBSITE "https://ridurer.example"
    BUNDLE_ID "com.ridurer.veduvizuvudu"
    PLUGIN_MANUFACTURER_CODE Rdrr
    PLUGIN_CODE Vdvz
    VERSION 1.7.13
    FORMATS ${VUDU_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    NEEDS_CURL TRUE
    VST3_CATEGORIES Fx Dynamics
    AU_MAIN_TYPE kAudioUnitType_Effect
    LV2URI "${VUDU_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

# The LV2 build step loads the plug-in into JUCE's manifest helper; in a
# sanitizer build the helper must carry the same runtime, or it cannot load it.
if (TARGET juce_lv2_helper)
    target_link_libraries (juce_lv2_helper PRIVATE vudu_sanitize)
endif()

file (GLOB VUDU_CORE_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/core/*.cpp"
    "${CMAKE_SOURCE_DIR}/controls/*.cpp"
    "${CMAKE_SOURCE_DIR}/panel/*.cpp"
    "${CMAKE_SOURCE_DIR}/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/presets/*.cpp")
target_sources (Vudu PRIVATE ${VUDU_CORE_SOURCES})
# What the LV2 entry point adds to each instance, built with the shared code so
# that the tests reach it too.
target_sources (Vudu PRIVATE "${CMAKE_SOURCE_DIR}/core/lv2/Lv2ValueReport.cpp")

# Debian's JUCE ignores the LV2URI argument above, so the URI goes on the
# compile line where its header looks first.
target_compile_definitions (Vudu PUBLIC
    JucePlugin_LV2URI="${VUDU_LV2_URI}"
    JUCE_VST3_CAN_REPLACE_VST2=0)

target_include_directories (Vudu PUBLIC "${CMAKE_SOURCE_DIR}")

set (VUDU_PLUGIN_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
    juce_gui_extra juce_audio_basics juce_audio_formats juce_audio_processors
    juce_audio_utils juce_audio_devices juce_dsp)

target_link_libraries (Vudu
    PRIVATE
        vudu_engine
        vudu_audio_assets
        vudu_warnings
        juce::juce_audio_utils
        juce::juce_dsp
        juce::juce_recommended_config_flags
    PUBLIC
        vudu_juce_config
        vudu_sanitize)

# The framework's modules with the plug-in's settings, compiled into a library of
# their own, so that the build-time generators can link them too: the generators
# must run before the shared code compiles (it embeds what they make), and would
# otherwise need a copy of juce_core, juce_events and juce_graphics of their own.
# The library compiles with the shared code's very definitions, include folders
# and options, so its objects are the ones the shared code compiled before, and
# the shared code (linking the modules for their headers and system libraries
# only) no longer compiles them itself.
add_library (vudu_plugin_framework STATIC)
vudu_add_juce_module_sources (vudu_plugin_framework ${VUDU_PLUGIN_JUCE_MODULES})
foreach (property POSITION_INDEPENDENT_CODE CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN CXX_EXTENSIONS)
    get_target_property (value Vudu ${property})
    if (NOT value STREQUAL "value-NOTFOUND")
        set_target_properties (vudu_plugin_framework PROPERTIES ${property} "${value}")
    endif()
endforeach()
foreach (kind IN ITEMS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES COMPILE_OPTIONS)
    # What the shared code compiles with; the generators compile their own
    # sources with it too, so that both sides see the same class layouts.
    set_property (TARGET vudu_plugin_framework PROPERTY ${kind} "$<TARGET_PROPERTY:Vudu,${kind}>")
    set_property (TARGET vudu_plugin_framework PROPERTY INTERFACE_${kind} "$<TARGET_PROPERTY:Vudu,${kind}>")
endforeach()
# The system libraries that juce_add_plugin links to the shared code for these
# modules (curl for NEEDS_CURL above, the picture codecs) go with them.
if (CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_libraries (vudu_plugin_framework PUBLIC
        juce::pkgconfig_JUCE_CURL_LINUX_DEPS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
target_link_libraries (Vudu PRIVATE $<LINK_ONLY:vudu_plugin_framework>)
foreach (module IN LISTS VUDU_PLUGIN_JUCE_MODULES)
    set_property (TARGET ${module} PROPERTY INTERFACE_SOURCES "")
endforeach()

# Programs that link the shared code (tests, tools) see the same JUCE headers.
add_library (vudu_plugin INTERFACE)
vudu_use_juce_headers (vudu_plugin ${VUDU_PLUGIN_JUCE_MODULES} juce_audio_plugin_client)
target_include_directories (vudu_plugin INTERFACE $<TARGET_PROPERTY:Vudu,INCLUDE_DIRECTORIES>)
target_link_libraries (vudu_plugin INTERFACE Vudu)

# Interface fonts, embedded from free fonts that the setup installs.
vudu_add_generated_binary_data (VuduFontData
    NAMESPACE FontData HEADER FontData.h CODE_DIR "${CMAKE_BINARY_DIR}/font_data_code"
    FILES
        /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
        /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
        /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf
        /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
        /usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf
    COMMENT "Embedding the interface fonts")
target_link_libraries (Vudu PRIVATE VuduFontData)

# The LV2 binary's entry point is our own: it wraps the framework's (renamed
# here) so that audio inputs a host leaves unconnected, such as the optional
# side-chain ports, read silence instead of a null pointer, and so that hosts
# hear every parameter's value whenever their copy may be stale.
target_sources (Vudu_LV2 PRIVATE "${CMAKE_SOURCE_DIR}/core/lv2/Lv2EntryPoint.cpp")
target_compile_definitions (Vudu_LV2 PRIVATE lv2_descriptor=vudu_framework_lv2_descriptor)
