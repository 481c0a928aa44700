# The hosting tests' editor round runs in a program of its own, so that the
# plug-in's reports at unloading (leaked objects) reach the test.
if (TARGET vudu_host_tests)
    add_executable (vudu-editor-cycle "${CMAKE_SOURCE_DIR}/tests/hosts/cycle/EditorCycle.cpp")
    target_include_directories (vudu-editor-cycle PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries (vudu-editor-cycle PRIVATE vudu_juce_hosting vudu_warnings ${CMAKE_DL_LIBS})
    target_compile_definitions (vudu_host_tests PRIVATE "VUDU_EDITOR_CYCLE=\"$<TARGET_FILE:vudu-editor-cycle>\"")
    add_dependencies (vudu_host_tests vudu-editor-cycle)
endif()
