# Sources of the plug-in binaries alone (not of the shared code that the tests
# and tools link): the binaries' log, quiet about the framework's assertions
# unless the environment asks for them (VUDU_LOG_ASSERTIONS).
foreach (format IN LISTS VUDU_FORMATS)
    if (TARGET Vudu_${format})
        target_sources (Vudu_${format} PRIVATE "${CMAKE_SOURCE_DIR}/core/shipped/ShippedLogger.cpp")
    endif()
endforeach()
