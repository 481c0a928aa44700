#include "presets/UserGuideFiles.h"

#include "core/Constants.h"
#include "core/UserFolders.h"

#include <cstdlib>

namespace UserGuideFiles
{
juce::File productFolder()
{
    return UserFolders::documents().getChildFile (Company_Name).getChildFile (Plugin_Name);
}

juce::File englishGuide() { return UserFolders::documents().getChildFile (MAC_PDF_Eng); }

juce::File japaneseGuide() { return UserFolders::documents().getChildFile (MAC_PDF_Jpn); }

juce::String languageCode()
{
    for (const auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const juce::String value (std::getenv (name));

        if (value.isNotEmpty())
            return value.upToFirstOccurrenceOf ("_", false, false)
                        .upToFirstOccurrenceOf (".", false, false)
                        .upToFirstOccurrenceOf ("@", false, false);
    }

    return {};
}

juce::File guideFor (const juce::String& code)
{
    return code == "ja" ? japaneseGuide() : englishGuide();
}

bool unpackArchive (const void* data, size_t size, const juce::File& folder)
{
    juce::MemoryInputStream source (data, size, false);
    juce::ZipFile archive (source);

    if (archive.getNumEntries() == 0)
        return false;

    if (! folder.isDirectory() && folder.createDirectory().failed())
        return false;

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        // The framework refuses entries outside the folder and paths through
        // links on disk; a link entry would be written as a link that points
        // anywhere, so it is refused here.
        if (archive.getEntry (i)->isSymbolicLink)
            return false;

        if (archive.uncompressEntry (i, folder, juce::ZipFile::OverwriteFiles::yes,
                                     juce::ZipFile::FollowSymlinks::no).failed())
            return false;
    }

    return true;
}
} // namespace UserGuideFiles
