# The editor's artwork. Our own generator draws every picture of
# controls/PictureTable.h at build time (deterministically, with the embedded
# fonts), embedded in the static library
# vudu_artwork (namespace ArtworkData, header ArtworkData.h) that the plug-in links.
# The build also writes a contact sheet of every picture and previews of the
# editor put together from them (see README.md, "Artwork").

if (VUDU_GENERATED_FROM)
    vudu_import_generator (vudu-artwork-generator)
    vudu_import_generated_library (vudu_artwork artwork_code)
    target_link_libraries (Vudu PRIVATE vudu_artwork)
    return()
endif()

# The generator draws with the plug-in's copy of the framework (Plugin.cmake).
file (GLOB VUDU_ARTWORK_GENERATOR_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/artwork/*.cpp")
add_executable (vudu-artwork-generator "${CMAKE_SOURCE_DIR}/resources/ArtworkGenerator.cpp" ${VUDU_ARTWORK_GENERATOR_SOURCES})
target_include_directories (vudu-artwork-generator PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/resources")
target_link_libraries (vudu-artwork-generator PRIVATE vudu_plugin_framework VuduFontData vudu_warnings)
# Optimised in every build type: it runs on every fresh build, Debug included.
# Its sources share one precompiled framework header: parsing it took most of
# each file's compile time.
target_compile_options (vudu-artwork-generator PRIVATE -O2)
target_precompile_headers (vudu-artwork-generator PRIVATE <juce_graphics/juce_graphics.h>)

set (VUDU_ARTWORK_DIR "${CMAKE_BINARY_DIR}/artwork")
set (VUDU_ARTWORK_PICTURE_DIR "${VUDU_ARTWORK_DIR}/pictures")
set (VUDU_ARTWORK_CODE_DIR "${CMAKE_BINARY_DIR}/artwork_code")

# The picture files, listed by a small program over the picture table, so the
# list cannot drift from the table (the generator checks it once more).
try_run (artwork_list_ran artwork_list_built
    "${CMAKE_BINARY_DIR}/artwork_list" "${CMAKE_SOURCE_DIR}/resources/ArtworkList.cpp"
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${CMAKE_SOURCE_DIR}"
    CXX_STANDARD 17
    COMPILE_OUTPUT_VARIABLE artwork_list_log
    RUN_OUTPUT_VARIABLE artwork_stems)
if (NOT artwork_list_built OR NOT artwork_list_ran EQUAL 0)
    message (FATAL_ERROR "Cannot list the artwork pictures:\n${artwork_list_log}")
endif()
set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/controls/PictureTable.h" "${CMAKE_SOURCE_DIR}/resources/ArtworkList.cpp")

string (REPLACE "\n" ";" artwork_stems "${artwork_stems}")
list (FILTER artwork_stems INCLUDE REGEX "[.]png$")
set (artwork_files)
foreach (stem IN LISTS artwork_stems)
    list (APPEND artwork_files "${VUDU_ARTWORK_PICTURE_DIR}/${stem}")
endforeach()

vudu_add_generated_binary_data (vudu_artwork
    NAMESPACE ArtworkData HEADER ArtworkData.h CODE_DIR "${VUDU_ARTWORK_CODE_DIR}"
    FILES ${artwork_files}
    COMMENT "Embedding the editor's artwork")

set (VUDU_CONTACT_SHEET "${VUDU_ARTWORK_DIR}/contact-sheet.png")
add_custom_command (OUTPUT ${artwork_files} "${VUDU_CONTACT_SHEET}"
    COMMAND vudu-artwork-generator "${VUDU_ARTWORK_PICTURE_DIR}"
        --list "${VUDU_ARTWORK_CODE_DIR}/input_file_list"
        --sheet "${VUDU_CONTACT_SHEET}"
        --preview "${VUDU_ARTWORK_DIR}/preview"
    DEPENDS vudu-artwork-generator "${VUDU_ARTWORK_CODE_DIR}/input_file_list"
    COMMENT "Drawing the editor's artwork"
    VERBATIM)

target_link_libraries (Vudu PRIVATE vudu_artwork)
