# Build-time savings of the sanitizer builds.

# The address build checks the framework's own sources with AddressSanitizer but
# not with UndefinedBehaviorSanitizer: those checks multiply the framework's
# compile time, and what they could find there is not in our code. Our code keeps
# both.
if (VUDU_SANITIZE STREQUAL "address")
    file (GLOB vudu_juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")
    set_source_files_properties (${vudu_juce_module_sources}
        TARGET_DIRECTORY Vudu PROPERTIES COMPILE_OPTIONS -fno-sanitize=undefined)
endif()
