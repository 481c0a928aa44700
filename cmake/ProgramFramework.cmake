# The framework's modules for our test and benchmark programs: the engine tests
# and benchmarks, and the hosting tests. The plug-in has its own copy
# (vudu_plugin_framework, Plugin.cmake: plug-in settings, network through curl),
# which the build-time generators link too, and which a host must meet through
# the plug-in's binary alone.
#
# Every module here is compiled once, into the one library below that owns it,
# with the same settings for every program:
#
#   vudu_juce_core      juce_core
#   vudu_juce_graphics  juce_events, juce_graphics                  (on core)
#   vudu_juce_engine    juce_audio_basics, juce_audio_formats,
#                       juce_dsp                                    (on core)
#   vudu_juce_hosting   juce_data_structures, juce_gui_basics,
#                       juce_gui_extra, juce_audio_processors       (on graphics and engine)
#
# The settings the hosting tests need are set for all of them: modal loops (a test
# runs the host's message loop while it waits for a plug-in's message) and LV2 and
# VST3 hosting (read by juce_audio_processors only). The libraries are built only
# when a program that links them is.

# Adds the listed modules' sources and system libraries to target, but not the
# modules they build on (the target's links bring those).
function (vudu_add_juce_module_sources target)
    get_property (module_names GLOBAL PROPERTY _juce_module_names)
    foreach (module IN LISTS ARGN)
        get_target_property (sources juce::${module} INTERFACE_SOURCES)
        target_sources (${target} PRIVATE ${sources})
        # Where the framework's core goes, our guard of its folder listings
        # goes too (the link option is in JuceSetup.cmake).
        if (module STREQUAL "juce_core")
            target_sources (${target} PRIVATE "${CMAKE_SOURCE_DIR}/core/listing/FolderNames.cpp")
        endif()
        get_target_property (links juce::${module} INTERFACE_LINK_LIBRARIES)
        foreach (link IN LISTS links)
            string (REGEX REPLACE "^juce::" "" bare "${link}")
            if (NOT bare IN_LIST module_names)
                target_link_libraries (${target} PUBLIC ${link})
            endif()
        endforeach()
    endforeach()
endfunction()

# Compiles the listed modules into target with these programs' settings.
function (vudu_compile_juce_modules target)
    vudu_add_juce_module_sources (${target} ${ARGN})
    vudu_use_juce_headers (${target} ${ARGN})
    target_link_libraries (${target} PRIVATE juce::juce_recommended_config_flags PUBLIC vudu_sanitize)
    set_target_properties (${target} PROPERTIES EXCLUDE_FROM_ALL ON)
endfunction()

add_library (vudu_juce_core STATIC)
vudu_compile_juce_modules (vudu_juce_core juce_core)
target_compile_definitions (vudu_juce_core PUBLIC JUCE_STANDALONE_APPLICATION=1)
set_target_properties (vudu_juce_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library (vudu_juce_graphics STATIC)
vudu_compile_juce_modules (vudu_juce_graphics juce_events juce_graphics)
target_compile_definitions (vudu_juce_graphics PUBLIC JUCE_MODAL_LOOPS_PERMITTED=1)
target_link_libraries (vudu_juce_graphics PUBLIC vudu_juce_core juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

add_library (vudu_juce_engine STATIC)
vudu_compile_juce_modules (vudu_juce_engine juce_audio_basics juce_audio_formats juce_dsp)
target_link_libraries (vudu_juce_engine PUBLIC vudu_juce_core)
set_target_properties (vudu_juce_engine PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library (vudu_juce_hosting STATIC)
vudu_compile_juce_modules (vudu_juce_hosting
    juce_data_structures juce_gui_basics juce_gui_extra juce_audio_processors)
target_compile_definitions (vudu_juce_hosting PUBLIC
    JUCE_PLUGINHOST_LV2=1
    JUCE_PLUGINHOST_VST3=1)
target_link_libraries (vudu_juce_hosting PUBLIC vudu_juce_graphics vudu_juce_engine)
# Its users (the hosting tests' hosts, their editor round, the peer benchmark's
# host) spend their time in the hosted plug-ins, so it compiles at -O1, a third
# faster than at -O3.
# (An interface library, so that the flag comes after the framework's own -O3.)
add_library (vudu_optimise_less INTERFACE)
target_compile_options (vudu_optimise_less INTERFACE -O1)
target_link_libraries (vudu_juce_hosting PRIVATE vudu_optimise_less)
