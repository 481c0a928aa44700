# Two test programs: the engine tests link the engine alone (no GUI module); the
# plug-in tests link the shared code of the plug-in.
find_package (GTest REQUIRED)
include (GoogleTest)

# Each of the two programs replaces the allocation functions once (LibcHooks.cpp),
# for the tests that count allocations, locks and file opens.
set (VUDU_TEST_SUPPORT_SOURCES
    "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/LibcHooks.cpp")

file (GLOB VUDU_ENGINE_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/engine/*.cpp")
add_executable (vudu_engine_tests ${VUDU_ENGINE_TEST_SOURCES} ${VUDU_TEST_SUPPORT_SOURCES})
target_include_directories (vudu_engine_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries (vudu_engine_tests PRIVATE vudu_engine vudu_audio_assets vudu_juce_engine vudu_warnings GTest::gtest)
gtest_discover_tests (vudu_engine_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS engine)

file (GLOB VUDU_PLUGIN_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/core/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/controls/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/panel/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/editor/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/presets/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/resources/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/plugin/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/robustness/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/tools/*.cpp")
# The render tool's tests call its library and run the tool itself.
if (NOT TARGET vudu-render)
    list (FILTER VUDU_PLUGIN_TEST_SOURCES EXCLUDE REGEX "/tests/tools/")
endif()
# A build for a chosen part of the suite (test.sh's threaded run) compiles only
# the plug-in tests' files that hold it.
if (VUDU_TEST_FILES)
    list (FILTER VUDU_PLUGIN_TEST_SOURCES INCLUDE REGEX "${VUDU_TEST_FILES}")
endif()
add_executable (vudu_tests ${VUDU_PLUGIN_TEST_SOURCES} ${VUDU_TEST_SUPPORT_SOURCES}
    "${CMAKE_SOURCE_DIR}/tests/support/StateFuzzing.cpp")
target_include_directories (vudu_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries (vudu_tests PRIVATE vudu_plugin vudu_warnings GTest::gtest)
target_compile_definitions (vudu_tests PRIVATE
    VUDU_BUILD_DIR="${CMAKE_BINARY_DIR}"
    VUDU_GENERATED_DIR="${VUDU_GENERATED_DIR}"
    VUDU_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VUDU_ARTWORK_GENERATOR="$<TARGET_FILE:vudu-artwork-generator>")
if (TARGET vudu-render)
    target_link_libraries (vudu_tests PRIVATE vudu_render)
    add_dependencies (vudu_tests vudu-render)
endif()
gtest_discover_tests (vudu_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS plugin)

# Hosting tests: the built LV2 and VST3 binaries loaded into JUCE's own plug-in
# hosting (vudu_juce_hosting, ProgramFramework.cmake), so the plug-in's shared code
# keeps hosting off and the test meets the plug-in as a host does, through its
# binary and nothing else.

# The folder holding the built LV2 bundle, as LV2 hosts search it.
set (VUDU_LV2_FOLDER "$<TARGET_FILE_DIR:Vudu_LV2>/..")

file (GLOB VUDU_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/hosts/*.cpp")
# The hosted plug-in's output is compared with the processor's own, rendered by
# a helper that links the shared code through the render tool's library.
if (NOT TARGET vudu_render)
    list (FILTER VUDU_HOST_TEST_SOURCES EXCLUDE REGEX "/tests/hosts/HostedOutputTest.cpp$")
endif()
add_executable (vudu_host_tests ${VUDU_HOST_TEST_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp")
if (TARGET vudu_render)
    add_executable (vudu-host-reference "${CMAKE_SOURCE_DIR}/tests/hosts/reference/HostReference.cpp")
    target_link_libraries (vudu-host-reference PRIVATE vudu_render vudu_warnings)
    target_compile_definitions (vudu_host_tests PRIVATE "VUDU_HOST_REFERENCE=\"$<TARGET_FILE:vudu-host-reference>\"")
    add_dependencies (vudu_host_tests vudu-host-reference)
endif()
target_link_libraries (vudu_host_tests PRIVATE vudu_juce_hosting vudu_warnings GTest::gtest)
# A JUCE plug-in on Linux answers from its own message thread until an editor
# hands it the host's run loop, so a latency change makes it call the host's
# restartComponent from that thread. JUCE's host asserts on it although it copes;
# a real host does too. That one framework assertion does not fail these tests.
target_compile_definitions (vudu_host_tests PRIVATE
    VUDU_TOLERATED_ASSERTION="juce_VST3PluginFormat.cpp:3635"
    "VUDU_LV2_URI=\"${VUDU_LV2_URI}\""
    "VUDU_LV2_FOLDER=\"${VUDU_LV2_FOLDER}\""
    "VUDU_VST3_BUNDLE=\"$<GENEX_EVAL:$<TARGET_PROPERTY:Vudu_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>\"")
add_dependencies (vudu_host_tests Vudu_LV2 Vudu_VST3)

# The step that embeds the generated files, on odd names and contents.
if (CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_test (NAME embed_files
        COMMAND "${CMAKE_COMMAND}" "-DSCRIPT=${VUDU_EMBED_SCRIPT}" "-DCXX=${CMAKE_CXX_COMPILER}"
            "-DWORK=${CMAKE_BINARY_DIR}/embed-files-test" -P "${CMAKE_SOURCE_DIR}/tests/tools/embed-files.cmake")
    set_tests_properties (embed_files PROPERTIES LABELS plugin TIMEOUT 120)
endif()

# The hosts get a home folder of their own, so no plug-in a user installed under
# ~/.lv2 or ~/.vst3 can stand in for the one just built.
set (VUDU_HOST_TEST_HOME "${CMAKE_BINARY_DIR}/host-test-home")
file (MAKE_DIRECTORY "${VUDU_HOST_TEST_HOME}")
gtest_discover_tests (vudu_host_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS hosting ENVIRONMENT "HOME=${VUDU_HOST_TEST_HOME}")

# Hosts not built on JUCE, run on the built LV2 bundle: the LV2 reference tools,
# jalv on a private JACK server, and a bare lilv host that leaves the optional
# side-chain ports unconnected.
add_test (NAME lv2_reference_tools
    COMMAND "${CMAKE_SOURCE_DIR}/tests/hosts/lilv-tools.sh" "${VUDU_LV2_FOLDER}" "${VUDU_LV2_URI}")
set_tests_properties (lv2_reference_tools PROPERTIES LABELS hosting TIMEOUT 60)

# jalv is not built with the sanitizers, so it cannot load a sanitized plug-in.
if (VUDU_SANITIZE STREQUAL "")
    add_test (NAME lv2_in_jalv
        COMMAND "${CMAKE_SOURCE_DIR}/tests/hosts/jalv.sh" "${VUDU_LV2_FOLDER}" "${VUDU_LV2_URI}")
    set_tests_properties (lv2_in_jalv PROPERTIES
        LABELS hosting TIMEOUT 240 ENVIRONMENT "HOME=${VUDU_HOST_TEST_HOME}")
endif()

find_package (PkgConfig REQUIRED)
pkg_check_modules (LILV QUIET IMPORTED_TARGET lilv-0)
if (LILV_FOUND)
    add_executable (vudu-lv2-bare-host "${CMAKE_SOURCE_DIR}/tests/hosts/bare/BareLv2Host.cpp")
    target_include_directories (vudu-lv2-bare-host PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_link_libraries (vudu-lv2-bare-host PRIVATE PkgConfig::LILV vudu_warnings vudu_sanitize)
    add_dependencies (vudu-lv2-bare-host Vudu_LV2)
    foreach (mode untouched disconnected)
        add_test (NAME lv2_side_chain_${mode}
            COMMAND vudu-lv2-bare-host "${VUDU_LV2_FOLDER}" "${VUDU_LV2_URI}" ${mode})
        set_tests_properties (lv2_side_chain_${mode} PROPERTIES
            LABELS hosting TIMEOUT 60 ENVIRONMENT "HOME=${VUDU_HOST_TEST_HOME}")
    endforeach()
    # The host learns every parameter's value: with full-size blocks, in the
    # run orders of DAWs at insertion and at project load (a first block with a
    # scratch output too small for any message), when it asks for them, and
    # each instance its own where several are made and run on threads of their
    # own. The shipped plug-in logs nothing of the framework's assertions unless
    # asked to.
    add_test (NAME lv2_host_values
        COMMAND vudu-lv2-bare-host "${VUDU_LV2_FOLDER}" "${VUDU_LV2_URI}" values)
    set (VUDU_LV2_VALUE_TESTS lv2_host_values)
    foreach (order insertion load request several)
        add_test (NAME lv2_host_values_${order}
            COMMAND vudu-lv2-bare-host "${VUDU_LV2_FOLDER}" "${VUDU_LV2_URI}" ${order})
        list (APPEND VUDU_LV2_VALUE_TESTS lv2_host_values_${order})
    endforeach()
    add_test (NAME lv2_assertion_lines
        COMMAND "${CMAKE_SOURCE_DIR}/tests/hosts/assertion-lines.sh" $<TARGET_FILE:vudu-lv2-bare-host>
                "${VUDU_LV2_FOLDER}" "${VUDU_LV2_URI}")
    set_tests_properties (${VUDU_LV2_VALUE_TESTS} lv2_assertion_lines PROPERTIES
        LABELS hosting TIMEOUT 60 ENVIRONMENT "HOME=${VUDU_HOST_TEST_HOME}")
else()
    message (WARNING "lilv-0 not found (tools/install-deps.sh installs liblilv-dev): "
                     "the bare LV2 host tests are left out")
endif()

# The test programs' own sources compile at -O1: it takes a third off their
# compile time, most of the plain build's, and what they run that is heavy is the
# product's code, compiled as shipped. (The address build keeps its -Og.)
foreach (target IN ITEMS vudu_tests vudu_engine_tests vudu_host_tests)
    target_compile_options (${target} PRIVATE -O1)
    set_target_properties (${target} PROPERTIES VUDU_TEST_PROGRAM ON)
endforeach()
