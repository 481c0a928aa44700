#include "presets/FileManager.h"

#include "GuideArchive.h"
#include "editor/DesktopOpener.h"
#include "presets/UserGuideFiles.h"

void FileManager::PDF_Import()
{
    // Failures leave the action without visible effect; the guide that could
    // not be written is simply not opened.
    UserGuideFiles::unpackArchive (GuideArchive::UserGuides_zip, (size_t) GuideArchive::UserGuides_zipSize,
                                   UserGuideFiles::productFolder());
}

void FileManager::Open_User_Guide()
{
    const auto english = UserGuideFiles::englishGuide();
    const auto japanese = UserGuideFiles::japaneseGuide();

    // Both guides are written anew each time, so edited or outdated copies
    // are replaced.
    japanese.deleteFile();
    english.deleteFile();

    // An English guide that cannot be deleted cannot be replaced either: it
    // is opened as it is.
    auto chosen = english;

    if (! english.exists())
    {
        PDF_Import();
        chosen = UserGuideFiles::guideFor (UserGuideFiles::languageCode());
    }

    if (chosen.existsAsFile())
        DesktopOpener::open (chosen.getFullPathName());
}
