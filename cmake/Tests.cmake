# Two test programs: the engine tests link the engine alone (no GUI module); the
# plug-in tests link the shared code of the plug-in.
find_package (GTest REQUIRED)
include (GoogleTest)

file (GLOB VUDU_ENGINE_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/engine/*.cpp")
add_executable (vudu_engine_tests ${VUDU_ENGINE_TEST_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp")
target_include_directories (vudu_engine_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries (vudu_engine_tests PRIVATE vudu_engine vudu_juce_engine vudu_warnings GTest::gtest)
gtest_discover_tests (vudu_engine_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS engine)

file (GLOB VUDU_PLUGIN_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/core/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/plugin/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/tools/*.cpp")
add_executable (vudu_tests ${VUDU_PLUGIN_TEST_SOURCES}
    "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/StateFuzzing.cpp")
target_include_directories (vudu_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries (vudu_tests PRIVATE vudu_plugin vudu_warnings GTest::gtest)
target_compile_definitions (vudu_tests PRIVATE
    VUDU_BUILD_DIR="${CMAKE_BINARY_DIR}"
    VUDU_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests (vudu_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS plugin)
