# Writes the code that embeds a list of files: run as
#   cmake -DNAMESPACE=... -DHEADER=... -DCODE_DIR=... -DFILE_LIST=... -P EmbedFiles.cmake
#
# The header declares what the framework's binary-data step declares (a pointer and
# a size for each file, the list of names and original file names, and the lookups
# by name), so code reading embedded files doesn't care which step made them. The
# bytes themselves go in through the assembler's .incbin rather than as a list of
# numbers in C++: the compiler then has nothing to parse, where byte lists of a few
# tens of megabytes cost minutes of compile time.
#
# The assembler reads the files itself, which a compiler cache cannot see, so the
# source carries a hash of each file's contents: new contents make new source.

cmake_minimum_required (VERSION 3.21)

foreach (variable NAMESPACE HEADER CODE_DIR FILE_LIST)
    if (NOT DEFINED ${variable})
        message (FATAL_ERROR "EmbedFiles.cmake needs -D${variable}=...")
    endif()
endforeach()

file (STRINGS "${FILE_LIST}" files)

set (declarations "")
set (definitions "")
set (names "")
set (filenames "")
set (assembly "")
set (seen_names "")
set (pointers "")
set (sizes "")
set (index 0)

foreach (file IN LISTS files)
    if (NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
        message (FATAL_ERROR "Cannot embed ${file}: it is not a file")
    endif()

    get_filename_component (filename "${file}" NAME)
    # The identifier the framework's step makes of a file name: spaces and dots
    # become underscores, anything else outside [A-Za-z0-9_] goes, and a leading
    # digit gets an underscore before it.
    string (REGEX REPLACE "[ .]" "_" name "${filename}")
    string (REGEX REPLACE "[^A-Za-z0-9_]" "" name "${name}")
    if (name MATCHES "^[0-9]")
        set (name "_${name}")
    endif()
    if (name STREQUAL "" OR name IN_LIST seen_names)
        message (FATAL_ERROR "Cannot embed ${file}: its name \"${name}\" is empty or already taken")
    endif()
    list (APPEND seen_names "${name}")

    file (SIZE "${file}" size)
    file (SHA256 "${file}" hash)
    set (symbol "vudu_embedded_${NAMESPACE}_${index}")
    string (REPLACE "\\" "\\\\" quoted_path "${file}")
    string (REPLACE "\"" "\\\"" quoted_path "${quoted_path}")
    # Written into a C++ string literal holding assembly: escape once more.
    string (REPLACE "\\" "\\\\" quoted_path "${quoted_path}")
    string (REPLACE "\"" "\\\"" quoted_path "${quoted_path}")

    string (APPEND declarations
        "    extern const char*   ${name};\n"
        "    const int            ${name}Size = ${size};\n\n")
    string (APPEND assembly
        "    \"# ${filename}, sha256 ${hash}\\n\"\n"
        "    \".globl ${symbol}\\n.hidden ${symbol}\\n.type ${symbol}, STT_OBJECT\\n.balign 16\\n\"\n"
        "    \"${symbol}:\\n.incbin \\\"${quoted_path}\\\"\\n.byte 0, 0\\n.size ${symbol}, ${size} + 2\\n\"\n")
    string (APPEND definitions
        "extern \"C\" __attribute__ ((visibility (\"hidden\"))) const char ${symbol}[];\n"
        "const char* ${name} = ${symbol};\n")
    string (APPEND names "    \"${name}\",\n")
    string (APPEND pointers "${symbol}, ")
    string (APPEND sizes "${name}Size, ")
    string (APPEND filenames "    \"${filename}\",\n")
    math (EXPR index "${index} + 1")
endforeach()

if (index EQUAL 0)
    message (FATAL_ERROR "Nothing to embed in ${NAMESPACE}: ${FILE_LIST} is empty")
endif()

set (header_text "// Written by the build: the files embedded in namespace ${NAMESPACE}.

#pragma once

namespace ${NAMESPACE}
{
${declarations}    // Number of elements in the namedResourceList and originalFilenames arrays.
    const int namedResourceListSize = ${index};

    // The names of the embedded files' variables above.
    extern const char* namedResourceList[];

    // The embedded files' own names.
    extern const char* originalFilenames[];

    // The data and size of the file whose variable is named resourceNameUTF8, or a
    // null pointer and a size of 0 if there is none.
    const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes);

    // The original file name of the file whose variable is named resourceNameUTF8,
    // or a null pointer if there is none.
    const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8);
}
")

set (code_text "// Written by the build: the files embedded in namespace ${NAMESPACE}.

#include \"${HEADER}\"
#include <cstring>

asm (\".pushsection .rodata.${NAMESPACE},\\\"a\\\"\\n\"
${assembly}    \".popsection\\n\");

namespace ${NAMESPACE}
{
${definitions}
const char* namedResourceList[] =
{
${names}};

const char* originalFilenames[] =
{
${filenames}};

static int indexOf (const char* resourceNameUTF8)
{
    if (resourceNameUTF8 != nullptr)
        for (int i = 0; i < namedResourceListSize; ++i)
            if (std::strcmp (namedResourceList[i], resourceNameUTF8) == 0)
                return i;

    return -1;
}

const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes)
{
    static const char* const data[] = { ${pointers}};
    static const int sizes[] = { ${sizes}};
    const auto i = indexOf (resourceNameUTF8);
    dataSizeInBytes = i < 0 ? 0 : sizes[i];
    return i < 0 ? nullptr : data[i];
}

const char* getNamedResourceOriginalFilename (const char* resourceNameUTF8)
{
    const auto i = indexOf (resourceNameUTF8);
    return i < 0 ? nullptr : originalFilenames[i];
}
}
")

# Written only when they change, so that a build which ran this step for nothing
# compiles nothing again.
foreach (pair "${HEADER}|header_text" "EmbeddedFiles.cpp|code_text")
    string (REPLACE "|" ";" pair "${pair}")
    list (GET pair 0 output)
    list (GET pair 1 text_variable)
    file (WRITE "${CODE_DIR}/${output}.new" "${${text_variable}}")
    file (COPY_FILE "${CODE_DIR}/${output}.new" "${CODE_DIR}/${output}" ONLY_IF_DIFFERENT)
    file (REMOVE "${CODE_DIR}/${output}.new")
endforeach()
