# libFuzzer targets for the host-state restore and the file readers (VUDU_FUZZ,
# off by default). They need clang; configure a build dir of its own, see
# README.md's Tests section.
if (NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message (FATAL_ERROR "VUDU_FUZZ needs clang: -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14")
endif()

# Coverage feedback from everything a restore runs through, JUCE included.
target_compile_options (vudu_sanitize INTERFACE -fsanitize=fuzzer-no-link)

# The engine leaves out its load-time choice of vector width in sanitizer
# builds, which it tells by GCC's __SANITIZE_ADDRESS__; clang does not define
# it, and clang 14 cannot link those choices from one file to another.
target_compile_definitions (vudu_engine PRIVATE __SANITIZE_ADDRESS__=1)

add_executable (vudu_state_fuzzer
    "${CMAKE_SOURCE_DIR}/tests/fuzz/StateFuzzer.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/StateFuzzing.cpp")
target_include_directories (vudu_state_fuzzer PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries (vudu_state_fuzzer PRIVATE vudu_plugin vudu_warnings)
target_link_options (vudu_state_fuzzer PRIVATE -fsanitize=fuzzer)

# The readers of the options file and of presets, through the files on disk.
add_executable (vudu_file_fuzzer
    "${CMAKE_SOURCE_DIR}/tests/fuzz/FileReadersFuzzer.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/StateFuzzing.cpp")
target_include_directories (vudu_file_fuzzer PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries (vudu_file_fuzzer PRIVATE vudu_plugin vudu_warnings)
target_link_options (vudu_file_fuzzer PRIVATE -fsanitize=fuzzer)
