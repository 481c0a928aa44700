/*
 * Builds the preset paths by joining fixed relative paths to the user's Documents or
 * application-data folder.
 */
#include "presets/LoadSave.h"

#include "core/Constants.h"
#include "core/UserFolders.h"

juce::File LoadSave::getBankDirectory()
{
    // The one getter here that touches the disk: the others return a path that may not exist.
    const auto folder = UserFolders::documents().getChildFile (MAC_PRESET_FILE_PATH);
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::File LoadSave::getPresetDirectory()
{
    return UserFolders::documents().getChildFile (MAC_PRESET_FILE_PATH + "/Preset");
}

juce::File LoadSave::getFactoryDirectory()
{
    return UserFolders::documents().getChildFile (MAC_Factory_PRESET_FILE_PATH);
}

juce::File LoadSave::getUserDirectory()
{
    return UserFolders::documents().getChildFile (MAC_User_PRESET_FILE_PATH);
}

juce::File LoadSave::getOldUserDirectory()
{
    return UserFolders::applicationData().getChildFile (MAC_User_PRESET_FILE_PATH_OLD);
}

juce::File LoadSave::getFactoryMarker()
{
    // Lies inside the factory folder, so removing that folder also removes the marker.
    return getFactoryDirectory().getChildFile ("Bass Amp." + PATCH_EXTENSION);
}
