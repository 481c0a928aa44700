/*
 * Locates the guide files under the documents folder, picks one by the language set in the
 * environment, and unpacks an archive held in memory. The functions share no state; guideFor takes
 * its code as an argument rather than calling languageCode itself.
 */
#include "presets/UserGuideFiles.h"

#include "core/Constants.h"
#include "core/GuardedFiles.h"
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
        // An unset variable gives an empty string here, so unset and empty both fall through to
        // the next name.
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
    // An exact match: "C" or an empty code gets the English guide.
    return code == "ja" ? japaneseGuide() : englishGuide();
}

bool unpackArchive (const void* data, size_t size, const juce::File& folder)
{
    // false means the bytes are not copied, so data must stay valid until this call returns.
    juce::MemoryInputStream source (data, size, false);
    juce::ZipFile archive (source);

    // Data that is not a zip archive also shows no entries, and is refused before any folder is
    // created.
    if (archive.getNumEntries() == 0)
        return false;

    if (! folder.isDirectory() && folder.createDirectory().failed())
        return false;

    return GuardedFiles::unpack (archive, folder).wasOk();
}
} // namespace UserGuideFiles
