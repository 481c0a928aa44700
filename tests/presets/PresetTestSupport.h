#pragma once

#include "core/PluginProcessor.h"
#include "core/UserFolders.h"

#include <gtest/gtest.h>

#include <map>

/** Points the product's Documents and application-data folders at a fresh
    temporary folder for the life of a test, so nothing touches real files. */
struct ScratchUserFolders
{
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("vudu-presets", {}, false);
    juce::File documents = root.getChildFile ("Documents");
    juce::File applicationData = root.getChildFile ("Application Data");

    ScratchUserFolders()
    {
        root.createDirectory();
        UserFolders::setDocuments (documents);
        UserFolders::setApplicationData (applicationData);
    }

    ~ScratchUserFolders()
    {
        UserFolders::reset();
        root.deleteRecursively();
    }
};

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
