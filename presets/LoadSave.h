#pragma once

#include <juce_core/juce_core.h>

/** The preset folders. Every folder lies under one of the two base folders of
    UserFolders (Documents, or application data for the older user presets),
    so tests can point them all at a temporary folder. */
struct LoadSave
{
    LoadSave() = delete;

    /** The preset base folder under Documents, created (with its parents) when
        missing; a failure to create it is not reported here, since every
        caller that writes into it reports its own failure. */
    static juce::File getBankDirectory();

    /** The folder into which the factory archive unpacks its own folder. */
    static juce::File getPresetDirectory();

    /** The factory presets: the only folder of the factory lists. */
    static juce::File getFactoryDirectory();

    /** The user presets: listed by the user lists, the target of saving. */
    static juce::File getUserDirectory();

    /** User presets of older versions, under the application-data folder:
        listed, loaded and deleted like the user presets, never written. */
    static juce::File getOldUserDirectory();

    /** The factory preset whose absence makes the factory set install again. */
    static juce::File getFactoryMarker();
};
