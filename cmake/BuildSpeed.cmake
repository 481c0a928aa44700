# Shared precompiled headers. Parsing the framework's headers (and GoogleTest's)
# is most of the compile time of each of our own files; every file of a target
# now reads them from one precompiled copy. The framework's own module sources
# set switches before they include their headers, so they keep compiling on
# their own.

set (VUDU_PLUGIN_PRECOMPILED_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_utils/juce_audio_utils.h>
    <juce_dsp/juce_dsp.h>)
set (VUDU_ENGINE_PRECOMPILED_HEADERS
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_formats/juce_audio_formats.h>
    <juce_dsp/juce_dsp.h>)

file (GLOB vudu_juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")
set_source_files_properties (${vudu_juce_module_sources}
    TARGET_DIRECTORY Vudu PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
target_precompile_headers (Vudu PRIVATE ${VUDU_PLUGIN_PRECOMPILED_HEADERS})
target_precompile_headers (vudu_engine PRIVATE ${VUDU_ENGINE_PRECOMPILED_HEADERS})

# The allocation hooks replace the C library's functions and include nothing of
# the framework.
set (vudu_test_hooks "${CMAKE_SOURCE_DIR}/tests/support/LibcHooks.cpp")
if (TARGET vudu_tests)
    target_precompile_headers (vudu_tests PRIVATE ${VUDU_PLUGIN_PRECOMPILED_HEADERS} <gtest/gtest.h>)
    set_source_files_properties ("${vudu_test_hooks}" TARGET_DIRECTORY vudu_tests
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endif()
if (TARGET vudu_engine_tests)
    target_precompile_headers (vudu_engine_tests PRIVATE ${VUDU_ENGINE_PRECOMPILED_HEADERS} <gtest/gtest.h>)
    set_source_files_properties ("${vudu_test_hooks}" TARGET_DIRECTORY vudu_engine_tests
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endif()

# The address build checks the framework's own sources with AddressSanitizer but
# not with UndefinedBehaviorSanitizer: those checks multiply the framework's
# compile time, and what they could find there is not in our code. Our code keeps
# both.
if (VUDU_SANITIZE STREQUAL "address")
    set_source_files_properties (${vudu_juce_module_sources}
        TARGET_DIRECTORY Vudu PROPERTIES COMPILE_OPTIONS -fno-sanitize=undefined)
endif()
