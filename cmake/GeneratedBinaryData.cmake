# Embeds files into a static library whose header, HEADER in namespace NAMESPACE,
# declares what the framework's binary-data step declares. The files may be made
# by the build itself (the framework's step refuses files missing at configure
# time). On ELF platforms the bytes go in through the assembler (EmbedFiles.cmake),
# which costs next to nothing to compile; elsewhere the framework's juceaide writes
# them out as C++ byte lists.
set (VUDU_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedFiles.cmake")

function (vudu_add_generated_binary_data target)
    cmake_parse_arguments (arg "" "NAMESPACE;HEADER;CODE_DIR;COMMENT" "FILES" ${ARGN})

    list (JOIN arg_FILES "\n" file_list)
    file (CONFIGURE OUTPUT "${arg_CODE_DIR}/input_file_list" CONTENT "${file_list}\n")

    if (CMAKE_SYSTEM_NAME STREQUAL "Linux")
        set (code "${arg_CODE_DIR}/${arg_HEADER}" "${arg_CODE_DIR}/EmbeddedFiles.cpp")
        set (command "${CMAKE_COMMAND}" -DNAMESPACE=${arg_NAMESPACE} -DHEADER=${arg_HEADER}
            "-DCODE_DIR=${arg_CODE_DIR}" "-DFILE_LIST=${arg_CODE_DIR}/input_file_list"
            -P "${VUDU_EMBED_SCRIPT}")
        set (step "${VUDU_EMBED_SCRIPT}")
    else()
        list (LENGTH arg_FILES count)
        set (code "${arg_CODE_DIR}/${arg_HEADER}")
        foreach (index RANGE 1 ${count})
            list (APPEND code "${arg_CODE_DIR}/BinaryData${index}.cpp")
        endforeach()
        set (command juce::juceaide binarydata ${arg_NAMESPACE} ${arg_HEADER}
            "${arg_CODE_DIR}" "${arg_CODE_DIR}/input_file_list")
        set (step "")
    endif()

    add_custom_command (OUTPUT ${code}
        COMMAND ${command}
        DEPENDS ${arg_FILES} "${arg_CODE_DIR}/input_file_list" ${step}
        COMMENT "${arg_COMMENT}"
        VERBATIM)

    add_library (${target} STATIC ${code})
    # Nothing in these files gains from optimising; where they are byte lists,
    # parsing them is their whole cost, and -O0 spares an eighth of it.
    target_compile_options (${target} PRIVATE -O0)
    target_include_directories (${target} PUBLIC "${arg_CODE_DIR}")
    set_target_properties (${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# A sanitizer build can take everything the build generates (the generators, the
# pictures, sounds, presets and guides, and the libraries embedding them) from a
# plain build of the same sources: VUDU_GENERATED_FROM names that build's folder.
# The generators are build-time tools, not the product, and the embedded data is
# plain bytes; compiling and running them again with the sanitizers only costs.
set (VUDU_GENERATED_FROM "" CACHE PATH "A plain build of the same sources to take the generated assets from")
if (VUDU_GENERATED_FROM)
    set (VUDU_GENERATED_DIR "${VUDU_GENERATED_FROM}")
else()
    set (VUDU_GENERATED_DIR "${CMAKE_BINARY_DIR}")
endif()

# Declares target as the embedding library that the build in VUDU_GENERATED_FROM
# made, with its header in code_dir there.
function (vudu_import_generated_library target code_dir)
    set (library "${VUDU_GENERATED_FROM}/lib${target}.a")
    if (NOT EXISTS "${library}")
        message (FATAL_ERROR "${library} is missing: build ${target} in ${VUDU_GENERATED_FROM} first")
    endif()
    add_library (${target} STATIC IMPORTED GLOBAL)
    set_target_properties (${target} PROPERTIES
        IMPORTED_LOCATION "${library}"
        INTERFACE_INCLUDE_DIRECTORIES "${VUDU_GENERATED_FROM}/${code_dir}")
endfunction()

# Declares the generator target as the program the build in VUDU_GENERATED_FROM made.
function (vudu_import_generator target)
    add_executable (${target} IMPORTED GLOBAL)
    set_target_properties (${target} PROPERTIES IMPORTED_LOCATION "${VUDU_GENERATED_FROM}/${target}")
endfunction()
