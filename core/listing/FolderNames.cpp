#include "FolderNames.h"

#include <cstdint>
#include <dirent.h>

namespace GuardedFiles
{
bool isWellFormedUtf8 (const char* text) noexcept
{
    for (auto* p = reinterpret_cast<const unsigned char*> (text); *p != 0;)
    {
        const auto lead = *p++;

        if (lead < 0x80)
            continue;

        // The sequence's length from its lead byte, with the smallest value
        // that needs that length (anything less is an overlong form).
        int following = 0;
        std::uint32_t smallest = 0, value = 0;

        if ((lead & 0xe0) == 0xc0)
        {
            following = 1;
            smallest = 0x80;
            value = lead & 0x1fu;
        }
        else if ((lead & 0xf0) == 0xe0)
        {
            following = 2;
            smallest = 0x800;
            value = lead & 0x0fu;
        }
        else if ((lead & 0xf8) == 0xf0)
        {
            following = 3;
            smallest = 0x10000;
            value = lead & 0x07u;
        }
        else
        {
            return false;
        }

        // The terminating NUL is no continuation byte, so a cut-off sequence
        // stops here without reading past it.
        for (; following > 0; --following, ++p)
        {
            if ((*p & 0xc0) != 0x80)
                return false;

            value = (value << 6) | (*p & 0x3fu);
        }

        if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return false;
    }

    return true;
}
} // namespace GuardedFiles

// Every program links the framework with readdir wrapped (ProgramFramework.cmake),
// so every folder listing in it comes through here. The framework sizes a
// name's copy by decoding it and then copies its bytes, so a name that is not
// well-formed UTF-8 would be written past the end of its string: in the file
// browser of import and export, in any listing of a folder a user points at.
// Such names are left out, as the preset lists leave them out; the framework's
// strings could neither show nor open them anyway.
extern "C" struct dirent* __real_readdir (DIR* dir);

extern "C" __attribute__ ((visibility ("hidden"))) struct dirent* __wrap_readdir (DIR* dir)
{
    for (;;)
    {
        auto* entry = __real_readdir (dir);

        if (entry == nullptr || GuardedFiles::isWellFormedUtf8 (entry->d_name))
            return entry;
    }
}
