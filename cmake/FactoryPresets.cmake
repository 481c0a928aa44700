# The factory presets: our own generator writes every preset of
# presets/FactoryPresetTable.h into one zip at build time (deterministically:
# fixed entry order and time), embedded in the static library vudu_factory_presets
# (namespace FactoryPresetData, header FactoryPresetData.h) that the plug-in's
# shared code links.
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
target_link_libraries (vudu-factory-preset-generator PRIVATE vudu_plugin_framework vudu_warnings)

set (VUDU_FACTORY_PRESET_DIR "${CMAKE_BINARY_DIR}/factory_presets")
set (VUDU_FACTORY_PRESET_ZIP "${VUDU_FACTORY_PRESET_DIR}/FactoryPresets.zip")

add_custom_command (OUTPUT "${VUDU_FACTORY_PRESET_ZIP}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VUDU_FACTORY_PRESET_DIR}"
    COMMAND vudu-factory-preset-generator "${VUDU_FACTORY_PRESET_ZIP}"
    DEPENDS vudu-factory-preset-generator
    COMMENT "Writing the factory presets"
    VERBATIM)

vudu_add_generated_binary_data (vudu_factory_presets
    NAMESPACE FactoryPresetData HEADER FactoryPresetData.h
    CODE_DIR "${CMAKE_BINARY_DIR}/factory_presets_code"
    FILES "${VUDU_FACTORY_PRESET_ZIP}"
    COMMENT "Embedding the factory presets")
target_link_libraries (Vudu PRIVATE vudu_factory_presets)
