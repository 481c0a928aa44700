# Peer benchmark: this build's LV2 plug-in against the Linux compressors that are
# installed, all through the framework's LV2 hosting (the tests' hosting build
# of the modules); never part of the tests, and nothing it compares is needed to
# build it.
if (NOT (VUDU_BUILD_TOOLS AND VUDU_BUILD_BENCHMARKS) OR NOT TARGET vudu_juce_hosting)
    return()
endif()

add_executable (vudu-peer-bench
    "${CMAKE_SOURCE_DIR}/tools/bench/peers/PeerBench.cpp"
    "${CMAKE_SOURCE_DIR}/tools/bench/processor/BenchSettings.cpp"
    "${CMAKE_SOURCE_DIR}/tools/bench/processor/HostFeed.cpp"
    "${CMAKE_SOURCE_DIR}/tools/render/DemoSignal.cpp")
target_include_directories (vudu-peer-bench PRIVATE "${CMAKE_SOURCE_DIR}")
target_link_libraries (vudu-peer-bench PRIVATE vudu_juce_hosting vudu_warnings)
target_compile_definitions (vudu-peer-bench PRIVATE
    "VUDU_LV2_URI=\"${VUDU_LV2_URI}\""
    "VUDU_LV2_FOLDER=\"${VUDU_LV2_FOLDER}\"")
add_dependencies (vudu-peer-bench Vudu_LV2)
