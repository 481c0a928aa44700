// Prints the PNG files the artwork generator writes, one a line: the build runs it
// when it is configured, so the list of embedded pictures comes from the one table.
#include "controls/PictureTable.h"

#include <cstdio>

int main()
{
    for (const auto& p : Artwork::Pictures)
        if (Artwork::ownsData (p))
            std::printf ("%s.png\n", Artwork::fileStem (p).c_str());
    return 0;
}
