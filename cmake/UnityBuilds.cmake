# Unity builds of our own sources in the test programs and the plug-in's shared
# code. Each such file spent most of its compile time parsing the framework's and
# GoogleTest's headers and compiling the same inline code again; eight files to a
# batch cost about a third of that (README.md, "Build time", has the figures and
# the comparison with precompiled headers). New files in the globbed folders join
# the batches by themselves.
foreach (target IN ITEMS Vudu vudu_tests vudu_engine_tests vudu_host_tests)
    if (TARGET ${target})
        set_target_properties (${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # A test fixture in a file's anonymous namespace is, within a batch, in an
        # included file; GCC warns that the test deriving from it has internal
        # linkage, which it has in any case.
        target_compile_options (${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
endforeach()

# The framework's module sources are batches of their own already.
file (GLOB_RECURSE vudu_juce_unity_sources "${JUCE_MODULES_DIR}/*.cpp")
set_source_files_properties (${vudu_juce_unity_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The allocation and file-open hooks of the test programs replace libc's
# functions; they stay a file of their own.
set_source_files_properties ("${CMAKE_SOURCE_DIR}/tests/support/LibcHooks.cpp"
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Files whose names at file scope (mostly in anonymous namespaces) clash with
# another file's, or would add an overload to another file's function: each
# compiles on its own, so that every name keeps its own meaning. A new clash
# shows as a compile error naming both places; add one of the two files here.
set_source_files_properties (
    # shared code
    "${CMAKE_SOURCE_DIR}/editor/MonitorProvider.cpp"       # installed
    "${CMAKE_SOURCE_DIR}/editor/UI_Panel.cpp"              # stretched
    "${CMAKE_SOURCE_DIR}/presets/FileDialogs.cpp"          # installed
    "${CMAKE_SOURCE_DIR}/presets/PresetDialog.cpp"         # fadeInMs, browserPicture, sizeOf
    # plug-in tests
    "${CMAKE_SOURCE_DIR}/tests/editor/DeveloperOverlayTest.cpp"    # Row
    "${CMAKE_SOURCE_DIR}/tests/panel/SelectorTablesTest.cpp"       # shown, also in MenuSectionTest
    "${CMAKE_SOURCE_DIR}/tests/resources/ArtworkTest.cpp"          # Rect
    "${CMAKE_SOURCE_DIR}/tests/tools/RenderToolTest.cpp"           # Run
    # engine tests
    "${CMAKE_SOURCE_DIR}/tests/engine/All_Dist_ComponentTest.cpp"  # Hub, makeBlock, testSignal
    "${CMAKE_SOURCE_DIR}/tests/engine/All_Vudu_ComponentTest.cpp"  # toDb
    "${CMAKE_SOURCE_DIR}/tests/engine/CompressorModelsTest.cpp"    # sweepRates
    "${CMAKE_SOURCE_DIR}/tests/engine/EngineBlocksSweepTest.cpp"   # blockSize
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
