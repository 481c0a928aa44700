/*
 * Checks that the folder overrides are process-wide state: a value set for either folder is what
 * its getter returns until reset() brings the platform's own location back.
 */
#include "core/UserFolders.h"

#include <gtest/gtest.h>

TEST (UserFolders, DefaultToTheUsersFoldersAndFollowAnOverride)
{
    // Clears any override an earlier test may have left in this process.
    UserFolders::reset();
    EXPECT_EQ (UserFolders::documents(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_EQ (UserFolders::applicationData(), juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));

    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    UserFolders::setDocuments (temp.getChildFile ("docs"));
    UserFolders::setApplicationData (temp.getChildFile ("data"));
    EXPECT_EQ (UserFolders::documents(), temp.getChildFile ("docs"));
    EXPECT_EQ (UserFolders::applicationData(), temp.getChildFile ("data"));

    UserFolders::reset();
    EXPECT_EQ (UserFolders::documents(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}
