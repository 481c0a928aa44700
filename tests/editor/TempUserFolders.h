#pragma once

#include "core/UserFolders.h"

#include <juce_core/juce_core.h>

/** Points the user's Documents and application-data folders at a fresh
    temporary folder for the life of the object. */
struct TempUserFolders
{
    juce::TemporaryFile root;
    juce::File documents = root.getFile().getChildFile ("Documents");
    juce::File applicationData = root.getFile().getChildFile ("config");

    TempUserFolders()
    {
        root.getFile().createDirectory();
        UserFolders::setDocuments (documents);
        UserFolders::setApplicationData (applicationData);
    }

    ~TempUserFolders()
    {
        UserFolders::reset();
        root.getFile().deleteRecursively();
    }
};
