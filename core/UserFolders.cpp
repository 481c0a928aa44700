#include "core/UserFolders.h"

namespace UserFolders
{
namespace
{
    // Message-thread settings; tests change them before any editor exists.
    juce::File& documentsOverride()
    {
        static juce::File folder;
        return folder;
    }

    juce::File& applicationDataOverride()
    {
        static juce::File folder;
        return folder;
    }
} // namespace

juce::File documents()
{
    const auto& folder = documentsOverride();
    return folder != juce::File() ? folder
                                  : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File applicationData()
{
    const auto& folder = applicationDataOverride();
    return folder != juce::File() ? folder
                                  : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

void setDocuments (const juce::File& folder) { documentsOverride() = folder; }
void setApplicationData (const juce::File& folder) { applicationDataOverride() = folder; }

void reset()
{
    setDocuments ({});
    setApplicationData ({});
}
} // namespace UserFolders
