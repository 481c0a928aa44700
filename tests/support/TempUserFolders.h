#pragma once

#include "core/UserFolders.h"

#include <juce_core/juce_core.h>

/** Points the user's Documents and application-data folders at a fresh
    temporary folder for the life of the object, so nothing touches real
    files. The folder's name is random: test programs run side by side. */
struct TempUserFolders
{
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("vudu-user-" + juce::Uuid().toString());
    juce::File documents = root.getChildFile ("Documents");
    juce::File applicationData = root.getChildFile ("config");

    TempUserFolders()
    {
        root.createDirectory();
        UserFolders::setDocuments (documents);
        UserFolders::setApplicationData (applicationData);
    }

    ~TempUserFolders()
    {
        UserFolders::reset();
        root.deleteRecursively();
    }

    JUCE_DECLARE_NON_COPYABLE (TempUserFolders)
};
