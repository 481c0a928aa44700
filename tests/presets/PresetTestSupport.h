#pragma once

#include "core/PluginProcessor.h"
#include "support/TempUserFolders.h"

#include <gtest/gtest.h>

#include <map>

/** The product's Documents and application-data folders in a fresh
    temporary folder for the life of a test. */
using ScratchUserFolders = TempUserFolders;

/** Every parameter of a processor that has an ID, by ID, as its normalised value. */
inline std::map<juce::String, float> normalisedValues (const juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* p : processor.getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            values[withID->paramID] = p->getValue();
    return values;
}

inline void setAllNormalised (juce::AudioProcessor& processor, float value)
{
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (value);
}

/** The file's bytes as text (no conversion of line ends or marks). */
inline std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return { static_cast<const char*> (data.getData()), data.getSize() };
}
