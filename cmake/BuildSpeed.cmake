# Build-time savings of the sanitizer builds.

# The thread build links the framework's modules of our programs other than the
# plug-in (ProgramFramework.cmake: the hosting tests' hosts, their editor round,
# the engine tests) from the plain build in VUDU_GENERATED_FROM: same sources and
# same definitions, so every class layout agrees, only without instrumentation.
# What the sanitizer watches is the plug-in, and the plug-in compiles its own
# copy of the framework instrumented, so every synchronisation on its side is
# seen; the host's side meets it through the locks and threads of the C library,
# which the sanitizer's run time intercepts. juce_core stays instrumented: its
# threads end and are waited for through atomics of its own, which the sanitizer
# must see. This spares compiling the largest modules a second time under the
# sanitizer, a quarter of the thread build.
if (VUDU_SANITIZE STREQUAL "thread" AND VUDU_GENERATED_FROM)
    foreach (target IN ITEMS vudu_juce_graphics vudu_juce_engine vudu_juce_hosting)
        get_target_property (sources ${target} SOURCES)
        set (objects "")
        foreach (source IN LISTS sources)
            if (source MATCHES "^${JUCE_MODULES_DIR}/.*\\.(cpp|c)$")
                # Object paths mirror the sources' absolute paths under the target's folder.
                list (APPEND objects "${VUDU_GENERATED_FROM}/CMakeFiles/${target}.dir${source}.o")
            endif()
        endforeach()
        list (FILTER sources EXCLUDE REGEX "^${JUCE_MODULES_DIR}/")
        set_source_files_properties (${objects} PROPERTIES EXTERNAL_OBJECT ON)
        set_property (TARGET ${target} PROPERTY SOURCES ${sources} ${objects})
        set_property (TARGET ${target} PROPERTY LINKER_LANGUAGE CXX)
    endforeach()
endif()

# The thread build compiles at -O1 (JuceSetup.cmake), but for two parts of the
# framework kept at -O3: its plug-in wrappers, since the suppressed reads of the
# latency field (tsan.supp) are named by their frames at -O3, where they are not
# inlined; and juce_graphics, whose picture decoding and drawing at -O1 made every
# editor opened in the hosting tests half as slow again.
if (VUDU_SANITIZE STREQUAL "thread")
    file (GLOB vudu_juce_at_o3 "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*.cpp")
    list (APPEND vudu_juce_at_o3 "${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp")
    set_source_files_properties (${vudu_juce_at_o3} TARGET_DIRECTORY Vudu PROPERTIES COMPILE_OPTIONS -O3)
endif()

if (NOT VUDU_SANITIZE STREQUAL "address")
    return()
endif()

get_property (vudu_targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)

# The address build links its programs at fixed addresses: a position-independent
# program of this size spends half of its start-up relocating itself under the
# sanitizer, and the suite starts one program per test.
foreach (target IN LISTS vudu_targets)
    get_target_property (kind ${target} TYPE)
    if (kind STREQUAL "EXECUTABLE")
        target_link_options (${target} PRIVATE -no-pie)
    endif()
endforeach()

# The address build links the framework's compiled modules from the plain build
# in VUDU_GENERATED_FROM instead of compiling them again: same sources and same
# definitions, so every class layout agrees, only without the sanitizers'
# instrumentation. Our own code keeps both sanitizers, and every allocation,
# leak and libc call of the framework still goes through AddressSanitizer's run
# time. This halves the build and runs the framework's picture decoding and
# drawing at full speed in the tests. (The thread build cannot do this: its
# sanitizer must see every synchronisation, the framework's included.)
#
# The framework's bundled LV2 host libraries are the exception, compiled here:
# LeakSanitizer tells their known leaks (tests/sanitizers/lsan.supp) by the
# callers in their stacks, which it only sees through frame pointers.
#
# Compiled here, the framework's sources get AddressSanitizer only: the
# undefined-behaviour checks multiply their compile time, and what they could
# find there is not in our code.
set (vudu_juce_compiled_here "${JUCE_MODULES_DIR}/juce_audio_processors/juce_audio_processors_lv2_libs.cpp")
file (GLOB_RECURSE vudu_juce_module_sources "${JUCE_MODULES_DIR}/*.cpp")

if (NOT VUDU_GENERATED_FROM)
    set_source_files_properties (${vudu_juce_module_sources}
        TARGET_DIRECTORY Vudu PROPERTIES COMPILE_OPTIONS -fno-sanitize=undefined)
    return()
endif()

list (REMOVE_ITEM vudu_juce_module_sources ${vudu_juce_compiled_here})
set_source_files_properties (${vudu_juce_module_sources}
    TARGET_DIRECTORY Vudu PROPERTIES HEADER_FILE_ONLY ON)
set_source_files_properties (${vudu_juce_compiled_here}
    TARGET_DIRECTORY Vudu PROPERTIES COMPILE_OPTIONS -fno-sanitize=undefined)

foreach (target IN LISTS vudu_targets)
    # Object paths mirror the sources' absolute paths under the target's folder.
    set (folder "${VUDU_GENERATED_FROM}/CMakeFiles/${target}.dir")
    file (GLOB_RECURSE found "${folder}${JUCE_MODULES_DIR}/*.o")
    list (FILTER found EXCLUDE REGEX "/juce_audio_processors_lv2_libs\\.cpp\\.o$")
    # Only the objects of sources the target compiles: those in its own list, and
    # the plug-in wrappers' sources, which reach it through the framework's own
    # targets. A developer's plain build folder can hold objects of sources that a
    # target compiled in an older layout of the build.
    get_target_property (sources ${target} SOURCES)
    string (LENGTH "${folder}" prefix)
    set (objects "")
    foreach (object IN LISTS found)
        string (SUBSTRING "${object}" ${prefix} -1 source)
        string (REGEX REPLACE "\\.o$" "" source "${source}")
        if (source IN_LIST sources OR source MATCHES "/juce_audio_plugin_client/")
            list (APPEND objects "${object}")
        endif()
    endforeach()
    if (objects)
        target_sources (${target} PRIVATE ${objects})
    elseif (target STREQUAL "vudu_plugin_framework")
        message (FATAL_ERROR "The plug-in's framework objects are missing in ${VUDU_GENERATED_FROM}: build the plain targets first (see test.sh)")
    endif()
endforeach()
