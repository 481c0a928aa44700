# The audio engine: a library with no GUI module, compiled once. It is an object
# library so that its JUCE symbols can come from whatever links it (the plug-in's
# shared code, or vudu_juce_engine of ProgramFramework.cmake for the engine tests
# and benchmarks) without a link-order cycle between two static archives.
file (GLOB VUDU_ENGINE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/*.cpp")
add_library (vudu_engine OBJECT ${VUDU_ENGINE_SOURCES})
target_include_directories (vudu_engine PUBLIC "${CMAKE_SOURCE_DIR}")
vudu_use_juce_headers (vudu_engine ${VUDU_ENGINE_JUCE_MODULES})
target_link_libraries (vudu_engine PRIVATE vudu_warnings vudu_audio_assets PUBLIC vudu_sanitize)
set_target_properties (vudu_engine PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library (vudu_engine_standalone INTERFACE)
target_link_libraries (vudu_engine_standalone INTERFACE vudu_engine vudu_audio_assets vudu_juce_engine)
