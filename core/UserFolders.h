#pragma once

#include <juce_core/juce_core.h>

/** The two base folders under which the product keeps its files: the user's
    Documents folder (presets, options, user guides) and the user's
    application-data folder (the older user presets and options). Both default
    to the user's own folders; tests point them at a temporary folder. */
namespace UserFolders
{
juce::File documents();
juce::File applicationData();

/** Replaces the base folders until reset() (an empty File restores the default). */
void setDocuments (const juce::File& folder);
void setApplicationData (const juce::File& folder);
void reset();
} // namespace UserFolders
