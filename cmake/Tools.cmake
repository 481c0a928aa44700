# Command-line tools.
file (GLOB VUDU_RENDER_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/render/*.cpp")
if (VUDU_RENDER_SOURCES)
    add_executable (vudu-render ${VUDU_RENDER_SOURCES})
    target_link_libraries (vudu-render PRIVATE vudu_plugin vudu_warnings)
endif()
