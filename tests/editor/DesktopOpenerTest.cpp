/*
 * Launches the opener for real against a shell script at the front of the search path, then checks
 * that a replacement function takes over the same call. The first test changes PATH and the
 * working directory for the whole process, the second the installed opener; each puts its change
 * back, so later tests are unaffected.
 */
#include "editor/DesktopOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST (DesktopOpener, StartsTheDesktopsOpenerWithTheTargetAsOneArgumentAndNoShell)
{
    // A stand-in for the desktop's opener, first on the path, that writes down
    // the arguments it was given.
    juce::TemporaryFile folderHolder;
    const auto folder = folderHolder.getFile();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    const auto record = folder.getChildFile ("record");
    const auto fake = folder.getChildFile (DesktopOpener::commandFor ({})[0]);
    // The script writes to a .part file and renames it when complete, because the wait below polls
    // for the record's existence and must not read half of it.
    ASSERT_TRUE (fake.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record.getFullPathName() + ".part'\n"
                                       "mv '" + record.getFullPathName() + ".part' '" + record.getFullPathName() + "'\n",
                                       false, false, "\n"));
    ASSERT_TRUE (fake.setExecutePermission (true));

    const juce::String oldPath (std::getenv ("PATH"));
    setenv ("PATH", (folder.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    const auto oldDirectory = juce::File::getCurrentWorkingDirectory();
    // Were a shell to evaluate the target, its touch commands would create their files here, where
    // they are counted at the end.
    folder.setAsCurrentWorkingDirectory();

    const juce::String target = "https://ridurer.example/a b/$(touch pwned)`touch pwned2`';touch pwned3;'\"";
    EXPECT_TRUE (DesktopOpener::open (target));
    EXPECT_FALSE (DesktopOpener::open ({}));

    for (int waited = 0; ! record.existsAsFile() && waited < 5000; waited += 10)
        juce::Thread::sleep (10);

    oldDirectory.setAsCurrentWorkingDirectory();
    setenv ("PATH", oldPath.toRawUTF8(), 1);

    // Checked only after PATH and the directory are restored, since a failed ASSERT leaves the
    // test at once.
    ASSERT_TRUE (record.existsAsFile());
    EXPECT_EQ (juce::StringArray::fromLines (record.loadFileAsString().trimEnd()), juce::StringArray ("1", target));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "pwned*"), 0);
    folder.deleteRecursively();
}

TEST (DesktopOpener, AReplacementReceivesTheTarget)
{
    juce::StringArray opened;
    DesktopOpener::setOpener ([&opened] (const juce::String& target) { opened.add (target); return false; });

    EXPECT_FALSE (DesktopOpener::open ("/tmp/guide.pdf"));
    DesktopOpener::reset();

    EXPECT_EQ (opened, juce::StringArray ("/tmp/guide.pdf"));
}
