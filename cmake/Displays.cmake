# The displays' picture tool and paint benchmark. Both feed the displays from the
# processor playing the render tool's demo signal; neither is part of the tests.
if (TARGET vudu_render)
    add_library (vudu_display_stage STATIC "${CMAKE_SOURCE_DIR}/tools/displays/DisplayStage.cpp"
                                           "${CMAKE_SOURCE_DIR}/tools/displays/PictureArguments.cpp")
    target_link_libraries (vudu_display_stage PUBLIC vudu_render PRIVATE vudu_warnings)

    add_executable (vudu-display-picture "${CMAKE_SOURCE_DIR}/tools/displays/Main.cpp")
    target_link_libraries (vudu-display-picture PRIVATE vudu_display_stage vudu_warnings)

    add_executable (vudu-display-bench "${CMAKE_SOURCE_DIR}/tools/bench/displays/DisplayBench.cpp")
    target_link_libraries (vudu-display-bench PRIVATE vudu_display_stage vudu_warnings)
endif()
