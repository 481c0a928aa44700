# The editor's picture tool and benchmark. Both open the plug-in's editor in
# their own process on a display (xvfb-run gives a virtual one); neither is part
# of the tests.
if (TARGET vudu_render)
    add_library (vudu_editor_stage STATIC "${CMAKE_SOURCE_DIR}/tools/snapshot/EditorStage.cpp")
    target_link_libraries (vudu_editor_stage PUBLIC vudu_display_stage PRIVATE vudu_warnings)
    target_link_libraries (vudu_editor_stage PUBLIC ${CMAKE_DL_LIBS})

    add_executable (vudu-snapshot "${CMAKE_SOURCE_DIR}/tools/snapshot/Main.cpp")
    target_link_libraries (vudu-snapshot PRIVATE vudu_editor_stage vudu_warnings)

    add_executable (vudu-editor-bench "${CMAKE_SOURCE_DIR}/tools/bench/editor/EditorBench.cpp")
    target_link_libraries (vudu-editor-bench PRIVATE vudu_editor_stage vudu_warnings)
endif()
