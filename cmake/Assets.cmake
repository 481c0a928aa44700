# Embedded audio: the flavour impulse responses and noise loops. Our own generator
# writes them at build time (deterministically, from the curves and seeds in its
# source), embedded in the static library
# vudu_audio_assets (namespace AudioAssets, header AudioAssets.h).
include (GeneratedBinaryData)
if (VUDU_GENERATED_FROM)
    vudu_import_generated_library (vudu_audio_assets audio_assets_code)
    return()
endif()

add_executable (vudu-audio-asset-generator "${CMAKE_SOURCE_DIR}/resources/AudioAssetGenerator.cpp")
target_include_directories (vudu-audio-asset-generator PRIVATE "${CMAKE_SOURCE_DIR}")
target_link_libraries (vudu-audio-asset-generator PRIVATE vudu_warnings)
# Optimised in every build type: it runs on every fresh build, Debug included.
target_compile_options (vudu-audio-asset-generator PRIVATE -O2)

# The rates of engine/FlavorRateTable.h, which the generator reads.
set (VUDU_AUDIO_ASSET_RATES 22050 32000 44100 48000 64000 88200 96000 176400 192000)
set (VUDU_AUDIO_ASSET_DIR "${CMAKE_BINARY_DIR}/audio_assets")
set (VUDU_AUDIO_ASSET_CODE_DIR "${CMAKE_BINARY_DIR}/audio_assets_code")

set (audio_asset_files)
foreach (rate IN LISTS VUDU_AUDIO_ASSET_RATES)
    foreach (slot RANGE 0 7)
        list (APPEND audio_asset_files "${VUDU_AUDIO_ASSET_DIR}/flavor_${rate}_${slot}.wav")
    endforeach()
    list (APPEND audio_asset_files "${VUDU_AUDIO_ASSET_DIR}/noise_${rate}.wav")
endforeach()

add_custom_command (OUTPUT ${audio_asset_files}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VUDU_AUDIO_ASSET_DIR}"
    COMMAND vudu-audio-asset-generator "${VUDU_AUDIO_ASSET_DIR}"
    DEPENDS vudu-audio-asset-generator
    COMMENT "Generating the flavour responses and noise loops"
    VERBATIM)

vudu_add_generated_binary_data (vudu_audio_assets
    NAMESPACE AudioAssets HEADER AudioAssets.h CODE_DIR "${VUDU_AUDIO_ASSET_CODE_DIR}"
    FILES ${audio_asset_files}
    COMMENT "Embedding the flavour responses and noise loops")
