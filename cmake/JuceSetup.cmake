# JUCE from the system package, plus the flags every target of ours shares.
find_package (JUCE CONFIG REQUIRED)

# Settings that change JUCE's own compiled code. Every target that compiles JUCE
# modules or includes their headers links this, so class layouts always agree.
add_library (vudu_juce_config INTERFACE)
target_compile_definitions (vudu_juce_config INTERFACE
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_WEB_BROWSER=0
    # Network through curl only where the target asks for it (the plug-in's
    # update check); every other program compiles JUCE without it.
    JUCE_USE_CURL=$<BOOL:$<TARGET_PROPERTY:JUCE_NEEDS_CURL>>
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    # Assertions stay live in every build: the tests turn each one into a failure.
    JUCE_LOG_ASSERTIONS=1
    # The framework's count of leaked objects, in every build: a leak found when
    # a program ends or a host unloads the plug-in is reported as an assertion.
    JUCE_CHECK_MEMORY_LEAKS=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# The framework's folder listings size a name's copy by decoding it and then
# copy its bytes, so a name that is not well-formed UTF-8 is written past the
# end of its string. Every program and plug-in is linked with readdir wrapped,
# so that those listings see only names they can hold: the guard
# (core/listing/FolderNames.cpp) is compiled wherever the framework's core is,
# and a link that lists folders without it fails instead of going unguarded.
if (CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_link_options ("LINKER:--wrap=readdir")
endif()

# Warning flags for our own code only.
add_library (vudu_warnings INTERFACE)
target_compile_options (vudu_warnings INTERFACE
    -Wall -Wextra -Wno-unused-parameter -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)

# Sanitizer builds (see test.sh). UBSan reports stay recoverable so that its
# suppression file can work; every report it does not suppress still stops the
# program (halt_on_error, set in tests/sanitizers/options.sh). Line tables (-g1)
# put file and line into every report at little build cost.
#
# The address build compiles at -Og in place of -O3 (JUCE's own -O3 included):
# UBSan's checks at -O3 took the largest JUCE module from 70 s to 9 minutes,
# at -Og it takes 2; the checks are the same at every level.
#
# The test programs' own sources (VUDU_TEST_PROGRAM, Tests.cmake) get
# AddressSanitizer only: the undefined-behaviour checks doubled their compile
# time, and what those checks are for is the product's code, which keeps them
# wherever the tests run it.
add_library (vudu_sanitize INTERFACE)
if (VUDU_SANITIZE STREQUAL "address")
    set_property (TARGET juce_recommended_config_flags PROPERTY INTERFACE_COMPILE_OPTIONS "")
    target_compile_options (vudu_sanitize INTERFACE
        -fsanitize=address$<$<NOT:$<BOOL:$<TARGET_PROPERTY:VUDU_TEST_PROGRAM>>>:,undefined>
        -fno-omit-frame-pointer -g1 -Og)
    target_link_options (vudu_sanitize INTERFACE -fsanitize=address,undefined)
elseif (VUDU_SANITIZE STREQUAL "thread")
    # -O1 (JUCE's own -O3 included): the sanitizer's instrumentation of inlined
    # code made -O3 compile about half as long again (the framework's plug-in
    # wrappers stay at -O3, BuildSpeed.cmake).
    set_property (TARGET juce_recommended_config_flags PROPERTY INTERFACE_COMPILE_OPTIONS "")
    target_compile_options (vudu_sanitize INTERFACE -fsanitize=thread -fno-omit-frame-pointer -g1 -O1)
    target_link_options (vudu_sanitize INTERFACE -fsanitize=thread)
endif()

# Gives a target JUCE's headers for the listed modules without compiling the
# modules into it: the modules are compiled by the plug-in's shared code or, for
# our other programs, by the libraries of ProgramFramework.cmake.
function (vudu_use_juce_headers target)
    get_target_property (kind ${target} TYPE)
    if (kind STREQUAL "INTERFACE_LIBRARY")
        set (scope INTERFACE)
    else()
        set (scope PUBLIC)
    endif()
    target_include_directories (${target} ${scope} "${JUCE_MODULES_DIR}")
    target_compile_definitions (${target} ${scope}
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>
        LINUX=1)
    foreach (module IN LISTS ARGN)
        target_compile_definitions (${target} ${scope} JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()
    target_link_libraries (${target} ${scope} vudu_juce_config)
endfunction()

set (VUDU_ENGINE_JUCE_MODULES juce_core juce_audio_basics juce_audio_formats juce_dsp)
