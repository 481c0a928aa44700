# Embeds files that only exist at build time into a static library: the step
# juce_add_binary_data runs (which refuses files missing at configure time), run by
# the package's juceaide on the generated files. The library's header is HEADER in
# namespace NAMESPACE, with one source file a file.
function (vudu_add_generated_binary_data target)
    cmake_parse_arguments (arg "" "NAMESPACE;HEADER;CODE_DIR;COMMENT" "FILES" ${ARGN})

    list (LENGTH arg_FILES count)
    set (code "${arg_CODE_DIR}/${arg_HEADER}")
    foreach (index RANGE 1 ${count})
        list (APPEND code "${arg_CODE_DIR}/BinaryData${index}.cpp")
    endforeach()

    list (JOIN arg_FILES "\n" file_list)
    file (CONFIGURE OUTPUT "${arg_CODE_DIR}/input_file_list" CONTENT "${file_list}\n")

    add_custom_command (OUTPUT ${code}
        COMMAND juce::juceaide binarydata ${arg_NAMESPACE} ${arg_HEADER}
            "${arg_CODE_DIR}" "${arg_CODE_DIR}/input_file_list"
        DEPENDS ${arg_FILES} "${arg_CODE_DIR}/input_file_list"
        COMMENT "${arg_COMMENT}"
        VERBATIM)

    add_library (${target} STATIC ${code})
    target_include_directories (${target} PUBLIC "${arg_CODE_DIR}")
    set_target_properties (${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
