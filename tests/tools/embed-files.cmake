# Checks the embedding step end to end: odd file names and paths in, a program
# compiled against the written code out, which must give back every file's bytes
# through the same lookups the framework's binary-data code offers. Then the
# inputs it must refuse. Run as
#   cmake -DSCRIPT=EmbedFiles.cmake -DCXX=c++ -DWORK=<scratch folder> -P embed-files.cmake

foreach (variable SCRIPT CXX WORK)
    if (NOT DEFINED ${variable})
        message (FATAL_ERROR "embed-files.cmake needs -D${variable}=...")
    endif()
endforeach()

file (REMOVE_RECURSE "${WORK}")
# A folder with a space and a quote in its name: the path goes into assembly
# inside a C++ string literal.
set (inputs "${WORK}/in put \"quoted\"")
file (MAKE_DIRECTORY "${inputs}" "${WORK}/code")

# Contents with zero bytes, a byte over 127, an empty file and one of a size that
# is no multiple of anything.
# (CMake strings hold no zero byte, so printf writes it.)
execute_process (COMMAND printf "\\000\\001\\377\\n\"\\\\\\000tail"
    OUTPUT_FILE "${inputs}/1 odd-name.v2.bin")
file (WRITE "${inputs}/plain.txt" "")
file (WRITE "${inputs}/Mixed_Case.PNG" "abcdefghijklmnopq")

set (expected_names _1_oddname_v2_bin plain_txt Mixed_Case_PNG)
set (expected_files "1 odd-name.v2.bin" plain.txt Mixed_Case.PNG)

function (run_embed list_text expect_success)
    file (WRITE "${WORK}/list" "${list_text}")
    execute_process (COMMAND "${CMAKE_COMMAND}" -DNAMESPACE=Embedded -DHEADER=Embedded.h
            "-DCODE_DIR=${WORK}/code" "-DFILE_LIST=${WORK}/list" -P "${SCRIPT}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if (expect_success AND NOT result EQUAL 0)
        message (FATAL_ERROR "Embedding failed:\n${output}")
    elseif (NOT expect_success AND result EQUAL 0)
        message (FATAL_ERROR "Embedding accepted what it must refuse:\n${list_text}")
    endif()
endfunction()

set (list_text "")
foreach (file IN LISTS expected_files)
    string (APPEND list_text "${inputs}/${file}\n")
endforeach()
run_embed ("${list_text}" TRUE)

file (READ "${WORK}/code/Embedded.h" header)
foreach (name IN LISTS expected_names)
    if (NOT header MATCHES "extern const char\\*   ${name};")
        message (FATAL_ERROR "Embedded.h declares no ${name}:\n${header}")
    endif()
endforeach()

# The program reads each file itself and compares it with what was embedded.
list (LENGTH expected_names count)
set (checks "")
foreach (index RANGE 0 2)
    list (GET expected_names ${index} name)
    list (GET expected_files ${index} file)
    string (APPEND checks "    failures += check (\"${name}\", Embedded::${name}, Embedded::${name}Size, \"${file}\", ${index});\n")
endforeach()

file (WRITE "${WORK}/main.cpp" "#include \"Embedded.h\"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

static const char* folder = nullptr;

static int check (const char* name, const char* data, int size, const char* file, int index)
{
    std::ifstream in (std::string (folder) + \"/\" + file, std::ios::binary);
    const std::string bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    int looked = -1;
    const auto* found = Embedded::getNamedResource (name, looked);
    const bool ok = size == (int) bytes.size() && std::memcmp (data, bytes.data(), bytes.size()) == 0
                 && found == data && looked == size
                 && std::strcmp (Embedded::namedResourceList[index], name) == 0
                 && std::strcmp (Embedded::originalFilenames[index], file) == 0
                 && std::strcmp (Embedded::getNamedResourceOriginalFilename (name), file) == 0;
    if (! ok)
        std::printf (\"%s does not match %s\\n\", name, file);
    return ok ? 0 : 1;
}

int main (int, char** argv)
{
    folder = argv[1];
    int failures = Embedded::namedResourceListSize == ${count} ? 0 : 1;
${checks}
    int size = 7;
    failures += Embedded::getNamedResource (\"unknown\", size) == nullptr && size == 0 ? 0 : 1;
    size = 7;
    failures += Embedded::getNamedResource (nullptr, size) == nullptr && size == 0 ? 0 : 1;
    failures += Embedded::getNamedResourceOriginalFilename (\"unknown\") == nullptr ? 0 : 1;
    failures += Embedded::getNamedResourceOriginalFilename (nullptr) == nullptr ? 0 : 1;
    return failures;
}
")

execute_process (COMMAND "${CXX}" -std=c++17 -fPIC -I "${WORK}/code"
        "${WORK}/main.cpp" "${WORK}/code/EmbeddedFiles.cpp" -o "${WORK}/check"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if (NOT result EQUAL 0)
    message (FATAL_ERROR "The embedded code does not compile:\n${output}")
endif()
execute_process (COMMAND "${WORK}/check" "${inputs}" RESULT_VARIABLE result OUTPUT_VARIABLE output)
if (NOT result EQUAL 0)
    message (FATAL_ERROR "The embedded bytes are not the files' bytes:\n${output}")
endif()

# New contents of the same size must change the code, or a compiler cache would
# hand back the old object (the assembler reads the files, the cache does not).
file (READ "${WORK}/code/EmbeddedFiles.cpp" before)
file (WRITE "${inputs}/Mixed_Case.PNG" "ABCDEFGHIJKLMNOPQ")
run_embed ("${list_text}" TRUE)
file (READ "${WORK}/code/EmbeddedFiles.cpp" after)
if (before STREQUAL after)
    message (FATAL_ERROR "New contents of the same size left the embedding code as it was")
endif()

# What it must refuse: a folder where a file belongs, a missing file, two files
# whose names make one identifier, and nothing at all.
file (MAKE_DIRECTORY "${inputs}/folder.png")
file (WRITE "${inputs}/a b.txt" "1")
file (WRITE "${inputs}/a.b.txt" "2")
run_embed ("${inputs}/folder.png\n" FALSE)
run_embed ("${inputs}/missing.png\n" FALSE)
run_embed ("${inputs}/a b.txt\n${inputs}/a.b.txt\n" FALSE)
run_embed ("" FALSE)
