#include "presets/FileManager.h"

#include "presets/FactoryPresets.h"
#include "presets/LoadSave.h"

void FileManager::Factory_Preset_Import()
{
    // Nothing to tell the user: a set that could not be written is simply
    // missing, and the next opening of the browser tries again while the
    // marker preset is absent.
    juce::ignoreUnused (FactoryPresets::installInto (LoadSave::getPresetDirectory()));
}

void FileManager::For_1_5_Factory_Preset_Import()
{
    // A file or a folder of the marker's name counts as an installed set.
    if (! LoadSave::getFactoryMarker().exists())
        Factory_Preset_Import();
}
