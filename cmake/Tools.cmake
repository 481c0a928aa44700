# Command-line tools.
file (GLOB VUDU_RENDER_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/render/*.cpp")
if (VUDU_RENDER_SOURCES)
    # All but main() is a library, so the tests call the code the tool runs.
    set (VUDU_RENDER_MAIN "${CMAKE_SOURCE_DIR}/tools/render/Main.cpp")
    list (REMOVE_ITEM VUDU_RENDER_SOURCES "${VUDU_RENDER_MAIN}")
    add_library (vudu_render STATIC ${VUDU_RENDER_SOURCES})
    target_link_libraries (vudu_render PUBLIC vudu_plugin PRIVATE vudu_warnings)
    add_executable (vudu-render "${VUDU_RENDER_MAIN}")
    target_link_libraries (vudu-render PRIVATE vudu_render vudu_warnings)
endif()

if (NOT VUDU_BUILD_BENCHMARKS)
    return()
endif()

# Processor benchmark: the real-time factor of the whole plug-in, driven as a
# host drives it (parameters set by their texts, the render tool's demo signal);
# never part of the tests.
file (GLOB VUDU_BENCH_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/bench/processor/*.cpp")
if (VUDU_BENCH_SOURCES AND TARGET vudu_render)
    add_executable (vudu-bench ${VUDU_BENCH_SOURCES})
    target_link_libraries (vudu-bench PRIVATE vudu_render vudu_plugin vudu_warnings)
endif()

# Engine benchmark: prints the cost of each engine stage; never part of the tests.
find_package (benchmark QUIET)
file (GLOB VUDU_ENGINE_BENCH_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/bench/engine/*.cpp")
if (benchmark_FOUND AND VUDU_ENGINE_BENCH_SOURCES)
    add_executable (vudu-engine-bench ${VUDU_ENGINE_BENCH_SOURCES})
    target_link_libraries (vudu-engine-bench PRIVATE vudu_engine vudu_audio_assets vudu_juce_engine benchmark::benchmark benchmark::benchmark_main)
endif()
