# The factory presets: our own generator writes every preset of
# presets/FactoryPresetTable.h into one zip at build time (deterministically:
# fixed entry order and time), then the package's juceaide turns the zip into
# the static library vudu_factory_presets (namespace FactoryPresetData, header
# FactoryPresetData.h), which the plug-in's shared code links.
if (VUDU_GENERATED_FROM)
    vudu_import_generator (vudu-factory-preset-generator)
    vudu_import_generated_library (vudu_factory_presets factory_presets_code)
    target_link_libraries (Vudu PRIVATE vudu_factory_presets)
    return()
endif()

add_executable (vudu-factory-preset-generator
    "${CMAKE_SOURCE_DIR}/resources/FactoryPresetGenerator.cpp"
    "${CMAKE_SOURCE_DIR}/presets/PresetText.cpp"
    "${CMAKE_SOURCE_DIR}/core/ParamText.cpp"
    "${CMAKE_SOURCE_DIR}/core/NumberText.cpp")
target_include_directories (vudu-factory-preset-generator PRIVATE "${CMAKE_SOURCE_DIR}")
vudu_use_juce_headers (vudu-factory-preset-generator juce_core)
target_link_libraries (vudu-factory-preset-generator PRIVATE vudu_juce_core vudu_warnings)

set (VUDU_FACTORY_PRESET_DIR "${CMAKE_BINARY_DIR}/factory_presets")
set (VUDU_FACTORY_PRESET_ZIP "${VUDU_FACTORY_PRESET_DIR}/FactoryPresets.zip")

add_custom_command (OUTPUT "${VUDU_FACTORY_PRESET_ZIP}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VUDU_FACTORY_PRESET_DIR}"
    COMMAND vudu-factory-preset-generator "${VUDU_FACTORY_PRESET_ZIP}"
    DEPENDS vudu-factory-preset-generator
    COMMENT "Writing the factory presets"
    VERBATIM)

# The same step juce_add_binary_data runs, on a file that only exists at build time.
set (VUDU_FACTORY_PRESET_CODE_DIR "${CMAKE_BINARY_DIR}/factory_presets_code")
file (CONFIGURE OUTPUT "${VUDU_FACTORY_PRESET_CODE_DIR}/input_file_list" CONTENT "${VUDU_FACTORY_PRESET_ZIP}\n")

add_custom_command (OUTPUT "${VUDU_FACTORY_PRESET_CODE_DIR}/FactoryPresetData.h"
                           "${VUDU_FACTORY_PRESET_CODE_DIR}/BinaryData1.cpp"
    COMMAND juce::juceaide binarydata FactoryPresetData FactoryPresetData.h
        "${VUDU_FACTORY_PRESET_CODE_DIR}" "${VUDU_FACTORY_PRESET_CODE_DIR}/input_file_list"
    DEPENDS "${VUDU_FACTORY_PRESET_ZIP}" "${VUDU_FACTORY_PRESET_CODE_DIR}/input_file_list"
    COMMENT "Embedding the factory presets"
    VERBATIM)

add_library (vudu_factory_presets STATIC
    "${VUDU_FACTORY_PRESET_CODE_DIR}/FactoryPresetData.h"
    "${VUDU_FACTORY_PRESET_CODE_DIR}/BinaryData1.cpp")
set_target_properties (vudu_factory_presets PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Only the installer reads the header; the rest of the shared code (the JUCE
# modules included) keeps its compile line, so cached objects stay valid.
target_link_libraries (Vudu PRIVATE vudu_factory_presets)
set_source_files_properties ("${CMAKE_SOURCE_DIR}/presets/FactoryPresets.cpp"
    TARGET_DIRECTORY Vudu
    PROPERTIES INCLUDE_DIRECTORIES "${VUDU_FACTORY_PRESET_CODE_DIR}")
